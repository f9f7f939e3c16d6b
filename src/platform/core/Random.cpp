/*
 * Steps a 64-bit state by a fixed amount and scrambles it for each number; the other draws are
 * built on next().
 */
#include "platform/core/Random.h"

namespace offroad {

void Random::reseed(uint64_t seed) { state_ = seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull; }

uint64_t Random::next() {
  // splitmix64: small, fast and good enough for gameplay randomness.
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Keeps the top 24 bits, which a float holds exactly, so the largest result is 16777215/16777216,
// still below 1.
float Random::value() { return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24); }

float Random::range(float lo, float hi) { return lo + (hi - lo) * value(); }

int Random::rangeInt(int lo, int hi) {
  if (hi <= lo) return lo;
  return lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo));
}

}  // namespace offroad
