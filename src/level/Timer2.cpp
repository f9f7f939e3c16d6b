/*
 * Runs the level clock as a repeating tick that either takes a second off and redraws the labels,
 * or fails the run. The tick that reaches zero still only shows 00:00; failure comes with the next
 * one.
 */
#include "level/Timer2.h"

#include <algorithm>
#include <cmath>

#include "level/UiController.h"
#include "platform/core/Registry.h"
#include "platform/ui/Text.h"
#include "state/SharedRunValues.h"

namespace offroad {

std::string Timer2::twoDigits(int value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  // Pads the digits before the sign is added, so -5 becomes "-05".
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

void Timer2::awake() {
  if (!runValues().timerInstance) runValues().timerInstance = Handle<Timer2>(this);
}

void Timer2::start() {
  CurrentTime = TotalTime;
  // A disabled timer still gets its CurrentTime but schedules no ticks.
  if (!enabled()) return;
  // With TotalTime 60 this shows 00:59 at once, 00:00 after 59 s, and the run fails at 60 s.
  GameTimer();
  invokeRepeating("GameTimer", 1, 1);
}

void Timer2::GameTimer() {
  if (isPaused) return;
  if (CurrentTime > 0) {
    CurrentTime -= 1;
    // A time limit with a fraction of a second left ends below zero: the labels show 00:00, not -01:59.
    const float left = std::max(0.f, CurrentTime);
    const float minutes = std::floor(left / 60);
    // For 125 s left, minutes is 2 and seconds is 125 - 120 = 5, shown as 02 and 05.
    const float seconds = std::floor(left - 60 * minutes);
    if (Text* t = minsText.get()) t->text = twoDigits(static_cast<int>(minutes));
    if (Text* t = secsText.get()) t->text = twoDigits(static_cast<int>(seconds));
  } else {
    UiController::failCurrentRun(RunEndCause::TimeUp);
  }
}

namespace {
const ClassRegistration<Timer2> kRegistration("Timer2", [](ClassBuilder<Timer2>& c) {
  c.method("GameTimer", &Timer2::GameTimer);
  c.field("TotalTime", &Timer2::TotalTime);
  c.field("CurrentTime", &Timer2::CurrentTime);
  c.field("isPaused", &Timer2::isPaused);
});
}  // namespace

}  // namespace offroad
