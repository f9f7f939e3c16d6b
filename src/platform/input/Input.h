#pragma once
// Input state as the game sees it in one frame: keys with went-down tests, named axes, touches with
// phases and finger ids, and device tilt. The window (or a scenario script) feeds events; they take effect
// at the next frame's input phase, so every script of a frame sees the same state.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/input/PadControl.h"
#include "platform/input/PhysicalKey.h"
#include "platform/math/Vector.h"

namespace offroad {

enum class KeyCode {
  Escape,  // the back key
  Space,
  LeftShift,
  Return,
  F5,
  F12,
  I,
  L,
  W, A, S, D,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  F1, F2, F3, F4, F6,
  Tab, E, Q, R,
};
/// Key names used by scenario scripts ("escape", "space", "f5", "i"...); nullopt for an unknown name.
std::optional<KeyCode> keyFromName(const std::string& name);
const char* keyName(KeyCode key);
/// Where a game key sits on a US keyboard (Escape, F5, the arrows, W...).
PhysicalKey usualPlace(KeyCode key);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen. Positions are pixels with the origin at the bottom left.
struct Touch {
  int fingerId = 0;
  Vec2 position;
  /// Movement since the previous frame, pixels.
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // What the game reads.
  bool getKey(KeyCode key) const { return held_.count(key) != 0; }
  /// True only in the frame in which the key went down.
  bool getKeyDown(KeyCode key) const { return wentDown_.count(key) != 0; }
  bool getKeyUp(KeyCode key) const { return wentUp_.count(key) != 0; }
  /// Named axis: "Horizontal", "Vertical" (-1..1), "Jump" and "Fire2" (0 or 1), "Mouse ScrollWheel".
  float getAxis(const std::string& name) const;
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& getTouch(int index) const { return touches_.at(index); }
  const std::vector<Touch>& touches() const { return touches_; }
  /// Device acceleration in g (x right, y up along the screen, z out of it); (0, -1, 0) held upright.
  Vec3 acceleration() const { return acceleration_; }

  // What the window, the scenario runner and tests feed. Applied at the next beginFrame().
  void keyEvent(KeyCode key, bool down);
  /// Sets an axis until it is set again (a stick or a scripted axis).
  void setAxis(const std::string& name, float value);
  /// Adds to the scroll wheel for the next frame only.
  void addScroll(float amount) { pendingScroll_ += amount; }
  void touchBegan(int fingerId, Vec2 position);
  void touchMoved(int fingerId, Vec2 position);
  void touchEnded(int fingerId, Vec2 position, bool canceled = false);
  void setAcceleration(const Vec3& g) { acceleration_ = g; }
  /// Drops everything held (the window lost focus).
  void releaseAll();
  /// A screen is waiting for the player to press a key to bind: the menu keys and the back key then move,
  /// press and close nothing (the focus navigator swallows them).
  void setKeyCapture(bool on) { keyCapture_ = on; }
  bool keyCapture() const { return keyCapture_; }
  /// The back key went down while a key was being chosen: the choice is cancelled (set by the navigator, which
  /// keeps the back key from every screen; true for this frame).
  void cancelKeyCapture() {
    keyCapture_ = false;
    captureCancelled_ = true;
  }
  bool keyCaptureCancelled() const { return captureCancelled_; }
  /// The key that went down in this frame, by place: the physical key when the window reported one, else the
  /// usual place of a game key that went down (scripted keys).
  std::optional<PhysicalKey> anyKeyWentDown() const;
  /// Takes a key's went-down out of this frame, so scripts that run later do not see it (a panel's back
  /// button that used the back key).
  void consumeKeyDown(KeyCode key) { wentDown_.erase(key); }

  /// The window lost the keyboard focus (the player switched to another program).
  void windowFocusLost() { pendingFocusLost_ = true; }
  /// True in the frame after the window lost the focus: a level pauses itself.
  bool focusLost() const { return focusLost_; }
  /// A key (by its place) or a gamepad control went down; the settings screen binds the next one.
  void physicalKeyDown(PhysicalKey key) { pendingPhysicalKey_ = key; }
  void padControlDown(PadControl control) { pendingPadControl_ = control; }

  /// The key (by place) or gamepad control that went down in this frame, if any (the last one).
  std::optional<PhysicalKey> physicalKeyWentDown() const { return physicalKey_; }
  std::optional<PadControl> padControlWentDown() const { return padControl_; }

  /// A rumble of the gamepad that drives: strength 0..1 for `seconds`. The window plays the strongest
  /// request of a frame; headless it is only kept (lastRumble) for tests.
  struct Rumble {
    float strength = 0;
    float seconds = 0;
  };
  void requestRumble(float strength, float seconds);
  /// Takes the strongest rumble asked for since the last call.
  std::optional<Rumble> takeRumble();
  std::optional<Rumble> lastRumble() const { return lastRumble_; }

  /// A script that reads the driving keys says so every frame (the player's vehicle); while it does, the
  /// menu keys only move the focus on a panel that covers the screen (pause, results), not on the driving HUD.
  void claimDrivingKeys() { drivingClaimed_ = true; }
  /// The driving keys were claimed in the previous frame.
  bool drivingKeysClaimed() const { return drivingClaimedLastFrame_; }

  /// Latches the events fed since the last frame into this frame's state.
  void beginFrame();

 private:
  struct FingerEvent {
    int fingerId;
    Vec2 position;
    enum { Begin, Move, End, Cancel } kind;
  };
  std::set<KeyCode> held_, wentDown_, wentUp_;
  std::vector<std::pair<KeyCode, bool>> pendingKeys_;
  std::map<std::string, float> axes_;
  float scroll_ = 0, pendingScroll_ = 0;
  std::vector<Touch> touches_;
  std::vector<FingerEvent> pendingFingers_;
  Vec3 acceleration_{0, -1, 0};
  std::optional<PhysicalKey> pendingPhysicalKey_, physicalKey_;
  std::optional<PadControl> pendingPadControl_, padControl_;
  std::optional<Rumble> rumble_, lastRumble_;
  bool drivingClaimed_ = false, drivingClaimedLastFrame_ = false;
  bool pendingFocusLost_ = false, focusLost_ = false;
  bool keyCapture_ = false;
  bool captureCancelled_ = false;
};

}  // namespace offroad
