#pragma once
// The level's countdown: one second off per second of game time, shown as minutes and seconds on two
// labels; when the time is used up it fails the level through the level controller, and goes on failing it
// every second while the level keeps running. Checkpoints add time through the registered timer
// (`runValues().timerInstance`).
#include <string>

#include "platform/core/Handle.h"
#include "platform/core/Script.h"

namespace offroad {

class Text;

class Timer2 : public Script {
 public:
  /// The level's time, seconds (scene data); a checkpoint sets it to the new CurrentTime.
  float TotalTime = 0;
  /// Seconds left; set from TotalTime at start.
  float CurrentTime = 0;
  /// While true the ticks do nothing.
  bool isPaused = false;
  Handle<Text> minsText;
  Handle<Text> secsText;

  /// Registers this timer unless a live one is registered.
  void awake() override;
  /// CurrentTime = TotalTime; the first tick at once, then one every second of game time.
  void start() override;
  /// The tick.
  void GameTimer();

  /// A number through the format "{00:00}": at least two digits (7 -> "07", 125 -> "125").
  static std::string twoDigits(int value);
};

}  // namespace offroad
