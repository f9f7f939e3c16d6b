/*
 * Generates and shapes buffers of float samples: tones, noise, filters, envelopes and loops. Tone
 * and mix functions add to a buffer, so sounds are layered by repeated calls; filters, envelopes
 * and normalize() rewrite it in place. Phases are counted in whole cycles, not radians. Seamless
 * loops come from three methods: tones with whole periods, writes that wrap past the end, and
 * filters warmed up on the loop itself.
 */
#include "platform/audio/AudioSynth.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/Random.h"

namespace offroad {

namespace {
constexpr double kTwoPi = 6.283185307179586;

// Correction that smooths a jump of height 2 at phase 0 over one sample step on either side.
double polyBlep(double t, double dt) {
  // Runs from -1 at the jump to 0 one step later; the other branch rises from 0 to 1 just before
  // the jump. Taken together they cancel a jump of height 2.
  if (t < dt) {
    const double x = t / dt;
    return x + x - x * x - 1;
  }
  if (t > 1 - dt) {
    const double x = (t - 1) / dt;
    return x * x + x + x + 1;
  }
  return 0;
}

// Runs `step` (sample in, sample out, keeps its own state) over the buffer; in periodic mode the buffer is
// first played through without keeping the output, for at least a second, so the state the kept pass
// starts with is the state the loop ends with.
template <class Step>
void runFilter(std::vector<float>& samples, bool periodic, int sampleRate, Step step) {
  if (samples.empty()) return;
  if (periodic) {
    // Rounded up to cover a second: a loop of 30000 samples at 44100 Hz gets (44100 + 29999) /
    // 30000 = 2 warm-up passes. The state lives in the caller's variables, captured by reference,
    // so it carries over into the kept pass.
    const size_t passes =
        std::max<size_t>(1, (static_cast<size_t>(sampleRate) + samples.size() - 1) / samples.size());
    for (size_t p = 0; p < passes; ++p)
      for (float s : samples) step(s);
  }
  for (float& s : samples) s = step(s);
}
// Envelope::level with its divisions done once: the same shape for a note held `held` seconds.
struct EnvelopeShape {
  EnvelopeShape(const Envelope& e, float heldSeconds)
      : attack(e.attack), decay(e.decay), sustain(e.sustain), held(heldSeconds), release(e.release),
        invAttack(e.attack > 0 ? 1 / e.attack : 0.f), invDecay(e.decay > 0 ? 1 / e.decay : 0.f),
        invRelease(e.release > 0 ? 1 / e.release : 0.f) {
    // Done in the body, once all the fields that sustained() reads are set.
    atRelease = sustained(held);
  }
  float sustained(float at) const {
    if (at < attack) return attack > 0 ? at * invAttack : 1.f;
    const float intoDecay = at - attack;
    // With attack 0.1, decay 0.2 and sustain 0.5, time 0.2 is halfway through the decay and gives
    // 0.75.
    if (intoDecay < decay) return 1 - (1 - sustain) * intoDecay * invDecay;
    return sustain;
  }
  float level(float t) const {
    if (t < 0) return 0;
    if (t < held) return sustained(t);
    const float intoRelease = t - held;
    if (intoRelease >= release) return 0;
    // The release starts from the level reached, not from sustain. A note let go halfway up its
    // attack fades from 0.5, so there is no jump.
    return atRelease * (1 - intoRelease * invRelease);
  }
  float attack, decay, sustain, held, release, invAttack, invDecay, invRelease, atRelease = 0;
};

}  // namespace

// Must give the same shape as EnvelopeShape, which addTone() uses to avoid the divisions; a change
// to one belongs in both.
float Envelope::level(float t, float held) const {
  auto sustained = [this](float at) {
    if (at < attack) return attack > 0 ? at / attack : 1.f;
    const float intoDecay = at - attack;
    if (intoDecay < decay) return 1 - (1 - sustain) * intoDecay / decay;
    return sustain;
  };
  if (t < 0) return 0;
  if (t < held) return sustained(t);
  const float intoRelease = t - held;
  if (intoRelease >= release) return 0;
  return sustained(held) * (1 - intoRelease / release);
}

double AudioSynth::sinCycles(double cycles) {
  // Into a quarter turn either side of zero, where sin is odd and its series short.
  // The whole turns off (by truncation: one instruction, where floor is a library call here).
  double x = cycles - static_cast<double>(static_cast<long long>(cycles));  // -1 .. 1
  if (x > 0.5) x -= 1;
  if (x < -0.5) x += 1;
  // Mirrors around the quarter turn, where sine is symmetric: 1.4 cycles becomes 0.4, then 0.1,
  // with the same sine. This keeps y within a quarter turn, where the terms below suffice.
  if (x > 0.25) x = 0.5 - x;
  if (x < -0.25) x = -0.5 - x;
  const double y = kTwoPi * x, y2 = y * y;
  return y * (1 + y2 * (-1.0 / 6 + y2 * (1.0 / 120 + y2 * (-1.0 / 5040 + y2 * (1.0 / 362880 +
         y2 * (-1.0 / 39916800 + y2 * (1.0 / 6227020800.0)))))));
}

size_t AudioSynth::samplesFor(float seconds, int sampleRate) {
  // Rounds to the nearest sample. Zero, negative and NaN lengths all fail the comparison and give
  // 0.
  return seconds > 0 ? static_cast<size_t>(std::lround(static_cast<double>(seconds) * sampleRate)) : 0;
}

float AudioSynth::noteFrequency(float note) {
  // Twelve notes to the octave, with note 69 at 440 Hz: note 81 gives 880 Hz.
  return 440.f * std::pow(2.f, (note - 69.f) / 12.f);
}

float AudioSynth::oscillator(Waveform waveform, double phase, double phaseStep) {
  const double t = phase - std::floor(phase);
  // The lower limit prevents a division by zero in polyBlep(); the upper one keeps its two
  // correction zones from overlapping. The sign of the step does not matter.
  const double dt = std::clamp(std::abs(phaseStep), 1e-9, 0.5);
  switch (waveform) {
    case Waveform::Sine:
      return static_cast<float>(sinCycles(t));
    case Waveform::Saw:
      // The saw falls from 1 to -1 at the wrap. The correction brings both sides to 0 there.
      return static_cast<float>(2 * t - 1 - polyBlep(t, dt));
    case Waveform::Square: {
      double v = t < 0.5 ? 1 : -1;
      // The square rises at phase 0 and falls at phase 0.5, so the second correction is shifted by
      // half a cycle and has the opposite sign.
      v += polyBlep(t, dt);
      v -= polyBlep(std::fmod(t + 0.5, 1.0), dt);
      return static_cast<float>(v);
    }
    case Waveform::Triangle:
      // Starts at its peak, 1, and reaches -1 at half a cycle. It has corners but no jumps, so it
      // takes no correction.
      return static_cast<float>(4 * std::abs(t - 0.5) - 1);
  }
  return 0;
}

float AudioSynth::loopFrequency(float frequency, size_t loopSamples, int sampleRate) {
  if (loopSamples == 0) return frequency;
  const double seconds = static_cast<double>(loopSamples) / sampleRate;
  // A whole number of periods makes the end meet the start. In a 0.5 s loop, 100.6 Hz is 50.3
  // periods, rounded to 50, which gives 100 Hz. At least one period is kept, so very low
  // frequencies are raised.
  const double periods = std::max(1.0, std::round(frequency * seconds));
  return static_cast<float>(periods / seconds);
}

void AudioSynth::addLoopTone(std::vector<float>& loop, Waveform waveform, float frequency, float amplitude,
                             float phase, float vibratoDepth, float vibratoRate, int sampleRate) {
  const size_t n = loop.size();
  const double f = loopFrequency(frequency, n, sampleRate);
  // The vibrato is fitted to the loop as well; a rate of zero or less switches it off, which also
  // avoids dividing by fv below.
  const double fv = vibratoRate > 0 ? loopFrequency(vibratoRate, n, sampleRate) : 0;
  const double depth = fv > 0 ? vibratoDepth : 0;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    // Phase of f + depth·sin(2π·fv·t), integrated: whole periods of both over the loop.
    double cycles = phase + f * t;
    double rate = f;
    if (depth != 0) {
      // This term is back at 0 whenever the vibrato completes a period, so it leaves no phase
      // offset at the loop's end.
      cycles += depth / (kTwoPi * fv) * (1 - cosCycles(fv * t));
      rate += depth * sinCycles(fv * t);
    }
    loop[i] += amplitude * oscillator(waveform, cycles, rate / sampleRate);
  }
}

void AudioSynth::addTone(std::vector<float>& out, const Tone& tone, bool wrap, int sampleRate) {
  const size_t n = out.size();
  if (n == 0 || tone.amplitude == 0) return;
  const float duration = tone.held + tone.envelope.release;
  const size_t count = samplesFor(duration, sampleRate);
  const size_t first = samplesFor(tone.start, sampleRate);
  // Exponential glide, equal musical steps in equal times: from 440 to 880 Hz it passes about 622
  // Hz halfway. Both frequencies must be positive for the logarithm; an endFrequency of zero or
  // less means no glide.
  const double glide =
      tone.endFrequency > 0 && duration > 0 ? std::log(tone.endFrequency / tone.frequency) / duration : 0;
  double cycles = tone.phase;
  if (tone.waveform == Waveform::Sine && glide == 0 && tone.vibratoDepth == 0) {
    // A steady sine: turned on by one fixed rotation a sample (kept on the unit circle now and then).
    const double step = kTwoPi * tone.frequency / sampleRate;
    const double turnCos = std::cos(step), turnSin = std::sin(step);
    double c = cosCycles(cycles), s = sinCycles(cycles);
    const EnvelopeShape envelope(tone.envelope, tone.held);
    const double perSample = 1.0 / sampleRate;
    for (size_t i = 0; i < count; ++i) {
      size_t at = first + i;
      if (at >= n) {
        if (!wrap) break;
        // A tail running past the end sounds at the loop's start, and a tone longer than the loop
        // overlaps itself.
        at %= n;
      }
      const float t = static_cast<float>(static_cast<double>(i) * perSample);
      out[at] += tone.amplitude * envelope.level(t) * static_cast<float>(s);
      // Held apart because the next line still needs the old cosine.
      const double nextC = c * turnCos - s * turnSin;
      s = s * turnCos + c * turnSin;
      c = nextC;
      // Every 1024 samples the pair is scaled back to length 1, so rounding errors cannot slowly
      // change the loudness.
      if ((i & 1023) == 1023) {
        const double norm = 1 / std::sqrt(c * c + s * s);
        c *= norm;
        s *= norm;
      }
    }
    return;
  }
  // exp(glide t), one sample at a time.
  double slide = 1;
  const double slideStep = std::exp(glide / sampleRate);
  const EnvelopeShape envelope(tone.envelope, tone.held);
  for (size_t i = 0; i < count; ++i) {
    size_t at = first + i;
    if (at >= n) {
      if (!wrap) break;
      at %= n;
    }
    const double t = static_cast<double>(i) / sampleRate;
    double f = glide != 0 ? tone.frequency * slide : tone.frequency;
    slide *= slideStep;
    if (tone.vibratoDepth != 0) f += tone.vibratoDepth * sinCycles(tone.vibratoRate * t);
    const double step = f / sampleRate;
    out[at] += tone.amplitude * envelope.level(static_cast<float>(t)) * oscillator(tone.waveform, cycles, step);
    // Phase is summed from the current frequency rather than computed as frequency times time,
    // which keeps the wave continuous while glide or vibrato changes the pitch.
    cycles += step;
  }
}

std::vector<float> AudioSynth::whiteNoise(size_t count, uint64_t seed) {
  Random random(seed);
  std::vector<float> out(count);
  for (float& s : out) s = random.range(-1, 1);
  return out;
}

std::vector<float> AudioSynth::noiseBand(size_t count, float lowHz, float highHz, uint64_t seed,
                                         bool periodic, int sampleRate) {
  std::vector<float> out = whiteNoise(count, seed);
  // Each one-pole filter runs twice for steeper edges. Every stage gets the periodic flag, as each
  // has its own state to settle.
  lowPass(out, highHz, periodic, sampleRate);
  lowPass(out, highHz, periodic, sampleRate);
  highPass(out, lowHz, periodic, sampleRate);
  highPass(out, lowHz, periodic, sampleRate);
  return out;
}

void AudioSynth::lowPass(std::vector<float>& samples, float cutoffHz, bool periodic, int sampleRate) {
  // The share of the distance to the input covered in each sample: about 0.133 for 1000 Hz at
  // 44100 Hz. A cutoff of 0 gives 0, hence silence.
  const double a = 1 - std::exp(-kTwoPi * cutoffHz / sampleRate);
  double y = 0;
  runFilter(samples, periodic, sampleRate, [&](float x) {
    y += a * (x - y);
    return static_cast<float>(y);
  });
}

void AudioSynth::highPass(std::vector<float>& samples, float cutoffHz, bool periodic, int sampleRate) {
  const double a = 1 - std::exp(-kTwoPi * cutoffHz / sampleRate);
  double low = 0;
  runFilter(samples, periodic, sampleRate, [&](float x) {
    low += a * (x - low);
    // What the low pass leaves over; with a cutoff of 0 the input passes unchanged.
    return static_cast<float>(x - low);
  });
}

void AudioSynth::bandPass(std::vector<float>& samples, float centerHz, float q, bool periodic,
                          int sampleRate) {
  assert(q > 0);
  // State-variable filter, trapezoidal form: stable at any centre below half the sample rate.
  const double g = std::tan(kTwoPi / 2 * std::min<double>(centerHz, 0.49 * sampleRate) / sampleRate);
  const double k = 1 / q;
  const double a1 = 1 / (1 + g * (g + k));
  const double a2 = g * a1;
  const double a3 = g * a2;
  double ic1 = 0, ic2 = 0;
  runFilter(samples, periodic, sampleRate, [&](float x) {
    // Both outputs are computed from the old state before either integrator is updated; the order
    // matters.
    const double v3 = x - ic2;
    const double v1 = a1 * ic1 + a2 * v3;
    const double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    // The band output peaks at q, so multiplying by 1 / q gives gain 1 at the centre whatever the
    // width.
    return static_cast<float>(k * v1);
  });
}

void AudioSynth::applyEnvelope(std::vector<float>& samples, const Envelope& envelope, float held,
                               int sampleRate) {
  // The note is taken to start at sample 0; samples after held plus release become zero.
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] *= envelope.level(static_cast<float>(static_cast<double>(i) / sampleRate), held);
}

void AudioSynth::mix(std::vector<float>& out, const std::vector<float>& in, size_t at, float gain,
                     bool wrap) {
  const size_t n = out.size();
  if (n == 0) return;
  for (size_t i = 0; i < in.size(); ++i) {
    size_t j = at + i;
    if (j >= n) {
      if (!wrap) break;
      // With 100 samples in out and at = 90, in[10] lands on out[0] when wrapping; otherwise the
      // rest is dropped.
      j %= n;
    }
    out[j] += gain * in[i];
  }
}

void AudioSynth::normalize(std::vector<float>& samples, float peak) {
  float largest = 0;
  for (float s : samples) largest = std::max(largest, std::abs(s));
  // Silence has no peak to scale to, and dividing by it would fill the buffer with invalid values.
  if (largest <= 0) return;
  const float scale = peak / largest;
  for (float& s : samples) s *= scale;
}

std::vector<float> AudioSynth::crossfadeLoop(const std::vector<float>& material, size_t fadeSamples) {
  // Keeps the fade shorter than the result, so it never reaches the loop's last samples.
  assert(fadeSamples * 2 < material.size());
  const size_t n = material.size() - fadeSamples;
  std::vector<float> out(material.begin(), material.begin() + static_cast<long>(n));
  // The loop's start becomes the tail that follows its end, fading into the material's own start.
  for (size_t i = 0; i < fadeSamples; ++i) {
    const double a = (static_cast<double>(i) + 0.5) / static_cast<double>(fadeSamples) * (kTwoPi / 4);
    // With 1000 samples and a fade of 100, the loop has 900: out[899] is followed by nearly pure
    // material[900], its natural successor. The squares of the sine and cosine weights add up to
    // 1, which holds the power of unrelated material such as noise steady through the fade.
    out[i] = static_cast<float>(material[i] * sinCycles(a / kTwoPi) + material[n + i] * cosCycles(a / kTwoPi));
  }
  return out;
}

}  // namespace offroad
