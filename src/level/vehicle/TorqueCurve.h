#pragma once
// One gear's torque factor as a function of the vehicle's speed figure: a piecewise-linear curve through
// keys sorted by speed. Before the first key and after the last one the curve holds the end value; an empty
// curve reads 0 everywhere (a gear without a curve gives no torque).
#include <string>
#include <vector>

namespace offroad {

class TorqueCurve {
 public:
  struct Key {
    /// Speed figure (three times metres per second), at least 0.
    float speed;
    /// Torque factor at that speed, usually 0..1.
    float factor;
  };

  TorqueCurve() = default;
  explicit TorqueCurve(std::vector<Key> keys) : keys_(std::move(keys)) {}

  /// The factor at `speed`, interpolated linearly between the neighbouring keys.
  float evaluate(float speed) const;
  const std::vector<Key>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }
  /// Empty when the keys are usable: at least one, finite, speeds not negative and strictly increasing.
  /// Otherwise a sentence saying what is wrong ("key 2 speed 30 is not above the key before it").
  std::string problem() const;

 private:
  std::vector<Key> keys_;
};

}  // namespace offroad
