// Wheel-slip smoke per wheel and surface, its set-up from the asphalt and sand templates, and the exhaust.
#include "level/vehicle/VehicleSmoke.h"

#include <gtest/gtest.h>

#include "level/vehicle/VehicleRig.h"
#include "platform/core/Transform.h"
#include "platform/scene/ParticleEmitter.h"

using namespace offroad;
using offroad::testing::VehicleRig;

namespace {

TEST(VehicleSmoke, AWheelSlipsAboveAQuarterSidewaysOrHalfForwards) {
  struct Case {
    float sideways, forward;
    bool slips;
  };
  for (const Case& k : {Case{0.25f, 0.5f, false}, Case{0.26f, 0, true}, Case{-0.26f, 0, true},
                        Case{0, 0.51f, true}, Case{0, -0.51f, true}, Case{-0.2f, -0.4f, false}})
    EXPECT_EQ(VehicleSmoke::slipping(k.sideways, k.forward), k.slips) << k.sideways << ", " << k.forward;
}

TEST(VehicleSmoke, WheelSmokeStartsAboveSpeedOneAndStaysOnWhileSlippingOnItsSurface) {
  struct Case {
    bool emitting, rightSurface, slipping;
    float speed;
    bool on;
  };
  // Columns are emitting, right surface, slipping, speed and the expected result. Speed counts
  // just for starting: in rows two and three the slower wheel keeps its smoke because it was
  // already on, while speed 1 is not enough to begin.
  const Case cases[] = {
      {false, true, true, 1.5f, true},  // starts
      {false, true, true, 1, false},    // too slow to start
      {true, true, true, 0.5f, true},   // already on: stays on even slow
      {true, false, true, 10, false},   // other surface
      {true, true, false, 10, false},   // grips again
      {false, false, true, 10, false},
  };
  for (const Case& k : cases)
    EXPECT_EQ(VehicleSmoke::wheelSmokeOn(k.emitting, k.rightSurface, k.slipping, k.speed), k.on)
        << "emitting " << k.emitting << " surface " << k.rightSurface << " slipping " << k.slipping
        << " speed " << k.speed;
}

// The 9 handed in as the last argument stands for the present rate. It matches neither 4 nor 15,
// so getting it back shows that a silent exhaust leaves the rate untouched. The pedal limit is
// exclusive (0.05 idles, 0.06 gives 15), and speed 20 itself is already too fast.
TEST(VehicleSmoke, ExhaustPuffsFourIdlingFifteenWithThrottleNoneFromSpeed20) {
  struct Case {
    bool running;
    float speed, gas;
    bool emitting;
    float rate;
  };
  const Case cases[] = {
      {true, 0, 0, true, 4},      {true, 0, 0.05f, true, 4}, {true, 0, 0.06f, true, 15},
      {true, 19.9f, 1, true, 15}, {true, 20, 1, false, 9},   {true, 40, 0, false, 9},
      {false, 0, 1, false, 9},
  };
  for (const Case& k : cases) {
    const VehicleSmoke::Exhaust e = VehicleSmoke::exhaust(k.running, k.speed, k.gas, 9);
    EXPECT_EQ(e.emitting, k.emitting) << "running " << k.running << " speed " << k.speed << " gas " << k.gas;
    EXPECT_EQ(e.rate, k.rate) << "running " << k.running << " speed " << k.speed << " gas " << k.gas;
  }
}

// The emitter sits on a child, offset by half a metre, and starts switched on, so a test can tell
// whether a copy kept the offset and whether set-up silenced it. The counter is captured as a
// pointer and must outlive the prefab.
Prefab smokeTemplate(const char* name, int* built) {
  return Prefab{name, [name, built](Scene& s) -> GameObject& {
                  ++*built;
                  GameObject& root = s.createObject(name);
                  GameObject& puff = s.createObject("puff", &root);
                  puff.transform().setLocalPosition({0, -0.5f, 0});
                  puff.addComponent<ParticleEmitter>().emitting = true;
                  return root;
                }};
}

TEST(VehicleSmoke, SetUpMakesOneSilentCopyPerWheelAndSandOnlyWithAsphalt) {
  struct Case {
    bool asphalt, sand;
    size_t asphaltCopies, sandCopies;
  };
  for (const Case& k : {Case{true, true, 4, 4}, Case{true, false, 4, 0}, Case{false, true, 0, 0}}) {
    SCOPED_TRACE(::testing::Message() << "asphalt template " << k.asphalt << ", sand template " << k.sand);
    int built = 0;
    VehicleRig rig;
    VehicleController& v = rig.open();
    if (k.asphalt) v.wheelSlipAsphalt = smokeTemplate("asphaltSmoke", &built);
    if (k.sand) v.wheelSlipSand = smokeTemplate("sandSmoke", &built);
    VehicleSmoke::setUp(v);
    EXPECT_EQ(v._wheelSlipAsphalt.size(), k.asphaltCopies);
    EXPECT_EQ(v._wheelSlipSand.size(), k.sandCopies);
    // Counting runs of the build function also catches copies that are made and then thrown away:
    // the row with sand but no asphalt expects 0 builds.
    EXPECT_EQ(built, static_cast<int>(k.asphaltCopies + k.sandCopies)) << "no copies are made and dropped";
    const std::vector<WheelCollider*> wheels = v.allWheels();
    for (auto* list : {&v._wheelSlipAsphalt, &v._wheelSlipSand})
      for (size_t i = 0; i < list->size(); ++i) {
        ParticleEmitter* e = (*list)[i].get();
        ASSERT_NE(e, nullptr);
        EXPECT_FALSE(e->emitting);
        // Copy i hangs on wheel i at its local origin (the template's own emitter offset kept).
        Transform& copy = *e->transform().parent();
        EXPECT_EQ(copy.parent(), &wheels[i]->transform());
        EXPECT_EQ(copy.localPosition(), Vec3{});
        // The rig is upright and unscaled, so the child's local offset of -0.5 shows up unchanged
        // in world height.
        EXPECT_NEAR(e->transform().position().y, wheels[i]->transform().position().y - 0.5f, 1e-4f);
      }
  }
}

TEST(VehicleSmoke, WheelsInTheAirMakeNoSmokeAndTheExhaustFollowsTheEngine) {
  int built = 0;
  VehicleRig rig;
  // The rig opens with its body at height 5 and no ground is added, so the wheels have nothing to
  // touch.
  VehicleController& v = rig.open();
  v.wheelSlipAsphalt = smokeTemplate("asphaltSmoke", &built);
  VehicleSmoke::setUp(v);
  auto& gas = v.gameObject().addComponent<ParticleEmitter>();
  gas.emitting = false;
  v.exhaustGas.push_back(gas);
  // Switched on by hand, since set-up leaves it silent; otherwise the check below would pass
  // without the update doing anything.
  v._wheelSlipAsphalt[0]->emitting = true;
  v.engineRunning = true;
  v.speed = 5;
  v.gasInput = 1;
  VehicleSmoke::update(v, true, false);
  EXPECT_FALSE(v._wheelSlipAsphalt[0]->emitting) << "a wheel off the ground does not slip";
  EXPECT_TRUE(gas.emitting);
  EXPECT_EQ(gas.emissionRate, 15);
  v.engineRunning = false;
  VehicleSmoke::update(v, true, false);
  EXPECT_FALSE(gas.emitting);
}

}  // namespace
