#pragma once
// Reading a table of values sampled along a course (the curve's points, the road's heights) between its
// samples.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace offroad {

/// The value `distance` metres along: linear between the two samples around it, the first or last sample
/// outside them (distances clamp to 0 .. the last distance). `distances` start at 0 and increase, one per
/// entry of `values`; no samples give T{}.
template <class T>
T interpolateAlong(const std::vector<float>& distances, const std::vector<T>& values, float distance) {
  if (values.empty()) return T{};
  if (values.size() == 1) return values[0];
  distance = std::clamp(distance, 0.f, distances.back());
  const auto it = std::upper_bound(distances.begin(), distances.end(), distance);
  const size_t hi = std::clamp<size_t>(static_cast<size_t>(it - distances.begin()), 1, values.size() - 1);
  const size_t lo = hi - 1;
  const float span = distances[hi] - distances[lo];
  const float t = span > 0 ? (distance - distances[lo]) / span : 0;
  return values[lo] + (values[hi] - values[lo]) * t;
}

}  // namespace offroad
