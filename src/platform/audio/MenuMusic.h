#pragma once
// The menu tune: eight bars in C major at 100 beats a minute over C G Am F | C G F G, with a pad, a bass
// line, a plucked melody (its second half answering the first) and light drums. Rendered as one seamless
// loop: notes that ring past the end carry on at the start.
#include <cstddef>
#include <vector>

namespace offroad {

class MenuMusic {
 public:
  static constexpr int kBeatsPerMinute = 100;
  static constexpr int kBars = 8;

  /// The whole loop, kBars × 4 beats long, unnormalized mono samples at `sampleRate` Hz.
  static std::vector<float> render(int sampleRate);
  /// The number of samples render gives.
  static size_t sampleCount(int sampleRate);
};

}  // namespace offroad
