// Tyre dust by speed and road, and scenery that turns, bobs and rises on game time.
#include "level/leftTyreDustScript.h"
#include "level/rightTyreDustScript.h"
#include "level/rotate_.h"
#include "level/rotate_object.h"
#include "level/rotatethis.h"
#include "level/tyreDustScript.h"
#include "level/waterRotate.h"

#include "LevelScriptFixture.h"
#include "level/vehicle/VehicleController.h"
#include "platform/math/MathUtil.h"

namespace offroad::testing {
namespace {

// Gives the tests a player vehicle and hidden dust objects, so that dust shows only once a script
// turns it on.
class SceneryMotionTest : public LevelScriptFixture {
 protected:
  VehicleController& player() {
    GameObject& car = f.scene().createObject("car");
    car.tag = "Player";
    car.addComponent<Rigidbody>().setUseGravity(false);
    VehicleController& c = car.addComponent<VehicleController>();
    c.canControl = false;
    return c;
  }
  GameObject& dustObject(const std::string& name) {
    GameObject& o = f.scene().createObject(name);
    o.setActive(false);
    return o;
  }
};

TEST_F(SceneryMotionTest, TyreDustShowsOnlyFastOnTheRoad) {
  open();
  VehicleController& car = player();
  GameObject& leftDust = dustObject("leftDust");
  GameObject& rightDust = dustObject("rightDust");
  GameObject& bothLeft = dustObject("bothLeft");
  GameObject& bothRight = dustObject("bothRight");
  leftTyreDustScript& left = f.scene().createObject("leftWheel").addComponent<leftTyreDustScript>();
  left.leftTyreDust = leftDust;
  rightTyreDustScript& right = f.scene().createObject("rightWheel").addComponent<rightTyreDustScript>();
  right.rightTyreDust = rightDust;
  tyreDustScript& rear = f.scene().createObject("rearAxle").addComponent<tyreDustScript>();
  rear.leftTyreDust = bothLeft;
  rear.rightTyreDust = bothRight;
  f.frames(1);
  Collider& road = colliderOf(tagged("road", "track", true));
  Collider& grass = colliderOf(tagged("field", "", true));

  struct Case {
    float speed;
    Collider* ground;
    bool wheelDust, axleDust;
  };
  // The wheel scripts need more than 40 and the axle script more than 20, both on ground tagged
  // track: 40 shows axle dust only, 40.1 both, 20 neither. The objects keep their state between
  // rows, so the steps from 40.1 to 20 and from road to grass also check that dust is switched off
  // again.
  const Case cases[] = {
      {40, &road, false, true},   {40.1f, &road, true, true},   {20, &road, false, false},
      {30, &road, false, true},   {90, &grass, false, false},   {20.1f, &road, false, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.speed) + (k.ground == &road ? " on the road" : " on grass"));
    // No frame runs between this and the direct trigger calls, so the scripts read exactly the
    // row's speed.
    car.speed = k.speed;
    const int staysBefore = logCount("now triger stay executing");
    left.onTriggerStay(*k.ground);
    right.onTriggerStay(*k.ground);
    rear.onTriggerStay(*k.ground);
    EXPECT_EQ(leftDust.activeSelf(), k.wheelDust);
    EXPECT_EQ(rightDust.activeSelf(), k.wheelDust);
    EXPECT_EQ(bothLeft.activeSelf(), k.axleDust);
    EXPECT_EQ(bothRight.activeSelf(), k.axleDust);
    EXPECT_EQ(logCount("now triger stay executing"), staysBefore + 1);
  }
  // One line for each of the four rows that show axle dust: 40, 40.1, 30 and 20.1.
  EXPECT_EQ(logCount("wheel collide with track "), 4);
}

TEST_F(SceneryMotionTest, ScenerySpinsBobsAndRisesOnGameTime) {
  open();
  GameObject& sign = f.scene().createObject("sign");
  rotatethis& spin = sign.addComponent<rotatethis>();
  spin.RA = rotatethis::Y;
  spin.RotationSpeed = 90;
  GameObject& sails = f.scene().createObject("sails");
  sails.addComponent<rotate_object>();
  GameObject& pond = f.scene().createObject("pond");
  pond.addComponent<waterRotate>();
  GameObject& buoy = f.scene().createObject("buoy");
  rotate_& bob = buoy.addComponent<rotate_>();
  // `move` bobs the object between center_val and center_val + ping_pong_val, here 2 to 3. The
  // wheel below keeps the default obj_status and turns by x degrees a second.
  bob.obj_status = rotate_::move;
  bob.center_val = 2;
  bob.ping_pong_val = 1;
  GameObject& bar = f.scene().createObject("bar");
  bar.transform().setPosition({0, 1, 0});
  rotate_& rise = bar.addComponent<rotate_>();
  rise.obj_status = rotate_::move_once;
  rise.y = 5;
  rise.move_once_ = true;  // cleared at start: it waits for the scene to set it again
  GameObject& wheel = f.scene().createObject("wheel");
  rotate_& turn = wheel.addComponent<rotate_>();
  turn.x = 30;

  f.frames(1);  // the first frame already turns them by 0.05 s
  seconds(1);
  // The game time run is 0.05 + 1 = 1.05 s, so 90 degrees a second gives 94.5, the pond's 11 gives
  // 11.55 and the wheel's 30 gives 31.5.
  EXPECT_NEAR(sign.transform().eulerAngles().y, 94.5f, 0.01f) << "a quarter turn a second";
  EXPECT_NEAR(pond.transform().eulerAngles().y, 11.55f, 0.01f);
  // The sails turn 100 degrees a second about their own x axis: after 1 s (plus a frame) they face down
  // a little past the vertical.
  EXPECT_NEAR(std::fabs(dot(sails.transform().up(), Vec3::up())), std::fabs(std::cos(105 * kDegToRad)), 0.05f);
  EXPECT_NEAR(wheel.transform().eulerAngles().x, 31.5f, 0.01f);
  EXPECT_EQ(bar.transform().position().y, 1) << "move_once waits for its gate";

  // The bob runs between 2 and 3, one up-and-down every 2 / 1.2 = 1.67 s of game time.
  float low = 10, high = -10;
  // Forty frames are 2 s, more than one full cycle, so both ends are passed. The height moves 0.06
  // a frame, so some sample comes well within the 0.1 allowed at either end.
  for (int i = 0; i < 40; ++i) {
    f.frames(1);
    const float y = buoy.transform().position().y;
    const float t = static_cast<float>(f.engine.time().time()) * 1.2f;
    // The triangle wave is rebuilt from total game time, not from the script's own start: at 1.1
    // s, t is 1.32 and the height is 2 + (1 - 0.32) = 2.68.
    EXPECT_NEAR(y, 2 + (1 - std::fabs(std::fmod(t, 2.f) - 1)), 1e-3f);
    low = std::min(low, y);
    high = std::max(high, y);
  }
  EXPECT_NEAR(low, 2, 0.1f);
  EXPECT_NEAR(high, 3, 0.1f);

  // Opens the gate only now; `y` is the height the bar eases to from 1, and five seconds bring it
  // within 0.05.
  rise.move_once_ = true;
  seconds(5);
  EXPECT_NEAR(bar.transform().position().y, 5, 0.05f) << "eases up to its height";

  // A paused game stands still.
  f.engine.time().timeScale = 0;
  // Frames still run with the scale at 0 but add no game time, so the pose must match exactly
  // rather than nearly.
  const Quat held = sign.transform().rotation();
  const float heldY = buoy.transform().position().y;
  seconds(1);
  EXPECT_EQ(sign.transform().rotation(), held);
  EXPECT_EQ(buoy.transform().position().y, heldY);
}

}  // namespace
}  // namespace offroad::testing
