// The vehicle controller in a small scene: pedal buttons, tilt and steering-wheel modes with their on-screen
// controls, the main menu's control choice, canControl, the engine start/stop and gear change routines, the
// speed-dependent steering limit and self-righting.
#include "level/vehicle/VehicleController.h"

#include <gtest/gtest.h>

#include "content/VehiclePrefab.h"
#include "content/VehicleTuningFile.h"
#include "level/UiController.h"
#include "level/vehicle/PedalButton.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gui.h"
#include "platform/ui/UiElement.h"
#include "state/SharedRunValues.h"
#include "support/SceneFixture.h"

using namespace offroad;
using offroad::testing::SceneFixture;

namespace {

// The frame counts below rest on this length: 10 frames are 0.2 s, and a change here shifts the
// expected ramp values.
constexpr float kFrame = 0.02f;

// The steering mode a test starts in. With all three off, the tests drive through the input axes
// instead of the on-screen controls.
struct ControlSetup {
  bool mobile = false;
  bool tilt = false;
  bool wheel = false;
};

class VehicleControllerTest : public ::testing::Test {
 protected:
  void open(const ControlSetup& setup = {}) {
    f.frameTime = kFrame;
    f.load("controls", [this, setup](Scene& s) {
      GameObject& ground = s.createObject("Ground");
      ground.transform().setPosition({0, -0.5f, 0});
      // The box is 1 m thick and centred at -0.5, so its top lies at height 0, which the vehicle's
      // start height is measured from.
      ground.addComponent<BoxCollider>().setSize({200, 1, 400});
      // Buttons first, so they ramp before the controller reads them in each frame.
      makeButton(s, "gasPedal", PedalRole::Gas, {1060, 560});
      makeButton(s, "brakePedal", PedalRole::Brake, {900, 560});
      makeButton(s, "leftArrow", PedalRole::Left, {90, 560});
      makeButton(s, "rightArrow", PedalRole::Right, {250, 560});
      makeButton(s, "handbrakeButton", PedalRole::Handbrake, {1060, 400});
      const auto tunings = VehicleTuningFile::load(VehicleTuningFile::defaultPath());
      ASSERT_FALSE(tunings.empty());
      ASSERT_TRUE(tunings[0].ok()) << tunings[0].error;
      auto built =
          VehiclePrefab::build(s, tunings[0].tuning, {0, tunings[0].tuning.groundClearance + 0.02f, 0});
      ASSERT_TRUE(built.ok()) << built.error;
      VehicleController& c = *built.vehicle->getComponent<VehicleController>();
      // The mode is set before the vehicle is activated, so the controller starts up with it
      // already in place.
      c.mobileController = setup.mobile;
      c.useAccelerometerForSteer = setup.tilt;
      c.steeringWheelControl = setup.wheel;
      built.vehicle->setActive(true);
    });
    // The scene owns the controller; this pointer is good only while that scene is loaded.
    c = f.scene().findObjectOfType<VehicleController>();
    // This frame starts the controller, and with it the engine, so tests begin 0.02 s into the
    // engine start.
    f.frames(1);
  }
  void makeButton(Scene& s, const std::string& name, PedalRole role, Vec2 offset) {
    GameObject& o = s.createObject(name);
    o.addComponent<UiElement>().place({0, 0}, offset, {140, 140});
    o.addComponent<Button>();
    o.addComponent<PedalButton>().role = role;
  }
  // The lookup has to find inactive objects too, since the tests ask for arrows that a steering
  // mode has hidden.
  GameObject& object(const std::string& name) { return *f.scene().find(name, true); }
  Button& button(const std::string& name) { return *object(name).getComponent<Button>(); }
  PedalButton& pedal(const std::string& name) { return *object(name).getComponent<PedalButton>(); }
  UiElement& layout(const std::string& name) { return *object(name).getComponent<UiElement>(); }
  WheelCollider& frontLeft() { return *c->FrontLeftWheelCollider; }
  // Looks for the wheel's texture among the recorded GUI commands, so a frame must run after a
  // change before the answer means anything.
  bool wheelDrawn() {
    for (const GuiCommand& g : f.engine.gui().commands())
      if (g.kind == GuiCommand::Kind::Texture && g.text == c->steeringWheel.steeringWheelTexture) return true;
    return false;
  }

  SceneFixture f;
  VehicleController* c = nullptr;
};

// The pedal moves by 0.06 a frame: 10 frames reach 0.6, and 10 more after release bring it back to
// 0.
TEST_F(VehicleControllerTest, GasButtonRampsToSixTenthsInAFifthOfASecond) {
  open({.mobile = true});
  button("gasPedal").pointerDown();
  f.frames(10);
  EXPECT_NEAR(pedal("gasPedal").input, 0.6f, 1e-4);
  EXPECT_NEAR(c->gasInput, 0.6f, 1e-4);
  button("gasPedal").pointerUp(true);
  f.frames(10);
  EXPECT_NEAR(c->gasInput, 0, 1e-4);
  // Right minus left steers; the hand brake is all or nothing.
  button("rightArrow").pointerDown();
  button("handbrakeButton").pointerDown();
  f.frames(2);
  // Two frames of the same ramp, 2 x 0.06. The hand brake is already at 1 after those two frames.
  EXPECT_NEAR(c->steerInput, 0.12f, 1e-4);
  EXPECT_EQ(c->handbrakeInput, 1);
  // steerAngle is the largest angle allowed at the present speed; the wheel turns by that angle
  // times the steering input.
  EXPECT_NEAR(frontLeft().steerAngle, c->steerAngle * 0.12f, 1e-3);
}

TEST_F(VehicleControllerTest, TiltModeHidesTheArrowsAndMovesTheBrake) {
  open({.mobile = true, .tilt = true});
  f.engine.input().setAcceleration({0.3f, -1, 0});
  f.frames(1);
  EXPECT_NEAR(c->steerInput, 0.6f, 1e-5) << "0.3 g x gyroTiltMultiplier 2";
  EXPECT_FALSE(object("leftArrow").activeSelf());
  EXPECT_FALSE(object("rightArrow").activeSelf());
  EXPECT_TRUE(object("handbrakeButton").activeSelf());
  // The brake moves into the place of the hidden left arrow.
  EXPECT_EQ(layout("brakePedal").offset, layout("leftArrow").offset);
  // Back to buttons: the arrows return and the brake goes back where it started.
  c->useAccelerometerForSteer = false;
  f.frames(1);
  EXPECT_TRUE(object("leftArrow").activeSelf());
  EXPECT_TRUE(object("rightArrow").activeSelf());
  EXPECT_EQ(layout("brakePedal").offset, (Vec2{900, 560}));
  // The start position is remembered apart from the layout, so the brake can return to it after
  // being moved.
  EXPECT_EQ(c->defbrakePedalPosition, (Vec3{900, 560, 0}));
}

TEST_F(VehicleControllerTest, SteeringWheelModeTurnsByTouchAndHidesBehindPanels) {
  open({.mobile = true, .wheel = true});
  EXPECT_FALSE(object("leftArrow").activeSelf());
  EXPECT_TRUE(wheelDrawn());
  // Read after the first frame instead of being written out here, so the test does not depend on
  // the wheel's place on the screen.
  const Vec2 centre = c->steeringWheel.steeringWheelWheelCenter;
  Input& in = f.engine.input();
  in.touchBegan(7, centre + Vec2{0, 100});
  // A frame has to pass between touch and move: the turn is measured from where the finger first
  // took hold.
  f.frames(1);
  in.touchMoved(7, centre + Vec2{100, 0});
  f.frames(1);
  // A quarter turn gives half the steering input.
  EXPECT_NEAR(c->steerInput, 0.5f, 1e-4) << "a quarter turn clockwise";
  in.touchEnded(7, centre + Vec2{100, 0});
  f.frames(1);
  EXPECT_FALSE(c->steeringWheel.steeringWheelIsTouching);

  // Slow motion and a level controller's pause panel both hide the wheel.
  f.engine.time().timeScale = 0.1f;
  // No level controller exists yet, so the slowed time alone must hide the wheel.
  f.frames(1);
  EXPECT_FALSE(wheelDrawn());
  GameObject& level = f.scene().createObject("LevelController");
  UiController& ui = level.addComponent<UiController>();
  GameObject& pause = f.scene().createObject("levelpaused");
  ui.levelpaused = pause;
  // This frame lets the level controller start, which stops time, so the scale can only be set
  // back to 1 afterwards.
  f.frames(1);
  // The level controller stops time when it starts; play resumes it.
  f.engine.time().timeScale = 1;
  runValues().uiinstance = ui;
  f.frames(1);
  // Time runs normally again, so it is now the open pause panel, reached through the shared
  // instance, that hides the wheel.
  EXPECT_FALSE(wheelDrawn());
  pause.setActive(false);
  f.frames(1);
  EXPECT_TRUE(wheelDrawn());
}

TEST_F(VehicleControllerTest, MainMenuChoiceSetsTheSteeringMode) {
  open({.mobile = true, .tilt = true});
  // The test starts in tilt mode, so the choice has to switch one flag on and the other off.
  runValues().isSteering = true;
  f.frames(1);
  EXPECT_TRUE(c->steeringWheelControl);
  EXPECT_FALSE(c->useAccelerometerForSteer);
  runValues().isSteering = false;
  // Buttons have no flag of their own in the controller: they are what remains when wheel and tilt
  // are both off.
  runValues().isButtons = true;
  f.frames(1);
  EXPECT_FALSE(c->steeringWheelControl);
  EXPECT_FALSE(c->useAccelerometerForSteer);
  // Both set: the steering wheel wins.
  runValues().isSteering = true;
  f.frames(1);
  EXPECT_TRUE(c->steeringWheelControl);
}

TEST_F(VehicleControllerTest, WithoutControlNoPedalsAndTheWheelsKeepTheirAngle) {
  open();
  f.engine.input().setAxis("Horizontal", 1);
  f.frames(10);
  // Near full lock, so a wheel that moved towards the opposite axis below would show clearly.
  const float held = frontLeft().steerAngle;
  EXPECT_GT(held, 30);
  c->canControl = false;
  f.engine.input().setAxis("Horizontal", -1);
  f.engine.input().setAxis("Vertical", 1);
  f.frames(10);
  EXPECT_EQ(c->gasInput, 0);
  EXPECT_EQ(c->brakeInput, 0);
  // Without control, boost rests at 1 while the pedals rest at 0.
  EXPECT_EQ(c->boostInput, 1);
  EXPECT_FLOAT_EQ(frontLeft().steerAngle, held);
}

TEST_F(VehicleControllerTest, SteeringLimitAtSpeedForty) {
  open();
  f.simulate(1);  // settled on its wheels
  f.engine.input().setAxis("Horizontal", 1);
  f.frames(10);
  EXPECT_NEAR(frontLeft().steerAngle, 40, 0.05) << "full lock standing";
  // The controller's speed is three times the velocity in metres per second, so 40 / 3 gives speed
  // 40. One frame follows at once, before the vehicle can slow down.
  c->gameObject().getComponent<Rigidbody>()->setVelocity({0, 0, 40.f / 3});
  f.frames(1);
  // The limit has dropped from 40 degrees to 23, and with the axis fully over both front wheels
  // stand at it.
  EXPECT_NEAR(c->steerAngle, 23, 0.05);
  EXPECT_NEAR(frontLeft().steerAngle, c->steerAngle, 1e-4);
  EXPECT_NEAR(c->FrontRightWheelCollider->steerAngle, c->steerAngle, 1e-4);
}

TEST_F(VehicleControllerTest, EngineStartsInOneSecondAndStopsOnRequest) {
  open();
  // The first frame started the engine: starting, not yet running, no fuel.
  EXPECT_TRUE(c->engineStarting);
  EXPECT_FALSE(c->engineRunning);
  // With the frame from open() this makes 0.92 s, just short of the one second; the next 0.2 s
  // carries it past.
  f.simulate(0.9f);
  EXPECT_FALSE(c->engineRunning);
  f.simulate(0.2f);
  EXPECT_TRUE(c->engineRunning);
  EXPECT_TRUE(c->engineStarting) << "a start request is ignored for another second";
  // The total is now about 2.1 s, past the second in which start requests are ignored.
  f.simulate(1);
  EXPECT_FALSE(c->engineStarting);

  // The same key stops a running engine and starts a stopped one; the restart takes the same
  // second again.
  f.tap(KeyCode::I);
  EXPECT_FALSE(c->engineRunning);
  f.simulate(1);
  EXPECT_EQ(c->fuelInput, 0);
  EXPECT_LT(c->engineRPM, 200) << "a stopped engine runs down";
  f.tap(KeyCode::I);
  EXPECT_TRUE(c->engineStarting);
  f.simulate(0.9f);
  EXPECT_FALSE(c->engineRunning);
  f.simulate(0.2f);
  EXPECT_TRUE(c->engineRunning);
  EXPECT_EQ(c->fuelInput, 1);
}

TEST_F(VehicleControllerTest, GearChangeTakesHalfASecondWithTheThrottleShut) {
  open();
  // Waits out the two seconds of the start routine, so that only the gear change can shut the
  // throttle.
  f.simulate(2.2f);
  f.engine.input().setAxis("Vertical", 1);
  f.frames(10);
  EXPECT_NEAR(c->gasInput, 1, 1e-4);
  // Switched off so that the automatic gearbox cannot choose another gear during the test.
  c->automaticGear = false;
  c->changeGear(1);
  EXPECT_TRUE(c->changingGear);
  f.simulate(0.2f);
  // The axis is still fully pressed, so it is the change that holds the gas at 0. The new gear
  // counts only at the end.
  EXPECT_EQ(c->gasInput, 0) << "the throttle is held shut during the change";
  EXPECT_EQ(c->currentGear, 0);
  // 0.2 + 0.32 = 0.52 s, just past the half second.
  f.simulate(0.32f);
  EXPECT_FALSE(c->changingGear);
  EXPECT_EQ(c->currentGear, 1);
}

TEST_F(VehicleControllerTest, OverturnedVehicleIsSetUprightAfterThreeSeconds) {
  open();
  Transform& t = c->transform();
  // Dropped on its roof, it comes to rest there (a vehicle tipped onto its side rolls back onto its wheels).
  t.setPositionAndRotation({0, 2, 0}, Quat::euler(0, 0, 180));
  f.simulate(1.5f);
  // Stops here if the count has not begun, because the timing below starts from it.
  ASSERT_GT(c->resetTime, 1) << "lying on its roof";
  const Vec3 lying = t.position();
  float tipped = c->resetTime;
  // resetTime falls back to 0 when the vehicle is righted, so a copy is counted on to learn when
  // that happened. The bound of 4 ends the loop if it never does.
  while (c->resetTime > 0 && tipped < 4) {
    f.frames(1);
    tipped += kFrame;
  }
  EXPECT_NEAR(tipped, 3, 2 * kFrame);
  EXPECT_LT(angleBetween(t.rotation(), Quat::identity()), 1);
  // The vehicle is set down 3 m above where it lay, with its sideways position kept.
  EXPECT_NEAR(t.position().y, lying.y + 3, 0.1f);
  EXPECT_NEAR(t.position().x, lying.x, 0.1f);
  // Back on its wheels it counts no further, and the count is not cleared while it stands upright.
  c->resetTime = 1;
  f.simulate(2);
  EXPECT_FLOAT_EQ(c->resetTime, 1);
}

}  // namespace
