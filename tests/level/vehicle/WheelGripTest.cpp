// Wheel ground grip (stiffness by surface under each wheel) and the skid marks a slipping wheel lays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/TestTrack.h"
#include "content/VehiclePrefab.h"
#include "content/VehicleTuningFile.h"
#include "level/vehicle/SkidMarks.h"
#include "level/vehicle/VehicleFixture.h"
#include "level/vehicle/WheelGrip.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Terrain.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/scene/Mesh.h"
#include "support/SceneFixture.h"

namespace offroad {
namespace {

using testing::SceneFixture;
using testing::VehicleFixture;

// None builds no ground at all, so the wheels have no contact; Box and Terrain reach the surface
// by different routes, a collider's material name or the terrain's layer weights.
enum class Ground { None, Box, Terrain };

struct GripCase {
  const char* what;
  Ground ground;
  /// Box ground: its material's name ("" for none). Terrain: the three layer weights.
  std::string material;
  // Read only for Terrain ground; box cases leave it empty.
  std::vector<float> weights;
  bool splat = false;
};

// The first vehicle of the game's list over one kind of ground, optionally with a skid-mark manager,
// stepped at the physics step so every frame is one step.
class GripScene {
 public:
  // Builds the scene, runs one frame, then gathers the grips in the order of allWheels(). The
  // returned reference and the pointers in grips belong to the scene just loaded, so opening again
  // replaces them.
  VehicleController& open(const GripCase& k, bool withSkidMarks) {
    f.frameTime = 0.02f;
    // The counter gives each load of the same GripScene its own scene name: grip1, grip2 and so
    // on.
    f.load("grip" + std::to_string(++scenes_), [&](Scene& s) {
      if (k.ground == Ground::Box) {
        GameObject& g = s.createObject("ground");
        // A box 1 high centred at -0.5 has its top face at y 0.
        g.transform().setPosition({0, -0.5f, 0});
        auto& box = g.addComponent<BoxCollider>();
        box.setSize({60, 1, 60});
        // Without a name the collider keeps no material, which the grip treats as asphalt.
        if (!k.material.empty()) box.setSharedMaterial(std::make_shared<PhysicMaterial>(k.material));
      } else if (k.ground == Ground::Terrain) {
        if (!offroad::testing::addUniformTerrain(s, k.weights)) return;
      }
      if (withSkidMarks) s.createObject("Skidmarks").addComponent<SkidMarks>();
      if (VehicleController* c = offroad::testing::addFirstVehicle(s)) c->UseTerrainSplatMapForGroundPhysic = k.splat;
    });
    f.frames(1);
    VehicleController& c = *f.scene().findObjectOfType<VehicleController>();
    grips.clear();
    // A wheel lacking the component leaves a null entry here, so the stiffness test checks each
    // pointer before using it.
    for (WheelCollider* w : c.allWheels()) grips.push_back(w->gameObject().getComponent<WheelGrip>());
    return c;
  }
  SceneFixture f;
  std::vector<WheelGrip*> grips;

 private:
  int scenes_ = 0;
};

// Each step keeps nine tenths of the remaining gap. From asphalt onto grass, as a share of the
// starting stiffness, the target is 1/3, so 1 becomes 1/3 + 2/3 × 0.9 = 0.933, then 0.873, then
// 0.819.
TEST(WheelGrip, StiffnessClosesATenthOfTheGapToTheSurfaceValuePerStep) {
  const struct {
    GripCase ground;
    /// Stiffness at the first step as a share of the starting value, and the divisor it heads for
    /// (0: left alone).
    float from;
    float divisor;
  } cases[] = {
      {{"asphalt onto grass", Ground::Box, "Grass", {}}, 1, 3},
      {{"asphalt onto sand", Ground::Box, "Sand", {}}, 1, 2},
      {{"grass back onto asphalt", Ground::Box, "", {}}, 1.f / 3, 1},
      {{"other materials are asphalt", Ground::Box, "Gravel", {}}, 0.5f, 1},
      {{"terrain third layer: grass", Ground::Terrain, "", {0, 0.2f, 0.8f}, true}, 1, 3},
      {{"terrain second layer: sand", Ground::Terrain, "", {0.1f, 0.9f, 0}, true}, 1, 2},
      {{"terrain without a leading layer", Ground::Terrain, "", {0.4f, 0.3f, 0.3f}, true}, 0.5f, 0},
      {{"terrain layers unused without the splat map", Ground::Terrain, "", {0, 0, 1}, false}, 0.5f, 1},
      {{"in the air", Ground::None, "", {}}, 0.5f, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.ground.what);
    GripScene g;
    g.open(k.ground, false);
    ASSERT_EQ(g.grips.size(), 4u) << "one grip per wheel";
    for (WheelGrip* w : g.grips) {
      ASSERT_NE(w, nullptr);
      ASSERT_GT(w->defForwardStiffness, 0);
      // Set after open(), whose one frame has already moved the stiffness; this puts every wheel
      // at the exact share the case starts from.
      w->forwardFrictionCurve.stiffness = w->defForwardStiffness * k.from;
      w->sidewaysFrictionCurve.stiffness = w->defSidewaysStiffness * k.from;
    }
    for (int step = 0; step < 3; ++step) {
      // Taken anew before each frame, so the expected value builds on the last actual one and
      // rounding does not add up over the steps.
      std::vector<float> forward, sideways;
      for (WheelGrip* w : g.grips) {
        forward.push_back(w->forwardFrictionCurve.stiffness);
        sideways.push_back(w->sidewaysFrictionCurve.stiffness);
      }
      g.f.frames(1);
      for (size_t i = 0; i < g.grips.size(); ++i) {
        const WheelGrip& w = *g.grips[i];
        // In the air, or with layer weights as even as 0.4, 0.3 and 0.3, no surface is chosen and
        // the stiffness must stay put. Starting at 0.5 makes a drift towards the asphalt or grass
        // value visible.
        if (k.divisor == 0) {
          EXPECT_FLOAT_EQ(w.forwardFrictionCurve.stiffness, forward[i]) << "wheel " << i;
          EXPECT_FLOAT_EQ(w.sidewaysFrictionCurve.stiffness, sideways[i]) << "wheel " << i;
          continue;
        }
        const float ft = w.defForwardStiffness / k.divisor, st = w.defSidewaysStiffness / k.divisor;
        EXPECT_NEAR(w.forwardFrictionCurve.stiffness, ft + (forward[i] - ft) * 0.9f, 1e-5f) << "wheel " << i;
        EXPECT_NEAR(w.sidewaysFrictionCurve.stiffness, st + (sideways[i] - st) * 0.9f, 1e-5f) << "wheel " << i;
        // The wheel gets the whole curves back.
        EXPECT_EQ(w.wheelCollider->forwardFriction.stiffness, w.forwardFrictionCurve.stiffness);
        // Comparing a field other than stiffness shows that more than the changed number is
        // written back.
        EXPECT_EQ(w.wheelCollider->sidewaysFriction.extremumSlip, w.sidewaysFrictionCurve.extremumSlip);
      }
    }
  }
}

TEST(WheelGrip, WithoutAManagerEachWheelNotesItOnceAndLaysNothing) {
  const GripCase grass{"grass", Ground::Box, "Grass", {}};
  {
    GripScene g;
    g.open(grass, false);
    g.f.frames(3);
    // Four frames have run by now, one in open() and three here, so a count of 4 means one note
    // per wheel and not one per frame.
    EXPECT_EQ(g.f.log().count(WheelGrip::kNoSkidMarksNote), 4);
    WheelHit hit;
    // With a manager, this slip at 5 m/s would lay a section, so the -1 below comes from the
    // missing manager alone.
    hit.sidewaysSlip = 0.4f;
    g.grips[0]->laySkidMark(&hit, {0, 0, 5}, 0.02f);
    EXPECT_EQ(g.grips[0]->lastSkidmark, -1);
  }
  {
    GripScene g;
    g.open(grass, true);
    EXPECT_EQ(g.f.log().count(WheelGrip::kNoSkidMarksNote), 0);
    for (WheelGrip* w : g.grips) EXPECT_TRUE(w->skidmarks) << "every wheel finds the manager";
  }
}

// The intensities fit half the sideways slip plus 0.4 of the forward slip, capped at 1: 0.2 and
// 0.6 give 0.1 + 0.24 = 0.34, while 1.4 and 2 give 1.5, cut to 1. Forward slip can start a mark by
// itself, as the 0.2 sideways case shows. laySkidMark is called directly and no frame runs between
// cases, so only these calls move the wheel's chain.
TEST(WheelGrip, SlippingWheelLaysAChainedMarkOnlyAboveWalkingPace) {
  GripScene g;
  g.open({"asphalt", Ground::Box, "", {}}, true);
  WheelGrip& w = *g.grips[0];
  SkidMarks& marks = *w.skidmarks;
  const struct {
    const char* what;
    float sideways, forward;
    Vec3 velocity;
    bool grounded;
    /// Intensity of the new section; negative: none is laid and the mark breaks off.
    float intensity;
  } cases[] = {
      {"sideways 0.3 at 2 m/s", 0.3f, 0, {0, 0, 2}, true, 0.15f},
      {"sideways 0.2 with forward 0.6", 0.2f, 0.6f, {0, 0, 2}, true, 0.34f},
      {"slips count without their sign", -0.3f, -0.6f, {2, 0, 0}, true, 0.39f},
      {"slip at 0.8 m/s", 0.5f, 0.8f, {0, 0, 0.8f}, true, -1},
      {"a fresh mark after the break", 0.3f, 0, {0, 0, 2}, true, 0.15f},
      {"sideways at the start value is not a slip", 0.25f, 0.5f, {0, 0, 5}, true, -1},
      {"wheel in the air", 0.9f, 1, {0, 0, 5}, false, -1},
      {"large slips give full intensity", 1.4f, 2, {0, 0, 5}, true, 1},
  };
  // The cases depend on their order. The first three form one chain; the slow case resets the
  // index to -1, so the next section starts a new mark with no predecessor.
  int previous = -1;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    WheelHit hit;
    hit.point = {1, 0, 2};
    hit.normal = Vec3::up();
    hit.sidewaysSlip = k.sideways;
    hit.forwardSlip = k.forward;
    const int before = marks.numMarks();
    // A null hit stands for a wheel without ground contact.
    w.laySkidMark(k.grounded ? &hit : nullptr, k.velocity, 0.02f);
    if (k.intensity < 0) {
      EXPECT_EQ(marks.numMarks(), before);
      EXPECT_EQ(w.lastSkidmark, -1);
    } else {
      // A new section's index equals the count before it was added; this must hold before that
      // index is used on the sections.
      ASSERT_EQ(w.lastSkidmark, before);
      const SkidMarks::MarkSection& s = marks.sections()[before];
      EXPECT_NEAR(s.intensity, k.intensity, 1e-6f);
      EXPECT_EQ(s.lastIndex, previous) << "chained to the wheel's previous section";
      // At 2 m/s along z the point (1, 0, 2) becomes (1, 0.02, 2.08): 0.08 ahead and 0.02 above
      // the contact.
      const Vec3 expected = hit.point + k.velocity * 0.04f + Vec3{0, 0.02f, 0};
      EXPECT_NEAR((s.pos - expected).length(), 0, 1e-6f) << "laid ahead by two steps of motion";
    }
    previous = w.lastSkidmark;
  }
  // The last case's raw slip is kept; only the intensity is capped.
  EXPECT_FLOAT_EQ(w.wheelSlipAmountSideways, 1.4f);
}

TEST(WheelGrip, TestTrackVehicleSlidesMarksOnTheRoadAndLosesGripOnGrass) {
  VehicleFixture v;
  VehicleController& c = v.openTestTrack(120);
  SkidMarks* marks = v.f.scene().findObjectOfType<SkidMarks>();
  ASSERT_NE(marks, nullptr);
  EXPECT_EQ(v.f.log().count(WheelGrip::kNoSkidMarksNote), 0);

  // Sliding sideways along the road.
  v.place().setPositionAndRotation(test_track::kSpawn + Vec3{0, 0.3f, 60}, Quat::identity());
  // The vehicle faces along z, so the 6 along x is pure sideways motion that the wheels cannot
  // roll with.
  v.body().setVelocity({6, 0, 8});
  v.f.frames(5);
  EXPECT_GT(marks->numMarks(), 4);
  const Mesh& mesh = *marks->mesh();
  EXPECT_GT(mesh.triangleCount(), 0);
  EXPECT_TRUE(mesh.isDrawable());
  for (const Color& col : mesh.colors()) {
    // The vertices are black, so only alpha can tell a faint mark from a strong one.
    ASSERT_EQ(col.r + col.g + col.b, 0);
    ASSERT_TRUE(col.a >= 0 && col.a <= 1);
  }

  // Parked on the grass patch every wheel ends with a third of its grip.
  v.place().setPositionAndRotation(test_track::kGrassCentre + Vec3{0, 0.5f, 0}, Quat::identity());
  // Moving the vehicle is not relied on to stop it: both velocities are cleared so that the slide
  // does not carry on over the grass.
  v.body().setVelocity({});
  v.body().setAngularVelocity({});
  // Grip approaches its target gradually, so time must pass. For a stiffness of 1, the gap of 2/3
  // needs about 62 steps to shrink below the 0.001 tolerance, some 1.24 s at 0.02 s a step, plus
  // the short drop onto the ground.
  v.f.simulate(2);
  for (WheelCollider* wheel : c.allWheels()) {
    const WheelGrip& w = *wheel->gameObject().getComponent<WheelGrip>();
    EXPECT_EQ(w.lastSkidmark, -1) << "standing still breaks the mark";
    EXPECT_NEAR(wheel->forwardFriction.stiffness, w.defForwardStiffness / 3, 1e-3f);
    EXPECT_NEAR(wheel->sidewaysFriction.stiffness, w.defSidewaysStiffness / 3, 1e-3f);
  }
}

}  // namespace
}  // namespace offroad
