/*
 * Checks how a rigid body moves under gravity, forces, torques, drag and limits, and how it reacts
 * when scripts make it kinematic, teleport it, switch it off or feed it non-finite values. Most
 * tests build unit boxes, change a setting or push them, run a known number of 0.02 s steps and
 * compare the result with a hand calculation. Pushes and moves show their effect only after the
 * next step, so a simulate call has to stand between a change and its check. Gravity is turned off
 * wherever it would blur the sum.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "platform/physics/SphereCollider.h"

namespace offroad::testing {
namespace {

using RigidbodyTest = PhysicsFixture;

TEST_F(RigidbodyTest, BoxFallsAndRestsOnTheFloor) {
  createFloor();
  Rigidbody& box = createBox("box", {0, 5, 0});
  simulate(0.5f);
  EXPECT_LT(box.velocity().y, -3.f) << "falling under gravity";
  // Free fall from 5 for 0.5 s gives about 3.77; the tolerance leaves room for integrating in
  // steps.
  EXPECT_NEAR(box.transform().position().y, 5 - 0.5f * 9.81f * 0.25f, 0.1f);
  simulate(3);
  // Half the box's height above the floor's top face at y = 0.
  EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
  EXPECT_LT(box.velocity().length(), 0.01f);
}

struct ForceCase {
  const char* what;
  ForceMode mode;
  float amount;
  float expectedSpeed;  // after one 0.02 s step, for a 2 kg body without gravity
};

// Runs the same test body once for each ForceCase in the suite below, each time with a fresh
// engine.
class ForceModeTest : public PhysicsFixture, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ChangesVelocityAsTheModeSays) {
  const ForceCase& c = GetParam();
  Rigidbody& box = createBox("box", {0, 10, 0}, Vec3::one(), 2);
  box.setUseGravity(false);
  simulate(0.02f);
  box.addForce({c.amount, 0, 0}, c.mode);
  simulate(0.02f);
  EXPECT_NEAR(box.velocity().x, c.expectedSpeed, 1e-4f) << c.what;
  // The same push at a point off the centre also turns the body, one way for +z offsets.
  Rigidbody& other = createBox("other", {5, 10, 0}, Vec3::one(), 2);
  other.setUseGravity(false);
  simulate(0.02f);
  // The lever arm of 0.5 m adds spin but takes nothing from the linear speed, so the same
  // expectedSpeed holds as for the central push.
  other.addForceAtPosition({c.amount, 0, 0}, other.worldCenterOfMass() + Vec3{0, 0, 0.5f}, c.mode);
  simulate(0.02f);
  EXPECT_NEAR(other.velocity().x, c.expectedSpeed, 1e-4f) << c.what;
  EXPECT_GT(other.angularVelocity().y, 0.f) << c.what << ": a push along +x at +z turns about +y";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModeTest,
    ::testing::Values(ForceCase{"force: 10 N / 2 kg x 0.02 s", ForceMode::Force, 10, 0.1f},
                      ForceCase{"acceleration: mass ignored, 10 m/s^2 x 0.02 s", ForceMode::Acceleration, 10,
                                0.2f},
                      ForceCase{"impulse: 10 N s / 2 kg", ForceMode::Impulse, 10, 5},
                      ForceCase{"velocity change: mass ignored", ForceMode::VelocityChange, 10, 10}),
    [](const auto& info) {
      // The names go by position in the Values list above, so reordering or inserting a case there
      // means changing this chain too. GoogleTest needs names that are unique and free of spaces,
      // which rules out using the what texts.
      return std::string(info.index == 0   ? "Force"
                         : info.index == 1 ? "Acceleration"
                         : info.index == 2 ? "Impulse"
                                           : "VelocityChange");
    });

TEST_F(RigidbodyTest, TorqueModesTurnTheBody) {
  // A 1 kg unit cube has inertia 1/6 kg m^2 about each axis.
  struct Case {
    ForceMode mode;
    // For a torque of 1 about y: Force gives 1 / (1/6) x 0.02 = 0.12 and Impulse 1 / (1/6) = 6,
    // while the other two modes ignore the inertia.
    float expectedSpin;
  } cases[] = {{ForceMode::Force, 0.02f * 6},
               {ForceMode::Acceleration, 0.02f},
               {ForceMode::Impulse, 6},
               {ForceMode::VelocityChange, 1}};
  int i = 0;
  for (const Case& c : cases) {
    // The boxes of earlier cases stay in the scene, so each new one goes 10 m further along x.
    Rigidbody& box = createBox("spin", {10.f * i++, 10, 0});
    box.setUseGravity(false);
    box.setAngularDrag(0);
    simulate(0.02f);
    box.addTorque({0, 1, 0}, c.mode);
    simulate(0.02f);
    EXPECT_NEAR(box.angularVelocity().y, c.expectedSpin, 1e-3f) << "mode " << static_cast<int>(c.mode);
  }
}

TEST_F(RigidbodyTest, KinematicBodiesIgnoreGravityAndForcesUntilSwitchedBack) {
  Rigidbody& box = createBox("box", {0, 5, 0});
  box.setIsKinematic(true);
  simulate(0.5f);
  box.addForce({0, 1000, 0});
  simulate(0.5f);
  // Compared exactly: a kinematic body must not drift at all.
  EXPECT_EQ(box.transform().position(), Vec3(0, 5, 0));

  // A kinematic body moved by its transform pushes a dynamic one.
  createFloor();
  Rigidbody& pushed = createBox("pushed", {2, 0.5f, 0});
  Rigidbody& pusher = createBox("pusher", {0, 0.5f, 0});
  pusher.setIsKinematic(true);
  simulate(0.5f);
  // 50 moves of 0.04 m take the pusher from x = 0 to 2. Its front face ends at 2.5, so the pushed
  // box, first met at a gap of 1 m, has to end up with its centre near 3.
  for (int i = 0; i < 50; ++i) {
    pusher.movePosition(pusher.position() + Vec3{0.04f, 0, 0});
    simulate(0.02f);
  }
  EXPECT_NEAR(pusher.transform().position().x, 2, 1e-4f);
  EXPECT_GT(pushed.transform().position().x, 2.8f);

  box.setIsKinematic(false);
  simulate(0.5f);
  // Half a second of free fall from 5 ends near 3.77.
  EXPECT_LT(box.transform().position().y, 4.f) << "falls once handed to the simulation";

  // A moving body held kinematic for a moment starts again from rest (a respawned vehicle).
  Rigidbody& runner = createBox("runner", {0, 20, 30});
  runner.setUseGravity(false);
  runner.setVelocity({0, 0, 15});
  simulate(0.1f);
  runner.setIsKinematic(true);
  simulate(0.3f);
  const Vec3 heldAt = runner.transform().position();
  runner.setIsKinematic(false);
  simulate(0.2f);
  EXPECT_NEAR(runner.velocity().z, 0, 1e-3f);
  EXPECT_NEAR((runner.transform().position() - heldAt).length(), 0, 1e-3f);
}

TEST_F(RigidbodyTest, DragAngularLimitAndFrozenRotation) {
  Rigidbody& box = createBox("box", {0, 10, 0});
  box.setUseGravity(false);
  simulate(0.02f);
  box.setDrag(1);
  box.setVelocity({10, 0, 0});
  simulate(0.02f);
  EXPECT_NEAR(box.velocity().x, 10 / 1.02f, 1e-3f) << "v *= 1 / (1 + drag dt)";

  box.setAngularDrag(0);
  // The spin of 50 requested next has to be cut to this limit; with angular drag at 0, the limit
  // alone decides the result.
  box.setMaxAngularVelocity(5);
  box.setAngularVelocity({0, 50, 0});
  simulate(0.02f);
  EXPECT_NEAR(box.angularVelocity().length(), 5, 1e-3f);

  // Freezing has to clear the spin of 5 left from above as well as ignore the turning part of the
  // off-centre push.
  box.setFreezeRotation(true);
  box.addForceAtPosition({0, 0, 100}, box.worldCenterOfMass() + Vec3{1, 0, 0}, ForceMode::Impulse);
  simulate(0.1f);
  EXPECT_EQ(box.angularVelocity(), Vec3{});
  // The impulse gives the 1 kg box 100 m/s. The drag of 1 is still set and leaves about 90 after
  // five steps.
  EXPECT_GT(box.velocity().z, 50.f);
}

TEST_F(RigidbodyTest, CentreOfMassComesFromTheCollidersUntilSet) {
  GameObject& o = scene().createObject("body");
  o.transform().setPosition({0, 10, 0});
  o.addComponent<BoxCollider>().setSize({1, 1, 1});
  GameObject& child = scene().createObject("part", &o);
  child.transform().setLocalPosition({2, 0, 0});
  child.addComponent<BoxCollider>().setSize({1, 1, 1});
  Rigidbody& rb = o.addComponent<Rigidbody>();
  rb.setUseGravity(false);
  rb.setAngularDrag(0);
  simulate(0.02f);
  EXPECT_NEAR(rb.centerOfMass().x, 1, 1e-4f) << "two equal boxes: half-way";
  EXPECT_NEAR(rb.worldCenterOfMass().y, 10, 1e-4f);

  rb.setCenterOfMass({0.5f, 0, 0});
  simulate(0.02f);
  // The object's origin stays where it was when the centre moves; points turn about the new centre.
  EXPECT_NEAR(rb.position().x, 0, 1e-4f);
  EXPECT_NEAR(rb.worldCenterOfMass().x, 0.5f, 1e-4f);
  rb.setAngularVelocity({0, 2, 0});
  simulate(0.02f);
  const Vec3 pv = rb.getPointVelocity(rb.worldCenterOfMass() + Vec3{0, 0, 1});
  // The spin of 2 about y crossed with the offset of 1 along z gives 2 along x. If the body still
  // turned about the old centre at x = 1, the z part would be about 1 instead of 0.
  EXPECT_NEAR(pv.x, 2, 1e-3f);
  EXPECT_NEAR(pv.z, 0, 1e-3f);
}

TEST_F(RigidbodyTest, ScriptsMoveBodiesThroughTheirTransform) {
  Rigidbody& box = createBox("box", {0, 10, 0});
  simulate(0.2f);
  box.transform().setPosition({5, 20, 0});
  simulate(0.02f);
  EXPECT_NEAR(box.transform().position().x, 5, 1e-4f);
  // One step at roughly 2 m/s drops the box about 0.04 m below the new height, hence the wider
  // tolerance than for x.
  EXPECT_NEAR(box.transform().position().y, 20, 0.1f);
  EXPECT_LT(box.velocity().y, -1.f) << "a teleport keeps the velocity";
}

TEST_F(RigidbodyTest, SwitchedOffBodiesLeaveTheSimulation) {
  Rigidbody& box = createBox("box", {0, 10, 0});
  simulate(0.1f);
  box.gameObject().setActive(false);
  const float y = box.transform().position().y;
  simulate(0.5f);
  EXPECT_EQ(box.transform().position().y, y);
  box.gameObject().setActive(true);
  simulate(0.5f);
  // A fall from rest would cover about 1.2 m in this time, so the check holds whether or not the
  // earlier speed survives the pause.
  EXPECT_LT(box.transform().position().y, y - 0.5f);
}

TEST_F(RigidbodyTest, NonFiniteStateIsPutBackAndLogged) {
  createFloor();
  struct Case {
    // Names the box and is also the text expected right after "physics: " in the log, so rewording
    // it breaks the log check.
    const char* what;
    void (*poison)(Rigidbody&);
  } cases[] = {
      {"velocity",
       [](Rigidbody& b) {
         b.setVelocity({NAN, 0, 0});
       }},
      {"force",
       [](Rigidbody& b) {
         b.addForce({0, INFINITY, 0});
       }},
      {"transform",
       [](Rigidbody& b) {
         b.transform().setPosition({NAN, 1, 0});
       }},
      {"overflowing impulse",
       [](Rigidbody& b) {
         // Each push is finite, but their sum of 6e38 is beyond the float maximum of about 3.4e38
         // and becomes infinite, so checking each input alone would not catch it.
         b.addForce({3e38f, 0, 0}, ForceMode::VelocityChange);
         b.addForce({3e38f, 0, 0}, ForceMode::VelocityChange);
       }},
  };
  float x = 0;
  for (const Case& c : cases) {
    Rigidbody& box = createBox(c.what, {x, 0.5f, 0});
    x += 3;
    simulate(1);
    // Taken after a second of settling, so the comparison below measures only what the bad value
    // did.
    const Vec3 rest = box.transform().position();
    // Only lines added after this count are searched, so a message from an earlier case cannot
    // satisfy this one.
    const size_t before = engine.log().lines().size();
    c.poison(box);
    simulate(0.1f);
    EXPECT_TRUE(box.transform().position().isFinite()) << c.what;
    EXPECT_NEAR(distance(box.transform().position(), rest), 0, 0.01f) << c.what;
    EXPECT_LT(box.velocity().length(), 0.1f) << c.what;
    bool logged = false;
    for (size_t i = before; i < engine.log().lines().size(); ++i)
      logged |= engine.log().lines()[i].text.rfind("physics: " + std::string(c.what), 0) == 0;
    EXPECT_TRUE(logged) << c.what;
  }
}

}  // namespace
}  // namespace offroad::testing
