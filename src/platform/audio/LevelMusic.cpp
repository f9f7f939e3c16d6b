#include "platform/audio/LevelMusic.h"

#include <array>
#include <cstdint>

#include "platform/audio/AudioSynth.h"

namespace offroad {

namespace {
struct Chord {
  int bass;                    // MIDI note of the root, second octave
  std::array<int, 3> voicing;  // MIDI notes of the pad, around middle C
};

// Am F C G | Am F G E: the E major chord at the end leads back to A minor.
constexpr std::array<Chord, 8> kChords = {{
    {45, {57, 60, 64}},
    {41, {57, 60, 65}},
    {48, {55, 60, 64}},
    {43, {55, 59, 62}},
    {45, {57, 60, 64}},
    {41, {57, 60, 65}},
    {43, {55, 59, 62}},
    {40, {56, 59, 64}},
}};

struct Note {
  int bar, slot, length, pitch;  // slot and length in eighths
};

// The lead of the second time round, one phrase per chord.
constexpr std::array<Note, 34> kLead = {{
    {0, 0, 2, 69}, {0, 2, 1, 72}, {0, 3, 1, 71}, {0, 4, 2, 69}, {0, 6, 2, 64},
    {1, 0, 2, 65}, {1, 2, 2, 69}, {1, 4, 4, 72},
    {2, 0, 1, 67}, {2, 1, 1, 72}, {2, 2, 2, 76}, {2, 4, 2, 74}, {2, 6, 2, 72},
    {3, 0, 3, 71}, {3, 3, 1, 67}, {3, 4, 4, 74},
    {4, 0, 2, 76}, {4, 2, 1, 74}, {4, 3, 1, 72}, {4, 4, 2, 69}, {4, 6, 2, 72},
    {5, 0, 2, 77}, {5, 2, 2, 76}, {5, 4, 2, 72}, {5, 6, 2, 69},
    {6, 0, 2, 71}, {6, 2, 2, 74}, {6, 4, 2, 79}, {6, 6, 2, 77},
    {7, 0, 3, 76}, {7, 3, 1, 71}, {7, 4, 2, 68}, {7, 6, 1, 71}, {7, 7, 1, 76},
}};

void addKick(std::vector<float>& out, float t, int sampleRate) {
  AudioSynth::addTone(out, {Waveform::Sine, 125, 42, 0.55f, t, 0.09f, {0.002f, 0.12f, 0, 0.05f}, 0, 0, 0}, true,
                      sampleRate);
}

void addSnare(std::vector<float>& out, float t, uint64_t seed, int sampleRate) {
  std::vector<float> snare =
      AudioSynth::noiseBand(AudioSynth::samplesFor(0.18f, sampleRate), 1200, 6000, seed, false, sampleRate);
  AudioSynth::applyEnvelope(snare, {0.001f, 0.1f, 0, 0.02f}, 0.12f, sampleRate);
  AudioSynth::mix(out, snare, AudioSynth::samplesFor(t, sampleRate), 0.26f, true);
  AudioSynth::addTone(out, {Waveform::Sine, 190, 150, 0.14f, t, 0.02f, {0.001f, 0.06f, 0, 0.03f}, 0, 0, 0}, true,
                      sampleRate);
}

void addHat(std::vector<float>& out, float t, float gain, float length, uint64_t seed, int sampleRate) {
  std::vector<float> hat = AudioSynth::whiteNoise(AudioSynth::samplesFor(length + 0.02f, sampleRate), seed);
  AudioSynth::highPass(hat, 7500, false, sampleRate);
  AudioSynth::applyEnvelope(hat, {0.001f, length, 0, 0.01f}, length, sampleRate);
  AudioSynth::mix(out, hat, AudioSynth::samplesFor(t, sampleRate), gain, true);
}
}  // namespace

size_t LevelMusic::sampleCount(int sampleRate) {
  const float bar = 4 * (60.f / kBeatsPerMinute);
  return AudioSynth::samplesFor(kBars * bar, sampleRate);
}

std::vector<float> LevelMusic::render(int sampleRate) {
  const float beat = 60.f / kBeatsPerMinute;
  const float bar = 4 * beat;
  const float eighth = beat / 2;
  const float sixteenth = beat / 4;
  // The backing is the same both times round: it is rendered once, as a loop of eight bars of its own (what
  // rings past its end carries on at its start, as it would into the second time round), and laid down twice.
  constexpr int kSection = 8;
  const size_t sectionLength = AudioSynth::samplesFor(kSection * bar, sampleRate);
  std::vector<float> backing(sectionLength), bass(sectionLength), pad(sectionLength);

  for (int b = 0; b < kSection; ++b) {
    const Chord& chord = kChords[static_cast<size_t>(b)];
    const float at = b * bar;
    // Pad: detuned saws, filtered soft below, swelling over the bar.
    for (int note : chord.voicing) {
      const float f = AudioSynth::noteFrequency(static_cast<float>(note));
      const Envelope swell{0.3f, 0.4f, 0.75f, 0.4f};
      AudioSynth::addTone(pad, {Waveform::Saw, f, 0, 0.05f, at, bar - 0.1f, swell, 0, 0, 0}, true, sampleRate);
      AudioSynth::addTone(pad, {Waveform::Saw, f * 1.003f, 0, 0.04f, at, bar - 0.1f, swell, 0, 0, 0.4f}, true,
                          sampleRate);
    }
    // Bass: eighths on the root, the last but one an octave up.
    const Envelope pulse{0.004f, 0.08f, 0.55f, 0.04f};
    for (int e = 0; e < 8; ++e) {
      const int note = chord.bass + (e == 6 ? 12 : 0);
      AudioSynth::addTone(bass,
                          {Waveform::Saw, AudioSynth::noteFrequency(static_cast<float>(note)), 0, 0.3f,
                           at + e * eighth, eighth * 0.7f, pulse, 0, 0, 0},
                          true, sampleRate);
    }
    // Arpeggio: the chord an octave up in sixteenths.
    const Envelope pluck{0.002f, 0.09f, 0.2f, 0.06f};
    const int order[4] = {0, 1, 2, 1};
    for (int k = 0; k < 16; ++k) {
      const int note = chord.voicing[static_cast<size_t>(order[k % 4])] + 12;
      AudioSynth::addTone(backing,
                          {Waveform::Square, AudioSynth::noteFrequency(static_cast<float>(note)), 0, 0.045f,
                           at + k * sixteenth, sixteenth * 0.5f, pluck, 0, 0, 0},
                          true, sampleRate);
    }
    // Drums: a kick on every beat, the snare on 2 and 4, hats on the off-beats and softly in between.
    for (int q = 0; q < 4; ++q) {
      const float t = at + q * beat;
      const uint64_t seed = static_cast<uint64_t>(b * 4 + q);
      addKick(backing, t, sampleRate);
      if (q % 2 == 1) addSnare(backing, t, 0x5A4E + seed, sampleRate);
      addHat(backing, t + eighth, 0.14f, 0.06f, 0x4A70 + seed, sampleRate);
      addHat(backing, t + sixteenth, 0.05f, 0.025f, 0x4B70 + seed, sampleRate);
      addHat(backing, t + 3 * sixteenth, 0.05f, 0.025f, 0x4C70 + seed, sampleRate);
    }
  }
  // A crash on the first beat.
  addHat(backing, 0, 0.16f, 0.9f, 0xC4A5, sampleRate);
  AudioSynth::lowPass(bass, 700, true, sampleRate);
  AudioSynth::lowPass(pad, 1800, true, sampleRate);
  AudioSynth::mix(backing, bass, 0, 1, true);
  AudioSynth::mix(backing, pad, 0, 1, true);

  std::vector<float> out(sampleCount(sampleRate));
  for (size_t at = 0; at < out.size(); at += sectionLength) AudioSynth::mix(out, backing, at, 1, true);

  // The lead: a bright saw with vibrato, the second time round, softened at the top.
  std::vector<float> lead(out.size());
  for (const Note& n : kLead) {
    const float f = AudioSynth::noteFrequency(static_cast<float>(n.pitch));
    AudioSynth::addTone(lead,
                        {Waveform::Saw, f, 0, 0.11f, (kSection + n.bar) * bar + n.slot * eighth,
                         n.length * eighth - 0.05f, {0.01f, 0.15f, 0.6f, 0.12f}, f * 0.005f, 5.5f, 0},
                        true, sampleRate);
  }
  AudioSynth::lowPass(lead, 5000, true, sampleRate);
  AudioSynth::mix(out, lead, 0, 1, true);
  return out;
}

}  // namespace offroad
