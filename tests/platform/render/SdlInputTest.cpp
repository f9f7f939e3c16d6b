// SDL events, filled by hand, through the translator into the engine's input as the game reads it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/render/SdlInput.h"

using namespace offroad;

namespace {

// A 640 x 360 window whose drawable is twice as large (a high-density display), so every position check
// also covers the scaling from window to pixel coordinates.
class SdlInputTest : public ::testing::Test {
 protected:
  SdlInputTest() { sdl.setWindowSize(640, 360, 1280, 720); }

  void send(const SDL_Event& e) { sdl.handle(e); }
  void frame() { input.beginFrame(); }

  static SDL_Event keyEvent(SDL_Keycode k, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }
  static SDL_Event mouseButton(Uint8 button, bool down, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
  }
  static SDL_Event mouseMove(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
  }
  static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event padAxis(Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
  }
  static SDL_Event padButton(Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = button;
    return e;
  }
  static SDL_Event wheel(int y, bool flipped) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return e;
  }
  const Touch* touch(int fingerId) const {
    for (const Touch& t : input.touches())
      if (t.fingerId == fingerId) return &t;
    return nullptr;
  }

  Input input;
  SdlInput sdl{input};
};

TEST_F(SdlInputTest, LeftMouseButtonIsFingerZeroWithPixelPositionsFromTheBottomLeft) {
  send(mouseMove(10, 10));  // moving without the button held touches nothing
  frame();
  EXPECT_EQ(input.touchCount(), 0);

  send(mouseButton(SDL_BUTTON_LEFT, true, 100, 60));
  frame();
  ASSERT_NE(touch(0), nullptr);
  EXPECT_EQ(touch(0)->phase, TouchPhase::Began);
  EXPECT_EQ(touch(0)->position, (Vec2{200, 600}));

  send(mouseMove(110, 50));
  frame();
  EXPECT_EQ(touch(0)->phase, TouchPhase::Moved);
  EXPECT_EQ(touch(0)->position, (Vec2{220, 620}));
  EXPECT_EQ(touch(0)->deltaPosition, (Vec2{20, 20}));

  frame();
  EXPECT_EQ(touch(0)->phase, TouchPhase::Stationary);

  send(mouseButton(SDL_BUTTON_LEFT, false, 110, 50));
  frame();
  EXPECT_EQ(touch(0)->phase, TouchPhase::Ended);
  frame();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(SdlInputTest, MouseEventsMadeFromTouchesAreNotASecondFinger) {
  send(mouseButton(SDL_BUTTON_LEFT, true, 100, 60, SDL_TOUCH_MOUSEID));
  send(mouseMove(120, 60, SDL_TOUCH_MOUSEID));
  frame();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(SdlInputTest, TouchesGetFingersFromOneUpAndFreedNumbersAreReused) {
  send(finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f));
  send(finger(SDL_FINGERDOWN, 9002, 0.25f, 0.5f));
  frame();
  ASSERT_NE(touch(1), nullptr);
  ASSERT_NE(touch(2), nullptr);
  EXPECT_EQ(touch(1)->position, (Vec2{640, 540}));
  EXPECT_EQ(touch(2)->position, (Vec2{320, 360}));

  send(finger(SDL_FINGERMOTION, 9002, 0.5f, 0.5f));
  send(finger(SDL_FINGERUP, 9001, 0.5f, 0.25f));
  frame();
  EXPECT_EQ(touch(1)->phase, TouchPhase::Ended);
  EXPECT_EQ(touch(2)->phase, TouchPhase::Moved);
  EXPECT_EQ(touch(2)->position, (Vec2{640, 360}));

  send(finger(SDL_FINGERDOWN, 9003, 0.1f, 0.1f));  // takes the number finger 1 left free
  frame();
  ASSERT_NE(touch(1), nullptr);
  EXPECT_EQ(touch(1)->phase, TouchPhase::Began);
  EXPECT_EQ(touch(2)->phase, TouchPhase::Stationary);

  send(finger(SDL_FINGERUP, 4242, 0.1f, 0.1f));  // a finger that never touched down is ignored
  frame();
  EXPECT_EQ(input.touchCount(), 2);
}

// Each row: SDL keys held down (in order) and the axes the game then reads.
struct AxisCase {
  const char* what;
  std::vector<SDL_Keycode> held;
  float horizontal, vertical, jump, fire2;
};

TEST_F(SdlInputTest, KeysDriveTheAxes) {
  const std::vector<AxisCase> cases = {
      {"nothing held", {}, 0, 0, 0, 0},
      {"left arrow", {SDLK_LEFT}, -1, 0, 0, 0},
      {"d", {SDLK_d}, 1, 0, 0, 0},
      {"a and right arrow cancel", {SDLK_a, SDLK_RIGHT}, 0, 0, 0, 0},
      {"a and left arrow do not add up", {SDLK_a, SDLK_LEFT}, -1, 0, 0, 0},
      {"w", {SDLK_w}, 0, 1, 0, 0},
      {"down arrow", {SDLK_DOWN}, 0, -1, 0, 0},
      {"space is jump", {SDLK_SPACE}, 0, 0, 1, 0},
      {"left shift is fire2", {SDLK_LSHIFT}, 0, 0, 0, 1},
      {"right shift is nothing", {SDLK_RSHIFT}, 0, 0, 0, 0},
      {"up, d and space together", {SDLK_UP, SDLK_d, SDLK_SPACE}, 1, 1, 1, 0},
  };
  for (const AxisCase& c : cases) {
    SCOPED_TRACE(c.what);
    for (SDL_Keycode k : c.held) send(keyEvent(k, true));
    frame();
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), c.horizontal);
    EXPECT_FLOAT_EQ(input.getAxis("Vertical"), c.vertical);
    EXPECT_FLOAT_EQ(input.getAxis("Jump"), c.jump);
    EXPECT_FLOAT_EQ(input.getAxis("Fire2"), c.fire2);
    for (SDL_Keycode k : c.held) send(keyEvent(k, false));
    frame();
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0);
    EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 0);
  }
}

TEST_F(SdlInputTest, KeysGoDownOnceAndRepeatsAreIgnored) {
  const std::vector<std::pair<SDL_Keycode, KeyCode>> keys = {
      {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_AC_BACK, KeyCode::Escape}, {SDLK_F5, KeyCode::F5},
      {SDLK_F12, KeyCode::F12},       {SDLK_i, KeyCode::I},            {SDLK_l, KeyCode::L},
      {SDLK_SPACE, KeyCode::Space},   {SDLK_LSHIFT, KeyCode::LeftShift},
  };
  for (const auto& [sdlKey, key] : keys) {
    SCOPED_TRACE(keyName(key));
    send(keyEvent(sdlKey, true));
    frame();
    EXPECT_TRUE(input.getKeyDown(key));
    EXPECT_TRUE(input.getKey(key));
    send(keyEvent(sdlKey, true, /*repeat=*/true));
    frame();
    EXPECT_FALSE(input.getKeyDown(key));
    EXPECT_TRUE(input.getKey(key));
    send(keyEvent(sdlKey, false));
    frame();
    EXPECT_TRUE(input.getKeyUp(key));
    EXPECT_FALSE(input.getKey(key));
  }
  send(keyEvent(SDLK_F7, true));  // the game has no such key
  frame();
  EXPECT_FALSE(input.getKeyDown(KeyCode::F6));
  EXPECT_FALSE(input.getKeyDown(KeyCode::F5));
}

TEST_F(SdlInputTest, GamepadSticksTriggersAndButtons) {
  struct Case {
    const char* what;
    std::function<void()> act;
    float horizontal, vertical, jump;
  };
  // The stick's dead zone is the inner 0.15 of its travel; past it the rest of the travel maps onto 0..1:
  // half way is (0.5 - 0.15) / 0.85 = 0.4118, three tenths (0.3 - 0.15) / 0.85 = 0.1765.
  const std::vector<Case> cases = {
      {"stick inside the dead zone", [&] { send(padAxis(SDL_CONTROLLER_AXIS_LEFTX, 3000)); }, 0, 0, 0},
      {"stick half left", [&] { send(padAxis(SDL_CONTROLLER_AXIS_LEFTX, -16384)); }, -0.4118f, 0, 0},
      {"stick three tenths right", [&] { send(padAxis(SDL_CONTROLLER_AXIS_LEFTX, 9830)); }, 0.1765f, 0, 0},
      {"stick full right and the d key", [&] {
         send(padAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767));
         send(keyEvent(SDLK_d, true));
       }, 1, 0, 0},
      {"right trigger", [&] { send(padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767)); }, 0, 1, 0},
      {"right minus left trigger", [&] {
         send(padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767));
         send(padAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 16384));
       }, 0, 0.5f, 0},
      {"left trigger alone brakes", [&] { send(padAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767)); }, 0, -1, 0},
      {"a is jump", [&] { send(padButton(SDL_CONTROLLER_BUTTON_A, true)); }, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    frame();
    EXPECT_NEAR(input.getAxis("Horizontal"), c.horizontal, 1e-3f);
    EXPECT_NEAR(input.getAxis("Vertical"), c.vertical, 1e-3f);
    EXPECT_FLOAT_EQ(input.getAxis("Jump"), c.jump);
    // Unplugging the pad lets go of everything it held.
    SDL_Event gone{};
    gone.type = SDL_CONTROLLERDEVICEREMOVED;
    send(gone);
    send(keyEvent(SDLK_d, false));
    frame();
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0);
    EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 0);
    EXPECT_FLOAT_EQ(input.getAxis("Jump"), 0);
  }
}

TEST_F(SdlInputTest, GamepadBAndBackAreTheBackKey) {
  for (Uint8 button : {Uint8(SDL_CONTROLLER_BUTTON_B), Uint8(SDL_CONTROLLER_BUTTON_BACK)}) {
    send(padButton(button, true));
    frame();
    EXPECT_TRUE(input.getKeyDown(KeyCode::Escape));
    send(padButton(button, false));
    frame();
    EXPECT_FALSE(input.getKey(KeyCode::Escape));
  }
}

TEST_F(SdlInputTest, MouseWheelScrollsForOneFrame) {
  send(wheel(2, false));
  frame();
  EXPECT_FLOAT_EQ(input.getAxis("Mouse ScrollWheel"), 0.2f);
  frame();
  EXPECT_FLOAT_EQ(input.getAxis("Mouse ScrollWheel"), 0);
  send(wheel(1, true));  // "natural" scrolling reports the other way round
  send(wheel(1, true));
  frame();
  EXPECT_FLOAT_EQ(input.getAxis("Mouse ScrollWheel"), -0.2f);
}

TEST_F(SdlInputTest, RightMouseDragTiltsTheDevice) {
  // Rows: sideways drag in window pixels from where the button went down, and the tilt (degrees) it gives.
  const std::vector<std::pair<int, float>> drags = {{0, 0}, {180, 45}, {-180, -45}, {360, 90}, {2000, 90}};
  for (const auto& [dx, degrees] : drags) {
    SCOPED_TRACE(dx);
    send(mouseButton(SDL_BUTTON_RIGHT, true, 300, 100));
    send(mouseMove(300 + dx, 140));
    const float a = degrees * 3.14159265f / 180.f;
    EXPECT_NEAR(input.acceleration().x, std::sin(a), 1e-4f);
    EXPECT_NEAR(input.acceleration().y, -std::cos(a), 1e-4f);
    EXPECT_EQ(input.touchCount(), 0);
    send(mouseButton(SDL_BUTTON_RIGHT, false, 300 + dx, 140));
    EXPECT_EQ(input.acceleration(), (Vec3{0, -1, 0}));
  }
  send(mouseMove(500, 100));  // moving with the button up tilts nothing
  EXPECT_EQ(input.acceleration(), (Vec3{0, -1, 0}));
}

TEST_F(SdlInputTest, LosingFocusLetsGoOfEverything) {
  send(mouseButton(SDL_BUTTON_RIGHT, true, 0, 0));
  send(mouseMove(200, 0));
  send(keyEvent(SDLK_LEFT, true));
  send(keyEvent(SDLK_SPACE, true));
  send(mouseButton(SDL_BUTTON_LEFT, true, 10, 10));
  send(finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
  frame();
  ASSERT_GT(input.acceleration().x, 0.5f);
  ASSERT_EQ(input.touchCount(), 2);

  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  send(lost);
  frame();
  EXPECT_FALSE(input.getKey(KeyCode::LeftArrow));
  EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0);
  EXPECT_FLOAT_EQ(input.getAxis("Jump"), 0);
  EXPECT_EQ(touch(0)->phase, TouchPhase::Canceled);
  EXPECT_EQ(touch(1)->phase, TouchPhase::Canceled);
  EXPECT_EQ(input.acceleration(), (Vec3{0, -1, 0}));

  // Back in focus, the same keys and buttons work from scratch.
  send(keyEvent(SDLK_LEFT, true));
  send(mouseButton(SDL_BUTTON_LEFT, true, 10, 10));
  frame();
  frame();
  EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), -1);
  ASSERT_NE(touch(0), nullptr);
  EXPECT_EQ(touch(0)->phase, TouchPhase::Stationary);
}

}  // namespace
