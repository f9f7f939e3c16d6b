#pragma once
// The driving tune of the levels: sixteen bars in A minor at 124 beats a minute over Am F C G | Am F G E,
// played twice: drums on every beat, a pulsing bass, a soft chord pad and a plucked arpeggio, and the second
// time round a lead melody over them. Rendered as one seamless loop: notes that ring past the end carry on
// at the start.
#include <cstddef>
#include <vector>

namespace offroad {

class LevelMusic {
 public:
  static constexpr int kBeatsPerMinute = 124;
  static constexpr int kBars = 16;

  /// Length of the loop in samples at `sampleRate` Hz.
  static size_t sampleCount(int sampleRate);
  /// The whole loop, kBars × 4 beats long (about 31 s), unnormalized mono samples at `sampleRate` Hz.
  static std::vector<float> render(int sampleRate);
};

}  // namespace offroad
