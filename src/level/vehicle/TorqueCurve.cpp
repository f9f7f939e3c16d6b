/*
 * Looks up a torque factor by linear search and interpolation, and checks keys for use. The two
 * are separate: evaluate does not call problem.
 */
#include "level/vehicle/TorqueCurve.h"

#include <cmath>

namespace offroad {

float TorqueCurve::evaluate(float speed) const {
  if (keys_.empty()) return 0;
  if (speed <= keys_.front().speed) return keys_.front().factor;
  if (speed >= keys_.back().speed) return keys_.back().factor;
  // Finds the first key not below speed. With keys (0, 0.5), (30, 1), (90, 0.4), speed 60 stops at
  // the third and gives 1 - 0.6 * 30 / 60 = 0.7.
  for (size_t i = 1; i < keys_.size(); ++i) {
    const Key& b = keys_[i];
    if (speed > b.speed) continue;
    const Key& a = keys_[i - 1];
    const float span = b.speed - a.speed;
    if (span <= 0) return b.factor;
    return a.factor + (b.factor - a.factor) * (speed - a.speed) / span;
  }
  return keys_.back().factor;
}

std::string TorqueCurve::problem() const {
  if (keys_.empty()) return "has no keys";
  for (size_t i = 0; i < keys_.size(); ++i) {
    const Key& k = keys_[i];
    // Tested first because NaN makes the comparisons below false and would pass them.
    if (!std::isfinite(k.speed) || !std::isfinite(k.factor))
      return "key " + std::to_string(i) + " is not a finite number";
    if (k.speed < 0) return "key " + std::to_string(i) + " has a negative speed";
    if (i > 0 && k.speed <= keys_[i - 1].speed)
      return "key " + std::to_string(i) + " speed is not above the key before it";
  }
  return {};
}

}  // namespace offroad
