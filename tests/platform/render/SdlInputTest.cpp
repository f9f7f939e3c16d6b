// SDL events, filled by hand, through the translator into the engine's input as the game reads it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/SdlInput.h"

using namespace offroad;

namespace {

// Checks how SDL events become the game's touches, axes, keys and device tilt, with no window and
// no real hardware. The fixture fills an event by hand, passes it to SdlInput and starts a new
// input frame, after which touches, axes and key edges are read back from Input; tilt can be read
// without waiting for a frame. Virtual gamepads supply real instance ids for the hand-made pad
// events. The last two tests go through SDL itself: one drains its event queue, the other loads a
// mapping file from a temporary folder that is removed afterwards.
struct TempFolderForPads {
  TempFolderForPads() {
    // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string; `path`
    // is set only on success and otherwise stays empty.
    std::string pattern = std::filesystem::temp_directory_path().string() + "/offroad-pads-XXXXXX";
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~TempFolderForPads() {
    // The error_code overload keeps remove_all from throwing out of a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string path;
};

// Two gamepads plugged in through SDL's virtual joysticks (no hardware, no display needed), opened by the
// translator as a real plug-in would open them.
struct VirtualPads {
  explicit VirtualPads(SdlInput& sdl) : sdl(sdl) {
    // SDL drops joystick events while the application has no focused window unless this hint is
    // set, and these tests open no window.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ok = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // Without the subsystem both ids stay -1. The keyboard, mouse and touch tests can still run;
    // the gamepad tests assert `ok` first.
    if (!ok) return;
    first = plug();
    second = plug();
  }
  ~VirtualPads() {
    for (int index : devices) SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  // Attaches one virtual pad and has the translator open it directly, without waiting for SDL's
  // plug-in event. Two kinds of number are in play: opening a pad takes the device index, while
  // later axis, button and removal events name it by instance id, which is what this returns (-1
  // if attaching failed).
  int plug() {
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0) return -1;
    devices.push_back(index);
    sdl.gamepads().added(index);
    return SDL_JoystickGetDeviceInstanceID(index);
  }
  SdlInput& sdl;
  bool ok = false;
  int first = -1, second = -1;
  std::vector<int> devices;
};

// A 640 x 360 window whose drawable is twice as large (a high-density display), so every position check
// also covers the scaling from window to pixel coordinates.
class SdlInputTest : public ::testing::Test {
 protected:
  // Twice the window size in each direction, so window point (x, y) from the top left should be
  // read as pixel (2x, 2 * (360 - y)) from the bottom left.
  SdlInputTest() { sdl.setWindowSize(640, 360, 1280, 720); }

  void send(const SDL_Event& e) { sdl.handle(e); }
  // Events sent since the last call show up in touches, axes and key edges after this, so a test
  // sends first, then calls frame(), then checks.
  void frame() { input.beginFrame(); }

  // Only the scancode is filled in and the keycode stays zero, so the translator has to go by the
  // key's physical position, not by the keyboard layout.
  static SDL_Event keyEvent(SDL_Scancode k, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = k;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }
  // `which` names the mouse; SDL_TOUCH_MOUSEID there marks an event that SDL made up from a touch.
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
  // SDL gives finger positions as fractions of the window, 0 to 1 from the top left, unlike the
  // mouse's window pixels.
  static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  // A `pad` of -1 means the first virtual pad. `pads.first` is looked up at the time of the call,
  // so events built after a replug carry the new instance id.
  SDL_Event padAxis(Uint8 axis, Sint16 value, int pad = -1) const {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad < 0 ? pads.first : pad;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
  }
  SDL_Event padButton(Uint8 button, bool down, int pad = -1) const {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad < 0 ? pads.first : pad;
    e.cbutton.button = button;
    return e;
  }
  // `y` is passed on unchanged even when flipped; only the direction field tells the translator to
  // reverse it.
  static SDL_Event wheel(int y, bool flipped) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return e;
  }
  // Looks a touch up by its finger number, since its place in the list is not what the tests are
  // about; null when no current touch has that number.
  const Touch* touch(int fingerId) const {
    for (const Touch& t : input.touches())
      if (t.fingerId == fingerId) return &t;
    return nullptr;
  }

  // The declaration order matters: members are built top to bottom, `sdl` is given `input`, and
  // the constructor of `pads` already calls into `sdl`.
  Input input;
  SdlInput sdl{input};
  VirtualPads pads{sdl};
};

TEST_F(SdlInputTest, LeftMouseButtonIsFingerZeroWithPixelPositionsFromTheBottomLeft) {
  send(mouseMove(10, 10));  // moving without the button held touches nothing
  frame();
  EXPECT_EQ(input.touchCount(), 0);

  send(mouseButton(SDL_BUTTON_LEFT, true, 100, 60));
  frame();
  ASSERT_NE(touch(0), nullptr);
  EXPECT_EQ(touch(0)->phase, TouchPhase::Began);
  // x = 100 * 2 = 200 and y = (360 - 60) * 2 = 600.
  EXPECT_EQ(touch(0)->position, (Vec2{200, 600}));

  send(mouseMove(110, 50));
  frame();
  EXPECT_EQ(touch(0)->phase, TouchPhase::Moved);
  EXPECT_EQ(touch(0)->position, (Vec2{220, 620}));
  // The mouse went 10 right and 10 up in the window. SDL's y fell from 60 to 50, but the game's y
  // rises from 600 to 620, so both parts of the delta are positive.
  EXPECT_EQ(touch(0)->deltaPosition, (Vec2{20, 20}));

  // A frame with no new event: a button that is held but not moved turns from Moved to Stationary.
  frame();
  EXPECT_EQ(touch(0)->phase, TouchPhase::Stationary);

  send(mouseButton(SDL_BUTTON_LEFT, false, 110, 50));
  frame();
  EXPECT_EQ(touch(0)->phase, TouchPhase::Ended);
  // Ended is reported for exactly one frame; in the next the touch is gone.
  frame();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(SdlInputTest, MouseEventsMadeFromTouchesAreNotASecondFinger) {
  // The touch itself arrives as a finger event, so counting the mouse copy too would turn one
  // finger into two.
  send(mouseButton(SDL_BUTTON_LEFT, true, 100, 60, SDL_TOUCH_MOUSEID));
  send(mouseMove(120, 60, SDL_TOUCH_MOUSEID));
  frame();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(SdlInputTest, TouchesGetFingersFromOneUpAndFreedNumbersAreReused) {
  // SDL's finger ids are arbitrary numbers; the game sees small ones handed out from 1, as 0
  // belongs to the left mouse button.
  send(finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f));
  send(finger(SDL_FINGERDOWN, 9002, 0.25f, 0.5f));
  frame();
  ASSERT_NE(touch(1), nullptr);
  ASSERT_NE(touch(2), nullptr);
  // x = 0.5 * 1280 = 640 and y = (1 - 0.25) * 720 = 540.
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
  // The two are 9002, still finger 2, and 9003, now finger 1.
  EXPECT_EQ(input.touchCount(), 2);
}

// Each row: SDL keys held down (in order) and the axes the game then reads.
struct AxisCase {
  const char* what;
  std::vector<SDL_Scancode> held;
  float horizontal, vertical, jump, fire2;
};

TEST_F(SdlInputTest, KeysDriveTheAxes) {
  const std::vector<AxisCase> cases = {
      {"nothing held", {}, 0, 0, 0, 0},
      {"left arrow", {SDL_SCANCODE_LEFT}, -1, 0, 0, 0},
      {"d", {SDL_SCANCODE_D}, 1, 0, 0, 0},
      {"a and right arrow cancel", {SDL_SCANCODE_A, SDL_SCANCODE_RIGHT}, 0, 0, 0, 0},
      {"a and left arrow do not add up", {SDL_SCANCODE_A, SDL_SCANCODE_LEFT}, -1, 0, 0, 0},
      {"w", {SDL_SCANCODE_W}, 0, 1, 0, 0},
      {"down arrow", {SDL_SCANCODE_DOWN}, 0, -1, 0, 0},
      {"space is jump", {SDL_SCANCODE_SPACE}, 0, 0, 1, 0},
      {"left shift is fire2", {SDL_SCANCODE_LSHIFT}, 0, 0, 0, 1},
      {"right shift is nothing", {SDL_SCANCODE_RSHIFT}, 0, 0, 0, 0},
      {"up, d and space together", {SDL_SCANCODE_UP, SDL_SCANCODE_D, SDL_SCANCODE_SPACE}, 1, 1, 1, 0},
  };
  for (const AxisCase& c : cases) {
    SCOPED_TRACE(c.what);
    // All keys of a row go down before the single frame, so the axes show their combined effect.
    for (SDL_Scancode k : c.held) send(keyEvent(k, true));
    frame();
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), c.horizontal);
    EXPECT_FLOAT_EQ(input.getAxis("Vertical"), c.vertical);
    EXPECT_FLOAT_EQ(input.getAxis("Jump"), c.jump);
    EXPECT_FLOAT_EQ(input.getAxis("Fire2"), c.fire2);
    // Released again so that no key leaks into the next row.
    for (SDL_Scancode k : c.held) send(keyEvent(k, false));
    frame();
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0);
    EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 0);
  }
}

TEST_F(SdlInputTest, KeysGoDownOnceAndRepeatsAreIgnored) {
  // Two SDL keys map to Escape: the escape key itself and AC_BACK, the back key of Android
  // devices.
  const std::vector<std::pair<SDL_Scancode, KeyCode>> keys = {
      {SDL_SCANCODE_ESCAPE, KeyCode::Escape}, {SDL_SCANCODE_AC_BACK, KeyCode::Escape}, {SDL_SCANCODE_F5, KeyCode::F5},
      {SDL_SCANCODE_F12, KeyCode::F12},       {SDL_SCANCODE_I, KeyCode::I},            {SDL_SCANCODE_L, KeyCode::L},
      {SDL_SCANCODE_SPACE, KeyCode::Space},   {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
  };
  for (const auto& [sdlKey, key] : keys) {
    SCOPED_TRACE(keyName(key));
    send(keyEvent(sdlKey, true));
    frame();
    EXPECT_TRUE(input.getKeyDown(key));
    EXPECT_TRUE(input.getKey(key));
    // While a key is held SDL keeps sending key-down events with the repeat flag set. They must
    // not count as a new press, yet the key has to stay held.
    send(keyEvent(sdlKey, true, /*repeat=*/true));
    frame();
    EXPECT_FALSE(input.getKeyDown(key));
    EXPECT_TRUE(input.getKey(key));
    send(keyEvent(sdlKey, false));
    frame();
    EXPECT_TRUE(input.getKeyUp(key));
    EXPECT_FALSE(input.getKey(key));
  }
  send(keyEvent(SDL_SCANCODE_F7, true));  // the game has no such key
  frame();
  // The neighbouring keys are checked so that an unmapped F7 cannot pass as one of them.
  EXPECT_FALSE(input.getKeyDown(KeyCode::F6));
  EXPECT_FALSE(input.getKeyDown(KeyCode::F5));
}

TEST_F(SdlInputTest, GamepadSticksTriggersAndButtons) {
  struct Case {
    const char* what;
    std::function<void()> act;
    // The axis values expected once `act` has run and one frame has begun.
    float horizontal, vertical, jump;
  };
  ASSERT_TRUE(pads.ok) << SDL_GetError();
  // The stick's dead zone is the inner 0.15 of its travel; past it the rest of the travel maps onto 0..1:
  // half way is (0.5 - 0.15) / 0.85 = 0.4118, three tenths (0.3 - 0.15) / 0.85 = 0.1765.
  const std::vector<Case> cases = {
      {"stick inside the dead zone", [&] { send(padAxis(SDL_CONTROLLER_AXIS_LEFTX, 3000)); }, 0, 0, 0},
      {"stick half left", [&] { send(padAxis(SDL_CONTROLLER_AXIS_LEFTX, -16384)); }, -0.4118f, 0, 0},
      {"stick three tenths right", [&] { send(padAxis(SDL_CONTROLLER_AXIS_LEFTX, 9830)); }, 0.1765f, 0, 0},
      {"stick full right and the d key", [&] {
         // Stick and key each give 1 on their own; the expected 1 shows that they do not add up to
         // 2.
         send(padAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767));
         send(keyEvent(SDL_SCANCODE_D, true));
       }, 1, 0, 0},
      {"right trigger", [&] { send(padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767)); }, 0, 1, 0},
      {"right minus left trigger", [&] {
         // Full right trigger is 1 and 16384 / 32767 is about 0.5 on the left, which leaves 0.5 of
         // throttle.
         send(padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767));
         send(padAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 16384));
       }, 0, 0.5f, 0},
      {"left trigger alone brakes", [&] { send(padAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767)); }, 0, -1, 0},
      {"a is jump", [&] { send(padButton(SDL_CONTROLLER_BUTTON_A, true)); }, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The lambdas capture by reference and build their events only here, so each row addresses the
    // pad plugged in at the end of the previous one.
    c.act();
    frame();
    // The tolerance covers the four-digit expected values and the raw stick numbers, which only
    // approximate a half or three tenths.
    EXPECT_NEAR(input.getAxis("Horizontal"), c.horizontal, 1e-3f);
    EXPECT_NEAR(input.getAxis("Vertical"), c.vertical, 1e-3f);
    EXPECT_FLOAT_EQ(input.getAxis("Jump"), c.jump);
    // Unplugging the pad lets go of everything it held.
    SDL_Event gone{};
    gone.type = SDL_CONTROLLERDEVICEREMOVED;
    // In a removal event `which` is the instance id; only in a plug-in event is it a device index.
    gone.cdevice.which = pads.first;
    send(gone);
    // The replacement has a new instance id, so `first` has to be updated or the next row's events
    // would name the removed pad.
    pads.first = pads.plug();
    // The d key belongs to the keyboard, so unplugging the pad does not release it.
    send(keyEvent(SDL_SCANCODE_D, false));
    frame();
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0);
    EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 0);
    EXPECT_FLOAT_EQ(input.getAxis("Jump"), 0);
  }
}

TEST_F(SdlInputTest, GamepadBAndBackAreTheBackKey) {
  ASSERT_TRUE(pads.ok) << SDL_GetError();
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
  // One wheel notch is 0.1 on this axis, so two notches give 0.2.
  EXPECT_FLOAT_EQ(input.getAxis("Mouse ScrollWheel"), 0.2f);
  frame();
  EXPECT_FLOAT_EQ(input.getAxis("Mouse ScrollWheel"), 0);
  send(wheel(1, true));  // "natural" scrolling reports the other way round
  // Two events within one frame add up: 2 * 0.1, reversed by the flipped direction, is -0.2.
  send(wheel(1, true));
  frame();
  EXPECT_FLOAT_EQ(input.getAxis("Mouse ScrollWheel"), -0.2f);
}

TEST_F(SdlInputTest, RightMouseDragTiltsTheDevice) {
  // Rows: sideways drag in window pixels from where the button went down, and the tilt (degrees) it gives.
  const std::vector<std::pair<int, float>> drags = {{0, 0}, {180, 45}, {-180, -45}, {360, 90}, {2000, 90}};
  // The tilt is a quarter of a degree per window pixel: 180 pixels give 45 degrees. 2000 pixels
  // would give 500, but the tilt stops at 90.
  for (const auto& [dx, degrees] : drags) {
    SCOPED_TRACE(dx);
    send(mouseButton(SDL_BUTTON_RIGHT, true, 300, 100));
    // The pointer also moves 40 pixels down, which must not affect the tilt.
    send(mouseMove(300 + dx, 140));
    const float a = degrees * 3.14159265f / 180.f;
    // Acceleration is a unit gravity vector turned by the tilt: 0 degrees gives (0, -1), 45 gives
    // about (0.707, -0.707). No frame() comes before this, as the value changes while the event is
    // handled.
    EXPECT_NEAR(input.acceleration().x, std::sin(a), 1e-4f);
    EXPECT_NEAR(input.acceleration().y, -std::cos(a), 1e-4f);
    EXPECT_EQ(input.touchCount(), 0);
    send(mouseButton(SDL_BUTTON_RIGHT, false, 300 + dx, 140));
    // Releasing the button puts the device upright at once, whatever the drag was.
    EXPECT_EQ(input.acceleration(), (Vec3{0, -1, 0}));
  }
  send(mouseMove(500, 100));  // moving with the button up tilts nothing
  EXPECT_EQ(input.acceleration(), (Vec3{0, -1, 0}));
}

TEST_F(SdlInputTest, LosingFocusLetsGoOfEverything) {
  send(mouseButton(SDL_BUTTON_RIGHT, true, 0, 0));
  send(mouseMove(200, 0));
  send(keyEvent(SDL_SCANCODE_LEFT, true));
  send(keyEvent(SDL_SCANCODE_SPACE, true));
  send(mouseButton(SDL_BUTTON_LEFT, true, 10, 10));
  send(finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
  frame();
  // Confirms that there is something to let go of: 200 pixels are 50 degrees, and sin 50 is about
  // 0.77.
  ASSERT_GT(input.acceleration().x, 0.5f);
  // The left mouse button is finger 0 and the SDL finger is finger 1.
  ASSERT_EQ(input.touchCount(), 2);

  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  send(lost);
  frame();
  EXPECT_FALSE(input.getKey(KeyCode::LeftArrow));
  EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0);
  EXPECT_FLOAT_EQ(input.getAxis("Jump"), 0);
  // Canceled, not Ended, so the game can tell an interrupted touch from a finger that was lifted.
  EXPECT_EQ(touch(0)->phase, TouchPhase::Canceled);
  EXPECT_EQ(touch(1)->phase, TouchPhase::Canceled);
  EXPECT_EQ(input.acceleration(), (Vec3{0, -1, 0}));

  // Back in focus, the same keys and buttons work from scratch.
  send(keyEvent(SDL_SCANCODE_LEFT, true));
  send(mouseButton(SDL_BUTTON_LEFT, true, 10, 10));
  frame();
  // The first frame reports the new press as Began; only the second can show Stationary.
  frame();
  EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), -1);
  ASSERT_NE(touch(0), nullptr);
  EXPECT_EQ(touch(0)->phase, TouchPhase::Stationary);
}

}  // namespace

namespace {

// Two pads through SDL's own event queue: the one used last drives, and pulling one out leaves the other.
TEST(SdlGamepadsTest, TheLastPadUsedDrivesAndUnpluggingOneKeepsTheOther) {
  Input input;
  SdlInput sdl(input);
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  // One turn of the game loop: SDL reads the virtual pads' state and queues the changes as events,
  // the translator handles them all, and then the new frame makes them readable.
  auto pump = [&] {
    SDL_GameControllerUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) sdl.handle(e);
    input.beginFrame();
  };
  // Unlike VirtualPads, nothing here tells the translator about the pads; it has to learn of them
  // from SDL's queue.
  const int first = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  const int second = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                               SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(second, 0) << SDL_GetError();
  pump();  // the plug-in events open both
  ASSERT_EQ(sdl.gamepads().count(), 2u);
  // SDL finds a joystick by instance id only once it is open, so this has to follow the first
  // pump().
  SDL_Joystick* a = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(first));
  SDL_Joystick* b = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(second));
  ASSERT_TRUE(a && b);

  SDL_JoystickSetVirtualAxis(a, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  pump();
  EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 1);
  // The second pad's hand brake takes over: the first pad's throttle is let go.
  SDL_JoystickSetVirtualButton(b, SDL_CONTROLLER_BUTTON_A, 1);
  pump();
  EXPECT_FLOAT_EQ(input.getAxis("Jump"), 1);
  EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 0);
  // Pulling out the pad that drives lets go of what it held; the other still drives.
  const int secondId = SDL_JoystickInstanceID(b);
  SDL_JoystickDetachVirtual(second);
  pump();
  EXPECT_EQ(sdl.gamepads().count(), 1u);
  EXPECT_FLOAT_EQ(input.getAxis("Jump"), 0);
  EXPECT_NE(sdl.gamepads().active(), secondId);
  SDL_JoystickSetVirtualButton(a, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 1);
  pump();
  // The surviving pad's right shoulder button arrives as the E key, which proves that its events
  // still get through.
  EXPECT_TRUE(input.getKeyDown(KeyCode::E));
  SDL_JoystickDetachVirtual(first);
  pump();
  EXPECT_EQ(sdl.gamepads().count(), 0u);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

TEST(SdlGamepadsTest, AMappingLineSDLRejectsIsReportedAndSkipped) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  TempFolderForPads folder;
  const std::string path = folder.path + "/gamecontrollerdb.txt";
  std::ofstream(path) << "# my pads\n\nnot a mapping at all\n"
                         "03000000aaaa0000bbbb000000000000,Test Pad,a:b0,b:b1,x:b2,y:b3,leftx:a0,lefty:a1,platform:Linux,\n";
  Log log;
  // The result counts accepted mappings: the bad line neither counts nor stops the valid one after
  // it.
  EXPECT_EQ(SdlGamepads::addMappingsFile(path, log), 1);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text.rfind("input: " + path + ":3: gamepad mapping skipped (", 0), 0u) << log.lines()[0].text;
  // A file that does not exist simply adds no mappings.
  EXPECT_EQ(SdlGamepads::addMappingsFile(folder.path + "/missing.txt", log), 0);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
