#include "platform/render/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/math/MathUtil.h"

namespace offroad {
namespace {

float stick(int16_t raw) {
  const float v = std::clamp(static_cast<float>(raw) / 32767.f, -1.f, 1.f);
  const float mag = std::fabs(v);
  if (mag < SdlInput::kStickDeadZone) return 0;
  return std::copysign((mag - SdlInput::kStickDeadZone) / (1 - SdlInput::kStickDeadZone), v);
}

float trigger(int16_t raw) { return std::clamp(static_cast<float>(raw) / 32767.f, 0.f, 1.f); }

}  // namespace

std::optional<KeyCode> SdlInput::keyFor(int32_t sdlKey) {
  switch (sdlKey) {
    case SDLK_ESCAPE: case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_F1: return KeyCode::F1;
    case SDLK_F2: return KeyCode::F2;
    case SDLK_F3: return KeyCode::F3;
    case SDLK_F4: return KeyCode::F4;
    case SDLK_F5: return KeyCode::F5;
    case SDLK_F6: return KeyCode::F6;
    case SDLK_F12: return KeyCode::F12;
    case SDLK_i: return KeyCode::I;
    case SDLK_l: return KeyCode::L;
    case SDLK_w: return KeyCode::W;
    case SDLK_a: return KeyCode::A;
    case SDLK_s: return KeyCode::S;
    case SDLK_d: return KeyCode::D;
    case SDLK_e: return KeyCode::E;
    case SDLK_q: return KeyCode::Q;
    case SDLK_r: return KeyCode::R;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    default: return std::nullopt;
  }
}

void SdlInput::setWindowSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
  windowW_ = std::max(windowWidth, 1);
  windowH_ = std::max(windowHeight, 1);
  pixelW_ = std::max(pixelWidth, 1);
  pixelH_ = std::max(pixelHeight, 1);
}

Vec2 SdlInput::mousePixels(int x, int y) const {
  const float sx = static_cast<float>(pixelW_) / windowW_, sy = static_cast<float>(pixelH_) / windowH_;
  return {x * sx, (windowH_ - y) * sy};
}

void SdlInput::setAxis(const char* name, float value, float& last) {
  if (value == last) return;
  last = value;
  input_.setAxis(name, value);
}

void SdlInput::updateAxes() {
  const float keysH = float(right_ || keyD_) - float(left_ || keyA_);
  const float keysV = float(up_ || keyW_) - float(down_ || keyS_);
  setAxis("Horizontal", std::clamp(keysH + stickX_, -1.f, 1.f), lastH_);
  setAxis("Vertical", std::clamp(keysV + rightTrigger_ - leftTrigger_, -1.f, 1.f), lastV_);
  setAxis("Jump", space_ || padA_ ? 1.f : 0.f, lastJump_);
  setAxis("Fire2", shift_ || padX_ ? 1.f : 0.f, lastFire2_);
}

void SdlInput::key(KeyCode k, bool down) {
  switch (k) {
    case KeyCode::LeftArrow: left_ = down; break;
    case KeyCode::RightArrow: right_ = down; break;
    case KeyCode::UpArrow: up_ = down; break;
    case KeyCode::DownArrow: down_ = down; break;
    case KeyCode::A: keyA_ = down; break;
    case KeyCode::D: keyD_ = down; break;
    case KeyCode::W: keyW_ = down; break;
    case KeyCode::S: keyS_ = down; break;
    case KeyCode::Space: space_ = down; break;
    case KeyCode::LeftShift: shift_ = down; break;
    default: break;
  }
  input_.keyEvent(k, down);
  updateAxes();
}

void SdlInput::releaseAll() {
  input_.releaseAll();
  left_ = right_ = up_ = down_ = keyA_ = keyD_ = keyW_ = keyS_ = space_ = shift_ = false;
  stickX_ = leftTrigger_ = rightTrigger_ = 0;
  padA_ = padX_ = false;
  mouseFinger_ = tilting_ = false;
  touchFingers_.clear();
  // releaseAll() zeroed every axis in the engine's input; our record follows.
  lastH_ = lastV_ = lastJump_ = lastFire2_ = 0;
  input_.setAcceleration({0, -1, 0});
}

bool SdlInput::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) return true;  // held keys do not go down again
      if (const auto k = keyFor(e.key.keysym.sym)) key(*k, e.type == SDL_KEYDOWN);
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;  // the touch itself is handled as a finger
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (e.button.button == SDL_BUTTON_LEFT) {
        const Vec2 p = mousePixels(e.button.x, e.button.y);
        if (down && !mouseFinger_) input_.touchBegan(0, p);
        else if (!down && mouseFinger_) input_.touchEnded(0, p);
        mouseFinger_ = down;
      } else if (e.button.button == SDL_BUTTON_RIGHT) {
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
        const float degrees = std::clamp((e.motion.x - tiltAnchorX_) / kTiltPixelsPerDegree, -90.f, 90.f);
        const float a = degrees * kDegToRad;
        input_.setAcceleration({std::sin(a), -std::cos(a), 0});
      }
      return true;
    }
    case SDL_MOUSEWHEEL: {
      const float notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -float(e.wheel.y) : float(e.wheel.y);
      input_.addScroll(notches * kScrollPerNotch);
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const Vec2 p{e.tfinger.x * pixelW_, (1 - e.tfinger.y) * pixelH_};
      const int64_t sdlId = e.tfinger.fingerId;
      auto it = touchFingers_.find(sdlId);
      if (e.type == SDL_FINGERDOWN) {
        if (it != touchFingers_.end()) return true;
        // The smallest finger number not in use, from 1 (0 is the mouse).
        int id = 1;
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
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: stickX_ = stick(e.caxis.value); break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: leftTrigger_ = trigger(e.caxis.value); break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: rightTrigger_ = trigger(e.caxis.value); break;
        default: break;
      }
      updateAxes();
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_A: padA_ = down; break;
        case SDL_CONTROLLER_BUTTON_X: padX_ = down; break;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK: input_.keyEvent(KeyCode::Escape, down); break;
        default: break;
      }
      updateAxes();
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      stickX_ = leftTrigger_ = rightTrigger_ = 0;
      padA_ = padX_ = false;
      updateAxes();
      return true;
    }
    case SDL_WINDOWEVENT: {
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        releaseAll();
        return true;
      }
      return false;
    }
    default: return false;
  }
}

}  // namespace offroad
