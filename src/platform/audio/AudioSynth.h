#pragma once
// Building blocks for the game's procedural sounds: oscillators, noise, filters, envelopes and loop seams.
// Everything works on mono float buffers (nominally -1..1) at a sample rate in Hz, and is deterministic:
// noise comes from an explicit seed.
//
// Loops that join without a click, three ways:
//  - tones whose frequencies complete a whole number of periods in the loop (loopFrequency, addLoopTone);
//  - filters run in "periodic" mode: the filter settles on one pass over the loop before the pass that is
//    kept, so a periodic input gives a periodic output;
//  - material that is not periodic is folded with crossfadeLoop, or mixed in with wrap-around (mix, addTone
//    with `wrap`), so what runs past the end continues at the start.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace offroad {

enum class Waveform { Sine, Square, Saw, Triangle };

/// Attack, decay, sustain, release. Times in seconds (>= 0), sustain level 0..1.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0.7f;
  float release = 0.1f;
  /// Level 0..1 at `t` seconds after the note began, for a note held `held` seconds (the release begins
  /// then, from wherever the level had reached).
  float level(float t, float held) const;
};

/// One note for addTone.
struct Tone {
  Waveform waveform = Waveform::Sine;
  /// Hz at the note's start.
  float frequency = 440;
  /// Hz reached at the end of the note, sliding exponentially; 0 keeps `frequency`.
  float endFrequency = 0;
  /// Peak amplitude (the envelope's 1).
  float amplitude = 0.5f;
  /// Seconds from the buffer's start.
  float start = 0;
  /// Seconds until the release; the note lasts held + envelope.release.
  float held = 0.2f;
  Envelope envelope;
  /// Frequency wobble: deviation in Hz at a rate in Hz.
  float vibratoDepth = 0;
  float vibratoRate = 0;
  /// Starting phase, in cycles (0..1).
  float phase = 0;
};

class AudioSynth {
 public:
  static constexpr int kSampleRate = 44100;

  /// Samples in `seconds` at `sampleRate`, rounded to the nearest whole sample.
  static size_t samplesFor(float seconds, int sampleRate = kSampleRate);
  /// sin(2 pi x cycles) and cos(2 pi x cycles), to within 1e-9: several times quicker than the library's, and
  /// the synthesis makes millions of them.
  static double sinCycles(double cycles);
  static double cosCycles(double cycles) { return sinCycles(cycles + 0.25); }
  /// Frequency of MIDI note `note` (69 = A4 = 440 Hz).
  static float noteFrequency(float note);

  /// One waveform value at `phase` cycles, for a phase advancing `phaseStep` cycles a sample; square and saw
  /// are band-limited (their jumps smoothed over one sample step), so high notes do not alias.
  static float oscillator(Waveform waveform, double phase, double phaseStep);

  /// The frequency nearest to `frequency` (at least one period) that completes a whole number of periods
  /// in `loopSamples` samples.
  static float loopFrequency(float frequency, size_t loopSamples, int sampleRate = kSampleRate);
  /// Adds a steady tone over the whole of `loop` that joins itself at the seam: frequency and vibrato
  /// rate are moved to loop frequencies. `phase` in cycles.
  static void addLoopTone(std::vector<float>& loop, Waveform waveform, float frequency, float amplitude,
                          float phase = 0, float vibratoDepth = 0, float vibratoRate = 0,
                          int sampleRate = kSampleRate);
  /// Adds a note. With `wrap`, sound past the buffer's end continues from its start (loops); without it,
  /// it is cut at the end.
  static void addTone(std::vector<float>& out, const Tone& tone, bool wrap = false,
                      int sampleRate = kSampleRate);

  /// Uniform white noise in -1..1.
  static std::vector<float> whiteNoise(size_t count, uint64_t seed);
  /// White noise band-limited to lowHz..highHz (two-pole slopes each side).
  static std::vector<float> noiseBand(size_t count, float lowHz, float highHz, uint64_t seed, bool periodic,
                                      int sampleRate = kSampleRate);

  // Filters, in place. `periodic` treats the buffer as one turn of a loop (see the top of this file).
  static void lowPass(std::vector<float>& samples, float cutoffHz, bool periodic,
                      int sampleRate = kSampleRate);
  static void highPass(std::vector<float>& samples, float cutoffHz, bool periodic,
                       int sampleRate = kSampleRate);
  /// Resonant band-pass with gain 1 at `centerHz`; `q` > 0 (higher is narrower).
  static void bandPass(std::vector<float>& samples, float centerHz, float q, bool periodic,
                       int sampleRate = kSampleRate);

  /// Multiplies the buffer by an envelope whose note begins at sample 0 and is held `held` seconds.
  static void applyEnvelope(std::vector<float>& samples, const Envelope& envelope, float held,
                            int sampleRate = kSampleRate);
  /// Adds `in` × gain into `out` from sample `at`; with `wrap`, what runs past the end continues at the
  /// start.
  static void mix(std::vector<float>& out, const std::vector<float>& in, size_t at, float gain, bool wrap);
  /// Scales the buffer so its largest magnitude is `peak` (a silent buffer stays silent).
  static void normalize(std::vector<float>& samples, float peak);

  /// Folds any material into a loop of material.size() − fadeSamples samples that joins without a click:
  /// the material's last `fadeSamples` samples are faded (equal power) into its first ones. `fadeSamples`
  /// must be below half the material's length.
  static std::vector<float> crossfadeLoop(const std::vector<float>& material, size_t fadeSamples);
};

}  // namespace offroad
