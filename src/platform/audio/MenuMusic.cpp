#include "platform/audio/MenuMusic.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/audio/AudioSynth.h"
#include "platform/core/Random.h"

namespace offroad {

namespace {
struct Chord {
  int bass;                    // MIDI note of the root, second octave
  std::array<int, 3> voicing;  // MIDI notes of the pad, around middle C
};

// C G Am F | C G F G
constexpr std::array<Chord, MenuMusic::kBars> kChords = {{
    {36, {60, 64, 67}},
    {43, {59, 62, 67}},
    {45, {57, 60, 64}},
    {41, {57, 60, 65}},
    {36, {60, 64, 67}},
    {43, {59, 62, 67}},
    {41, {57, 60, 65}},
    {43, {59, 62, 67}},
}};

// C major pentatonic, G4..C6: the melody never strikes a note that clashes with the harmony.
constexpr std::array<int, 8> kScale = {67, 69, 72, 74, 76, 79, 81, 84};

// Eighth-note onsets per bar (1 = a note starts there).
constexpr std::array<std::array<int, 8>, 4> kRhythms = {{
    {1, 0, 1, 1, 0, 1, 1, 0},
    {1, 1, 0, 1, 1, 0, 1, 0},
    {1, 0, 0, 1, 1, 0, 1, 1},
    {1, 0, 1, 0, 1, 1, 0, 0},
}};

struct Note {
  int bar, slot, length, pitch;
};

bool inChord(int pitch, const Chord& chord) {
  return std::any_of(chord.voicing.begin(), chord.voicing.end(),
                     [pitch](int c) { return (pitch - c) % 12 == 0; });
}

// Bars 0..3 are invented; bars 4 and 5 repeat 0 and 1, bar 6 is new and bar 7 closes on the dominant so
// the loop leads back into its first bar.
std::vector<Note> compose() {
  Random random(0x3E1);
  std::vector<Note> notes;
  int index = 2;
  auto inventBar = [&](int bar, bool cadence) {
    const auto& rhythm = kRhythms[static_cast<size_t>(random.rangeInt(0, static_cast<int>(kRhythms.size())))];
    std::vector<int> onsets;
    for (int s = 0; s < 8; ++s)
      if (rhythm[static_cast<size_t>(s)]) onsets.push_back(s);
    for (size_t k = 0; k < onsets.size(); ++k) {
      const int slot = onsets[k];
      const int next = k + 1 < onsets.size() ? onsets[k + 1] : 8;
      index = std::clamp(index + random.rangeInt(-2, 3), 0, static_cast<int>(kScale.size()) - 1);
      // Strong beats land on a chord tone: step to the nearest one.
      if (slot % 4 == 0) {
        for (int d = 0; d < static_cast<int>(kScale.size()); ++d) {
          const int up = std::min(index + d, static_cast<int>(kScale.size()) - 1);
          const int down = std::max(index - d, 0);
          if (inChord(kScale[static_cast<size_t>(up)], kChords[static_cast<size_t>(bar)])) {
            index = up;
            break;
          }
          if (inChord(kScale[static_cast<size_t>(down)], kChords[static_cast<size_t>(bar)])) {
            index = down;
            break;
          }
        }
      }
      int pitch = kScale[static_cast<size_t>(index)];
      if (cadence && k + 1 == onsets.size()) pitch = 74;  // D over G: wants to resolve to the top's C
      notes.push_back({bar, slot, std::min(next - slot, 2), pitch});
    }
  };
  for (int bar = 0; bar < 4; ++bar) inventBar(bar, false);
  for (int bar = 4; bar < 6; ++bar)
    for (const Note& n : std::vector<Note>(notes))
      if (n.bar == bar - 4) notes.push_back({bar, n.slot, n.length, n.pitch});
  inventBar(6, false);
  inventBar(7, true);
  return notes;
}
}  // namespace

size_t MenuMusic::sampleCount(int sampleRate) {
  const float bar = 4 * (60.f / kBeatsPerMinute);
  return AudioSynth::samplesFor(kBars * bar, sampleRate);
}

std::vector<float> MenuMusic::render(int sampleRate) {
  const float beat = 60.f / kBeatsPerMinute;
  const float bar = 4 * beat;
  const float eighth = beat / 2;
  std::vector<float> out(AudioSynth::samplesFor(kBars * bar, sampleRate));

  for (int b = 0; b < kBars; ++b) {
    const Chord& chord = kChords[static_cast<size_t>(b)];
    const float at = b * bar;
    // Pad: two slightly detuned sines per chord note, swelling in over the bar.
    for (int note : chord.voicing) {
      const float f = AudioSynth::noteFrequency(static_cast<float>(note));
      const Envelope pad{0.25f, 0.3f, 0.8f, 0.5f};
      AudioSynth::addTone(out, {Waveform::Sine, f, 0, 0.06f, at, bar - 0.05f, pad, 0, 0, 0}, true,
                          sampleRate);
      AudioSynth::addTone(out, {Waveform::Sine, f * 1.0017f, 0, 0.05f, at, bar - 0.05f, pad, 0, 0, 0.25f},
                          true, sampleRate);
    }
    // Bass: root, root, fifth, octave.
    const Envelope pluck{0.005f, 0.15f, 0.6f, 0.08f};
    const struct { int slot, length, interval; } bassLine[4] = {{0, 3, 0}, {3, 1, 0}, {4, 2, 7}, {6, 2, 12}};
    for (const auto& n : bassLine) {
      const float f = AudioSynth::noteFrequency(static_cast<float>(chord.bass + n.interval));
      AudioSynth::addTone(
          out,
          {Waveform::Triangle, f, 0, 0.28f, at + n.slot * eighth, n.length * eighth - 0.03f, pluck, 0, 0, 0},
          true, sampleRate);
    }
    // Drums: kick on 1 and 3, snare on 2 and 4, closed hat on the off-beats.
    for (int q = 0; q < 4; ++q) {
      const float t = at + q * beat;
      if (q % 2 == 0) {
        AudioSynth::addTone(out,
                            {Waveform::Sine, 130, 45, 0.45f, t, 0.08f, {0.002f, 0.1f, 0, 0.05f}, 0, 0, 0},
                            true, sampleRate);
      } else {
        std::vector<float> snare =
            AudioSynth::noiseBand(AudioSynth::samplesFor(0.15f, sampleRate), 1000, 5000,
                                  0x54A4E + static_cast<uint64_t>(b * 4 + q), false, sampleRate);
        AudioSynth::applyEnvelope(snare, {0.001f, 0.08f, 0, 0.01f}, 0.1f, sampleRate);
        AudioSynth::mix(out, snare, AudioSynth::samplesFor(t, sampleRate), 0.22f, true);
        AudioSynth::addTone(out, {Waveform::Sine, 185, 0, 0.1f, t, 0.01f, {0.001f, 0.05f, 0, 0.02f}, 0, 0, 0},
                            true, sampleRate);
      }
      std::vector<float> hat = AudioSynth::whiteNoise(AudioSynth::samplesFor(0.04f, sampleRate),
                                                      0x4A7 + static_cast<uint64_t>(b * 4 + q));
      AudioSynth::highPass(hat, 7000, false, sampleRate);
      AudioSynth::applyEnvelope(hat, {0.001f, 0.025f, 0, 0.01f}, 0.03f, sampleRate);
      AudioSynth::mix(out, hat, AudioSynth::samplesFor(t + eighth, sampleRate), 0.12f, true);
    }
  }

  // Melody: a soft triangle pluck with a touch of vibrato.
  for (const Note& n : compose()) {
    const float f = AudioSynth::noteFrequency(static_cast<float>(n.pitch));
    const float start = n.bar * bar + n.slot * eighth;
    AudioSynth::addTone(out,
                        {Waveform::Triangle,
                         f,
                         0,
                         0.22f,
                         start,
                         n.length * eighth - 0.04f,
                         {0.008f, 0.18f, 0.45f, 0.12f},
                         f * 0.004f,
                         5,
                         0},
                        true, sampleRate);
  }
  AudioSynth::lowPass(out, 10000, true, sampleRate);
  return out;
}

}  // namespace offroad
