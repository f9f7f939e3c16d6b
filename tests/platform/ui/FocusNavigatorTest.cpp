// Holding a move key in a menu: the first press moves at once, then nothing until the repeat delay, then a
// move every repeat interval, the same from the keyboard, the D-pad and the stick; letting go stops it.
#include "platform/ui/FocusNavigator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/ActionInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiElement.h"
#include "support/SceneFixture.h"

using namespace offroad;
using offroad::testing::SceneFixture;

namespace {

// Six buttons down the middle of the screen, 80 reference pixels apart.
void buttonColumn(Scene& s) {
  for (int i = 0; i < 6; ++i) {
    GameObject& b = s.createObject("button" + std::to_string(i));
    b.addComponent<UiElement>().place({0.5f, 0}, {0, 40 + 80.f * static_cast<float>(i)}, {300, 60});
    b.addComponent<Image>();
    b.addComponent<Button>();
  }
}

int focusedIndex(Scene& s) {
  for (int i = 0; i < 6; ++i)
    if (s.find("button" + std::to_string(i), true)->getComponent<Button>()->isFocused()) return i;
  return -1;
}

TEST(FocusNavigator, AHeldMoveKeyRepeatsAfterADelay) {
  struct Source {
    const char* name;
    void (*hold)(ActionInput&, bool down);
  };
  const Source sources[] = {
      {"keyboard", [](ActionInput& a, bool down) { a.key(keys::Down, down); }},
      {"D-pad", [](ActionInput& a, bool down) { a.padButton(PadControl::DpadDown, down); }},
      {"stick", [](ActionInput& a, bool down) { a.padAxis(PadControl::LeftYNegative, PadControl::LeftYPositive, down ? 0.9f : 0); }},
  };
  static_assert(FocusNavigator::kRepeatDelay == 0.4f && FocusNavigator::kRepeatInterval == 0.1f);
  for (const Source& source : sources) {
    SCOPED_TRACE(source.name);
    SceneFixture f;  // frames of 1/60 s: the delay is 24 frames, the interval 6
    Scene& s = f.load("menu", buttonColumn);
    ActionInput actions(f.engine.input());
    f.frames(1);
    // The first move key only shows the focus, on the first button.
    source.hold(actions, true);
    f.frames(1);
    EXPECT_EQ(focusedIndex(s), 0);
    std::vector<int> movedAt;
    int last = 0;
    for (int frame = 1; frame <= 50; ++frame) {
      f.frames(1);
      if (focusedIndex(s) != last) movedAt.push_back(frame);
      last = focusedIndex(s);
    }
    // Held: moves 24 frames after going down, then every 6; the last button stops it.
    EXPECT_EQ(movedAt, (std::vector<int>{24, 30, 36, 42, 48}));
    EXPECT_EQ(focusedIndex(s), 5);

    // Let go and pressed again upwards: one move at once, none more before the delay.
    source.hold(actions, false);
    f.frames(3);
    actions.key(keys::Up, true);
    f.frames(1);
    EXPECT_EQ(focusedIndex(s), 4);
    f.frames(22);
    EXPECT_EQ(focusedIndex(s), 4);
    actions.key(keys::Up, false);
    f.frames(30);
    EXPECT_EQ(focusedIndex(s), 4);
  }
}

}  // namespace
