/*
 * Sorts SDL events by type and passes them on to two sinks: pointer, tilt and scroll input goes
 * straight to `input_`, while keys and pad controls go through `actions_`, which was built on the
 * same Input. Pad events first pass `acceptPadEvent`, which asks `pads_` who drives and lets go of
 * the old pad's controls when that changes. The window size has to be set before pointer positions
 * are right, since `handle` scales with the stored sizes. Flags and a finger map remember what is
 * held, so that each end matches a beginning, and `releaseAll` clears them together with both
 * sinks.
 */
#include "platform/render/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/math/MathUtil.h"

namespace offroad {
namespace {

// SDL's axes run from -32768 to 32767. Dividing by 32767 makes full positive exactly 1, and the
// clamp catches -32768, which would give about -1.00003.
float axisValue(int16_t raw) { return std::clamp(static_cast<float>(raw) / 32767.f, -1.f, 1.f); }

// Buttons outside this list give nullopt, and `handle` then swallows the event without touching
// the actions.
std::optional<PadControl> padButton(uint8_t b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return PadControl::A;
    case SDL_CONTROLLER_BUTTON_B: return PadControl::B;
    case SDL_CONTROLLER_BUTTON_X: return PadControl::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadControl::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return PadControl::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE: return PadControl::Guide;
    case SDL_CONTROLLER_BUTTON_START: return PadControl::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadControl::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadControl::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadControl::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadControl::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadControl::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadControl::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadControl::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadControl::DpadRight;
    default: return std::nullopt;
  }
}

}  // namespace

// Our key places are SDL's scancodes.
static_assert(SDL_SCANCODE_A == keys::A.scancode && SDL_SCANCODE_W == keys::W.scancode);
static_assert(SDL_SCANCODE_RETURN == keys::Return.scancode && SDL_SCANCODE_LEFT == keys::Left.scancode);
static_assert(SDL_SCANCODE_LSHIFT == keys::LeftShift.scancode && SDL_SCANCODE_F12 == keys::F12.scancode);

// Goes from place to layout key to name, so the answer follows the layout in use when it is
// called.
std::string SdlInput::layoutKeyName(PhysicalKey key) {
  const SDL_Keycode code = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(key.scancode));
  if (code == SDLK_UNKNOWN) return {};
  const char* name = SDL_GetKeyName(code);
  return name ? name : "";
}

// Each size is kept at 1 or more, so `mousePixels` never divides by zero, even for a window
// reported as 0 by 0.
void SdlInput::setWindowSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
  windowW_ = std::max(windowWidth, 1);
  windowH_ = std::max(windowHeight, 1);
  pixelW_ = std::max(pixelWidth, 1);
  pixelH_ = std::max(pixelHeight, 1);
}

// SDL counts y down from the top, the game up from the bottom. With a 1280x720 window and a
// 2560x1440 drawable, (320, 180) becomes (640, (720 - 180) * 2) = (640, 1080).
Vec2 SdlInput::mousePixels(int x, int y) const {
  const float sx = static_cast<float>(pixelW_) / windowW_, sy = static_cast<float>(pixelH_) / windowH_;
  return {x * sx, (windowH_ - y) * sy};
}

// `tiltAnchorX_` may stay as it is: the next press of the right button sets it before any motion
// reads it.
void SdlInput::releaseAll() {
  actions_.releaseAll();
  input_.releaseAll();
  mouseFinger_ = tilting_ = false;
  touchFingers_.clear();
  input_.setAcceleration({0, -1, 0});
}

void SdlInput::playRumble() {
  if (const auto r = input_.takeRumble()) pads_.rumble(r->strength, r->seconds);
}

// A non-driving pad's event counts only if it is a use and `pads_.used` reports a change of
// driver. The old pad's controls are released before the caller applies the new event; the other
// way round, the new press would be released at once.
bool SdlInput::acceptPadEvent(int instanceId, bool isUse) {
  if (pads_.isActive(instanceId)) return true;
  if (!isUse || !pads_.used(instanceId)) return false;
  actions_.releasePad();  // the pad that drove lets go of everything it held
  return true;
}

bool SdlInput::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) return true;  // held keys do not go down again
      // Android's back button has no place on a keyboard; it is the back key.
      const int scancode = e.key.keysym.scancode == SDL_SCANCODE_AC_BACK ? keys::Escape.scancode
                                                                          : static_cast<int>(e.key.keysym.scancode);
      actions_.key(PhysicalKey{scancode}, e.type == SDL_KEYDOWN);
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;  // the touch itself is handled as a finger
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (e.button.button == SDL_BUTTON_LEFT) {
        const Vec2 p = mousePixels(e.button.x, e.button.y);
        // `mouseFinger_` keeps began and ended in pairs: the button coming up after `releaseAll`
        // sends no second end.
        if (down && !mouseFinger_) input_.touchBegan(0, p);
        else if (!down && mouseFinger_) input_.touchEnded(0, p);
        mouseFinger_ = down;
      } else if (e.button.button == SDL_BUTTON_RIGHT) {
        // Press and release both level the device; a press also makes the current x the zero point
        // of the tilt.
        tilting_ = down;
        tiltAnchorX_ = e.button.x;
        input_.setAcceleration({0, -1, 0});
      }
      return true;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      if (mouseFinger_) input_.touchMoved(0, mousePixels(e.motion.x, e.motion.y));
      if (tilting_) {
        // Dragging 40 pixels to the right gives 10 degrees, so an acceleration of about (0.17,
        // -0.98, 0).
        const float degrees = std::clamp((e.motion.x - tiltAnchorX_) / kTiltPixelsPerDegree, -90.f, 90.f);
        const float a = degrees * kDegToRad;
        input_.setAcceleration({std::sin(a), -std::cos(a), 0});
      }
      return true;
    }
    case SDL_MOUSEWHEEL: {
      // A flipped wheel reports the opposite sign; negating it keeps up positive.
      const float notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -float(e.wheel.y) : float(e.wheel.y);
      input_.addScroll(notches * kScrollPerNotch);
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger positions as shares 0..1 of the window, so the drawable size alone turns
      // them into pixels. Only y needs flipping.
      const Vec2 p{e.tfinger.x * pixelW_, (1 - e.tfinger.y) * pixelH_};
      const int64_t sdlId = e.tfinger.fingerId;
      auto it = touchFingers_.find(sdlId);
      if (e.type == SDL_FINGERDOWN) {
        // A second down for a finger already held would give it a new number and leave the old
        // touch without an end.
        if (it != touchFingers_.end()) return true;
        // The smallest finger number not in use, from 1 (0 is the mouse).
        int id = 1;
        // With fingers 1 and 2 down and 1 lifted, the next touch gets 1 again. A motion or lift
        // whose id is not in the map, as after `releaseAll`, is ignored below.
        while (std::any_of(touchFingers_.begin(), touchFingers_.end(), [id](const auto& f) { return f.second == id; }))
          ++id;
        touchFingers_[sdlId] = id;
        input_.touchBegan(id, p);
      } else if (it != touchFingers_.end()) {
        if (e.type == SDL_FINGERMOTION) {
          input_.touchMoved(it->second, p);
        } else {
          input_.touchEnded(it->second, p);
          touchFingers_.erase(it);
        }
      }
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const float v = axisValue(e.caxis.value);
      // The threshold keeps a resting stick's jitter from taking over: another pad needs a raw
      // value of at least 8192 either way. The driving pad's small values all pass, so its sticks
      // can return to zero.
      if (!acceptPadEvent(e.caxis.which, std::fabs(v) > kPadUseThreshold)) return true;
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: actions_.padAxis(PadControl::LeftXNegative, PadControl::LeftXPositive, v); break;
        case SDL_CONTROLLER_AXIS_LEFTY: actions_.padAxis(PadControl::LeftYNegative, PadControl::LeftYPositive, v); break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
          actions_.padAxis(PadControl::RightXNegative, PadControl::RightXPositive, v);
          break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
          actions_.padAxis(PadControl::RightYNegative, PadControl::RightYPositive, v);
          break;
        // A trigger rests at 0 and moves one way only, so the same control stands for both
        // directions.
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: actions_.padAxis(PadControl::LeftTrigger, PadControl::LeftTrigger, v); break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
          actions_.padAxis(PadControl::RightTrigger, PadControl::RightTrigger, v);
          break;
        default: break;
      }
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      // Only a press can make a pad drive; a release from a waiting pad is dropped.
      if (!acceptPadEvent(e.cbutton.which, down)) return true;
      if (const auto b = padButton(e.cbutton.button)) actions_.padButton(*b, down);
      return true;
    }
    case SDL_CONTROLLERDEVICEADDED: {
      pads_.added(e.cdevice.which);
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      // Pulling out a waiting pad must not let go of what the driving one holds.
      if (pads_.removed(e.cdevice.which)) actions_.releasePad();
      return true;
    }
    case SDL_WINDOWEVENT: {
      // Releases that happen while another window has the focus may not arrive here, so whatever
      // is held is let go now.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        releaseAll();
        input_.windowFocusLost();
        return true;
      }
      return false;
    }
    default: return false;
  }
}

}  // namespace offroad
