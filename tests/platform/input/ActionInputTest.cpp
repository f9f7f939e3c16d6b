// Keys by their place and gamepad controls through the player's bindings, as the vehicle reads them.
#include "platform/input/ActionInput.h"

#include <gtest/gtest.h>

namespace offroad {
namespace {

// Holds an ActionInput that feeds an Input. Tests put raw key and pad events into actions, call
// frame(), then read axes and key codes from input, the side the game reads.
class ActionInputTest : public ::testing::Test {
 protected:
  void frame() { input.beginFrame(); }
  // Declared before actions, since members are built in this order and actions is constructed from
  // input.
  Input input;
  ActionInput actions{input};
};

TEST_F(ActionInputTest, ABindingChangesWhatTheVehicleReceives) {
  const PhysicalKey k = *physicalKeyFromName("K");
  InputBindings b = InputBindings::defaults();
  b.bindKey(DriveAction::Throttle, k);            // K alone is the throttle now: W and Up no longer are
  b.bindKey(DriveAction::HandBrake, keys::W);     // and W the hand brake
  b.bindKey(DriveAction::EngineStartStop, keys::Q);  // Q starts the engine, and no longer shifts down
  // Binding a key to one action does not take it from another, so Q has to be removed from
  // ShiftDown by hand, or it would still send its old code as well.
  b[DriveAction::ShiftDown].keys.clear();
  actions.setBindings(b);

  actions.key(k, true);
  frame();
  EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 1);
  // K is let go before Up and W go down, so a Vertical of 0 proves that neither of them still
  // drives the throttle.
  actions.key(k, false);
  actions.key(keys::Up, true);
  actions.key(keys::W, true);
  frame();
  EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 0);
  EXPECT_FLOAT_EQ(input.getAxis("Jump"), 1);
  EXPECT_TRUE(input.getKeyDown(KeyCode::UpArrow));  // the arrows still move the menus' focus
  actions.key(keys::Q, true);
  frame();
  EXPECT_TRUE(input.getKeyDown(KeyCode::I));
  EXPECT_FALSE(input.getKey(KeyCode::Q));
}

TEST_F(ActionInputTest, EveryDefaultActionReachesTheGame) {
  struct Case {
    PhysicalKey key;
    const char* axis;
    float value;
    // Empty where only the axis is checked, as a null axis marks an action that is read by its
    // code alone.
    std::optional<KeyCode> code;
  };
  const Case cases[] = {
      {keys::Left, "Horizontal", -1, KeyCode::LeftArrow}, {keys::D, "Horizontal", 1, {}},
      {keys::W, "Vertical", 1, {}},                       {keys::Down, "Vertical", -1, KeyCode::DownArrow},
      {keys::Space, "Jump", 1, KeyCode::Space},           {keys::LeftShift, "Fire2", 1, KeyCode::LeftShift},
      {keys::I, nullptr, 0, KeyCode::I},                  {keys::L, nullptr, 0, KeyCode::L},
      {keys::E, nullptr, 0, KeyCode::E},                  {keys::Q, nullptr, 0, KeyCode::Q},
      {keys::Escape, nullptr, 0, KeyCode::Escape},        {keys::F5, nullptr, 0, KeyCode::F5},
      {keys::KeypadEnter, nullptr, 0, KeyCode::Return},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(physicalKeyName(c.key));
    actions.key(c.key, true);
    frame();
    if (c.axis) EXPECT_FLOAT_EQ(input.getAxis(c.axis), c.value);
    if (c.code) EXPECT_TRUE(input.getKeyDown(*c.code));
    EXPECT_EQ(input.physicalKeyWentDown(), c.key);
    // Each key is released before the next case, or Left's -1 would still be held when D is
    // expected to give 1.
    actions.key(c.key, false);
    frame();
    if (c.axis) EXPECT_FLOAT_EQ(input.getAxis(c.axis), 0);
    if (c.code) EXPECT_FALSE(input.getKey(*c.code));
  }
}

TEST_F(ActionInputTest, GamepadControlsAndTheBackKeyFromTwoSources) {
  // A trigger moves one way, so both ends name the same control; the stick names its two halves,
  // and -1 is fully left.
  actions.padAxis(PadControl::RightTrigger, PadControl::RightTrigger, 0.5f);
  actions.padAxis(PadControl::LeftXNegative, PadControl::LeftXPositive, -1);
  actions.padButton(PadControl::RightShoulder, true);
  frame();
  EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 0.5f);
  EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), -1);
  EXPECT_TRUE(input.getKeyDown(KeyCode::E));
  EXPECT_TRUE(input.getKeyDown(KeyCode::LeftArrow));  // the stick also walks the menus
  EXPECT_EQ(input.padControlWentDown(), PadControl::RightShoulder);

  // Escape and Start both hold the back key; it goes up only when both are let go.
  actions.key(keys::Escape, true);
  actions.padButton(PadControl::Start, true);
  frame();
  EXPECT_TRUE(input.getKeyDown(KeyCode::Escape));
  actions.key(keys::Escape, false);
  frame();
  EXPECT_TRUE(input.getKey(KeyCode::Escape));
  // Lets go of Start, the last holder of the back key, and also zeroes the trigger and stick held
  // since the first frame.
  actions.releasePad();
  frame();
  EXPECT_FALSE(input.getKey(KeyCode::Escape));
  EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 0);
  EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0);
}

TEST(InputBindings, ConflictsAreListedOncePerPair) {
  InputBindings b = InputBindings::defaults();
  EXPECT_TRUE(b.conflicts().empty());
  // Space and pad A already work the hand brake by default, so each of these two bindings makes
  // one clash, and HandBrake comes first in both pairs.
  b.bindKey(DriveAction::Boost, keys::Space);
  b.bindPad(DriveAction::Pause, PadControl::A);
  const auto c = b.conflicts();
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[0].first, DriveAction::HandBrake);
  EXPECT_EQ(c[0].second, DriveAction::Boost);
  EXPECT_EQ(c[0].what, "Space");
  EXPECT_EQ(c[1].first, DriveAction::HandBrake);
  EXPECT_EQ(c[1].second, DriveAction::Pause);
  EXPECT_EQ(c[1].what, "A");
}

}  // namespace
}  // namespace offroad

namespace offroad {
namespace {

TEST(InputRumble, TheStrongestRequestOfAFrameIsPlayedOnce) {
  Input input;
  input.requestRumble(0.3f, 0.2f);
  input.requestRumble(0.8f, 0.3f);
  // Later and longer than the 0.8 request but weaker, so it must lend neither its strength nor its
  // second of length to the result.
  input.requestRumble(0.5f, 1);
  input.requestRumble(0, 1);  // nothing to feel
  const auto r = input.takeRumble();
  ASSERT_TRUE(r);
  EXPECT_FLOAT_EQ(r->strength, 0.8f);
  EXPECT_FLOAT_EQ(r->seconds, 0.3f);
  // Taking the rumble empties it, so one request cannot play twice.
  EXPECT_FALSE(input.takeRumble());
}

}  // namespace
}  // namespace offroad
