#pragma once
// A monkey at the controls: before every frame it may press a random button of the running scene, hold and
// let go of random keys, move the axes, drag fingers across the screen and tilt the device, all drawn from
// its own seeded random numbers, so a run repeats exactly.
#include <cstdint>
#include <map>
#include <vector>

#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/math/Vector.h"

namespace offroad {

class Engine;

class Monkey {
 public:
  explicit Monkey(uint64_t seed) : random_(seed) {}

  /// Feeds this frame's input; call before Engine::frame.
  void act(Engine& engine);
  /// Inputs fed so far (clicks, keys, axes, touches, tilts), for the soak's report.
  long actions() const { return actions_; }

 private:
  void clickSomeButton(Engine& engine);
  bool chance(float probability) { return random_.value() < probability; }

  Random random_;
  long actions_ = 0;
  /// Keys held down, with the frames left until they go up.
  std::map<KeyCode, int> heldKeys_;
  /// The button finger, waiting to lift at this point next frame.
  bool isButtonFingerDown_ = false;
  Vec2 buttonPoint_;
  /// Fingers dragging across the screen: id -> (position, frames left).
  struct Drag {
    Vec2 at;
    int framesLeft;
  };
  std::map<int, Drag> drags_;
};

}  // namespace offroad
