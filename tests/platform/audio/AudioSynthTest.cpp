// The procedural sounds: loops that join without a click, one-shots that start and end quietly, building
// blocks that make the frequencies and bands they are asked for, and the same samples on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSynth.h"
#include "platform/audio/GameSounds.h"
#include "platform/audio/MenuMusic.h"

namespace offroad {
namespace {

constexpr int kRate = AudioSynth::kSampleRate;

std::vector<float> samplesOf(const AudioClip& clip) {
  std::vector<float> out(clip.sampleCount());
  for (size_t i = 0; i < out.size(); ++i) out[i] = clip.sample(i);
  return out;
}

// The step from a loop's last sample to its first, against the steps inside it: 99th percentile of |s[i+1] -
// s[i]|.
struct Seam {
  float step;
  float usual;
};

Seam seamOf(const std::vector<float>& s) {
  std::vector<float> steps;
  for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
  std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 99 / 100), steps.end());
  return {std::abs(s.front() - s.back()), steps[steps.size() * 99 / 100]};
}

double rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return std::sqrt(sum / static_cast<double>(s.size()));
}

int risingZeroCrossings(const std::vector<float>& s) {
  int n = 0;
  for (size_t i = 1; i < s.size(); ++i)
    if (s[i - 1] < 0 && s[i] >= 0) ++n;
  return n;
}

std::vector<float> sine(float hz, float seconds) {
  std::vector<float> s(AudioSynth::samplesFor(seconds));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<float>(std::sin(2 * 3.14159265358979 * hz * static_cast<double>(i) / kRate));
  return s;
}

TEST(AudioSynthTest, LoopsJoinWithoutAClick) {
  // Material that is not a loop by itself: a 441.3 Hz tone cut after 1 s and plain filtered noise.
  const std::vector<float> cutTone = sine(441.3f, 1.05f);
  std::vector<float> cutNoise = AudioSynth::whiteNoise(AudioSynth::samplesFor(1.05f), 7);
  AudioSynth::lowPass(cutNoise, 150, false, kRate);
  AudioSynth::lowPass(cutNoise, 150, false, kRate);
  std::vector<float> periodicNoise = AudioSynth::whiteNoise(AudioSynth::samplesFor(1), 7);
  AudioSynth::lowPass(periodicNoise, 800, true, kRate);
  std::vector<float> loopTone(AudioSynth::samplesFor(0.7f));
  AudioSynth::addLoopTone(loopTone, Waveform::Sine, 441.3f, 0.5f, 0.2f, 0, 0, kRate);
  std::vector<float> vibrato(AudioSynth::samplesFor(0.7f));
  AudioSynth::addLoopTone(vibrato, Waveform::Sine, 440, 0.5f, 0, 60, 4.7f, kRate);
  std::vector<float> wrappedNote(AudioSynth::samplesFor(1));
  AudioSynth::addTone(wrappedNote, {Waveform::Triangle, 300, 0, 0.5f, 0.8f, 0.3f, {}, 0, 0, 0}, true, kRate);

  struct Case {
    std::string what;
    std::vector<float> loop;
    bool seamless;  // false: rows that show the check catches a click
  };
  const size_t fade = AudioSynth::samplesFor(0.05f);
  const Case cases[] = {
      {"engine on", samplesOf(*GameSounds::engineOn()), true},
      {"engine off", samplesOf(*GameSounds::engineOff()), true},
      {"wind", samplesOf(*GameSounds::wind()), true},
      {"brake", samplesOf(*GameSounds::brake()), true},
      {"asphalt skid", samplesOf(*GameSounds::asphaltSkid()), true},
      {"grass skid", samplesOf(*GameSounds::grassSkid()), true},
      {"sand skid", samplesOf(*GameSounds::sandSkid()), true},
      {"menu music", samplesOf(*GameSounds::menuMusic()), true},
      {"loop tone at an odd frequency", loopTone, true},
      {"loop tone with vibrato at an odd rate", vibrato, true},
      {"noise through a periodic filter", periodicNoise, true},
      {"a note wrapped past the end", wrappedNote, true},
      {"cut tone, crossfaded", AudioSynth::crossfadeLoop(cutTone, fade), true},
      {"cut noise, crossfaded", AudioSynth::crossfadeLoop(cutNoise, fade), true},
      {"cut tone as it is", std::vector<float>(cutTone.begin(), cutTone.end() - static_cast<long>(fade)),
       false},
      {"cut noise as it is", std::vector<float>(cutNoise.begin(), cutNoise.end() - static_cast<long>(fade)),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Seam seam = seamOf(c.loop);
    ASSERT_GT(seam.usual, 0);
    if (c.seamless) {
      EXPECT_LT(seam.step, 1.5f * seam.usual) << "seam step " << seam.step << ", usual " << seam.usual;
    } else {
      EXPECT_GT(seam.step, 1.5f * seam.usual) << "seam step " << seam.step << ", usual " << seam.usual;
    }
  }
}

// Every ready-made sound is audible, within full scale, centred on zero, and the one-shots neither start
// nor stop with a click.
TEST(AudioSynthTest, GameSoundsAreCleanAndAudible) {
  struct Case {
    AudioClipRef clip;
    bool oneShot;
    double shortest, longest;  // seconds
  };
  std::vector<Case> cases = {
      {GameSounds::engineOn(), false, 0.5, 4},    {GameSounds::engineOff(), false, 0.5, 4},
      {GameSounds::wind(), false, 1, 8},          {GameSounds::brake(), false, 0.5, 4},
      {GameSounds::asphaltSkid(), false, 0.5, 4}, {GameSounds::grassSkid(), false, 0.5, 4},
      {GameSounds::sandSkid(), false, 0.5, 4},    {GameSounds::menuMusic(), false, 8, 40},
      {GameSounds::engineStart(), true, 0.8, 3},  {GameSounds::buttonClick(), true, 0.02, 0.2},
      {GameSounds::coin(), true, 0.2, 1},
  };
  for (const auto& c : GameSounds::gearShifts()) cases.push_back({c, true, 0.1, 0.6});
  for (const auto& c : GameSounds::crashes()) cases.push_back({c, true, 0.4, 2});
  ASSERT_EQ(GameSounds::gearShifts().size(), 2u);
  ASSERT_EQ(GameSounds::crashes().size(), 3u);

  for (const Case& c : cases) {
    ASSERT_TRUE(c.clip);
    SCOPED_TRACE(c.clip->name());
    EXPECT_EQ(c.clip->sampleRate(), kRate);
    EXPECT_GE(c.clip->length(), c.shortest);
    EXPECT_LE(c.clip->length(), c.longest);
    const std::vector<float>& s = c.clip->floatSamples();
    ASSERT_EQ(s.size(), c.clip->sampleCount());
    float peak = 0;
    double mean = 0;
    for (float v : s) {
      ASSERT_TRUE(std::isfinite(v));
      peak = std::max(peak, std::abs(v));
      mean += v;
    }
    mean /= static_cast<double>(s.size());
    EXPECT_LE(peak, 1.f);
    EXPECT_GE(peak, 0.5f);
    EXPECT_GT(rms(s), 0.02);
    EXPECT_LT(std::abs(mean), 0.02);
    if (c.oneShot) {
      EXPECT_LT(std::abs(s.front()), 0.02f);
      EXPECT_LT(std::abs(s.back()), 0.01f);
    }
  }
}

TEST(AudioSynthTest, OscillatorsAndFiltersMakeWhatTheyAreAskedFor) {
  // Tones: one rising zero crossing per period, over one second.
  for (Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Saw, Waveform::Triangle}) {
    SCOPED_TRACE(static_cast<int>(w));
    std::vector<float> s(kRate);
    AudioSynth::addTone(s, {w, 330, 0, 0.5f, 0, 2, {0, 0, 1, 0}, 0, 0, 0.37f}, false, kRate);
    EXPECT_NEAR(risingZeroCrossings(s), 330, 1);
  }
  // Filters: loudness of a sine through each, against the sine itself. Low- and high-pass cut at 500 Hz,
  // the band-pass is centred on 1 kHz with q 4.
  enum class Filter { Low, High, Band };
  struct Case {
    Filter filter;
    float hz;
    double lowest, highest;
  };
  const Case cases[] = {
      {Filter::Low, 50, 0.95, 1.0},    {Filter::Low, 8000, 0, 0.1},      {Filter::High, 30, 0, 0.1},
      {Filter::High, 8000, 0.95, 1.0}, {Filter::Band, 1000, 0.97, 1.03}, {Filter::Band, 4000, 0, 0.1},
      {Filter::Band, 250, 0, 0.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "filter " << static_cast<int>(c.filter) << ", " << c.hz << " Hz");
    std::vector<float> s = sine(AudioSynth::loopFrequency(c.hz, kRate, kRate), 1);
    const double before = rms(s);
    switch (c.filter) {
      case Filter::Low:
        AudioSynth::lowPass(s, 500, true, kRate);
        break;
      case Filter::High:
        AudioSynth::highPass(s, 500, true, kRate);
        break;
      case Filter::Band:
        AudioSynth::bandPass(s, 1000, 4, true, kRate);
        break;
    }
    const double ratio = rms(s) / before;
    EXPECT_GE(ratio, c.lowest);
    EXPECT_LE(ratio, c.highest);
  }
}

TEST(AudioSynthTest, EnvelopeRisesDecaysHoldsAndReleases) {
  const Envelope e{0.1f, 0.2f, 0.5f, 0.4f};
  struct Case {
    float t, held, level;
  };
  const Case cases[] = {
      {-0.1f, 1, 0},           // before the note
      {0.05f, 1, 0.5f},        // half way up the attack
      {0.1f, 1, 1},            // top of the attack
      {0.2f, 1, 0.75f},        // half way down the decay
      {0.6f, 1, 0.5f},         // sustained
      {1.2f, 1, 0.25f},        // half way through the release
      {1.5f, 1, 0},            // over
      {0.15f, 0.05f, 0.375f},  // released half way up the attack: falls from 0.5 ...
      {0.25f, 0.05f, 0.25f},   // ... is half way down 0.2 s later ...
      {0.46f, 0.05f, 0},       // ... and over after the release time
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "t " << c.t << " held " << c.held);
    EXPECT_NEAR(e.level(c.t, c.held), c.level, 1e-4f);
  }
}

TEST(AudioSynthTest, TheSameSeedMakesTheSameSound) {
  EXPECT_EQ(AudioSynth::noiseBand(4096, 100, 2000, 42, true, kRate),
            AudioSynth::noiseBand(4096, 100, 2000, 42, true, kRate));
  EXPECT_NE(AudioSynth::noiseBand(4096, 100, 2000, 42, true, kRate),
            AudioSynth::noiseBand(4096, 100, 2000, 43, true, kRate));
  EXPECT_NE(AudioSynth::whiteNoise(4096, 42), AudioSynth::whiteNoise(4096, 43));
  EXPECT_EQ(MenuMusic::render(kRate), MenuMusic::render(kRate));
  EXPECT_EQ(GameSounds::coin(), GameSounds::coin());  // made once, then shared
}

TEST(AudioSynthTest, NoiseIsTheSameOnEveryRun) {
  // Worked out by hand from the generator (splitmix64 from seed × 0x9E3779B97F4A7C15 + 0x632BE59BD9B4E019,
  // the top 24 bits as a fraction of 2^24, scaled to -1..1), then through the band's two one-pole low-passes
  // at 2 kHz and two high-passes at 100 Hz from rest. A generator seeded from the clock or the address
  // space would pass the in-run comparisons above and fail here.
  const std::vector<float> white = AudioSynth::whiteNoise(4, 42);
  const float whiteWant[] = {-0.2068023681640625f, 0.26179492473602295f, 0.244276762008667f, -0.6168688535690308f};
  const std::vector<float> band = AudioSynth::noiseBand(4, 100, 2000, 42, false, 44100);
  const float bandWant[] = {-0.012356813f, -0.0025935664f, 0.017583368f, -0.0094562275f};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(white[i], whiteWant[i]);
    EXPECT_NEAR(band[i], bandWant[i], 1e-7);
  }
  // The menu loop: 8 bars of 4 beats at 100 beats a minute, 19.2 s.
  EXPECT_EQ(MenuMusic::render(44100).size(), 846720u);
}

}  // namespace
}  // namespace offroad
