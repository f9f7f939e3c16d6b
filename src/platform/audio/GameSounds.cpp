/*
 * Synthesizes the game's sound effects and wraps them, with the two music tracks, as clips that
 * render on demand. Each getter keeps its clip in a function-local static, so the clip is made on
 * the first call and shared afterwards, while the samples come later from the stored lambda.
 * Recipes add strikes, noise hits, engine firings or steady tones into one mono buffer, then
 * filter and scale it. Loops need periodic filters, whole-period tones and wrap-around at the
 * seam; one-shots are cut at their end and go through finishOneShot instead. Fixed seeds feed the
 * noise and the scatter.
 */
#include "platform/audio/GameSounds.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/audio/AudioSynth.h"
#include "platform/audio/LevelMusic.h"
#include "platform/audio/MenuMusic.h"
#include "platform/core/Random.h"

namespace offroad {

namespace {
constexpr int kRate = AudioSynth::kSampleRate;
constexpr double kTwoPi = 6.283185307179586;

// Peak scaling comes last, so recipes may add layers well beyond 1 and only their relative levels
// matter.
std::vector<float> finish(std::vector<float> samples, float peak) {
  AudioSynth::normalize(samples, peak);
  return samples;
}

// A clip `seconds` long whose samples `make` renders when first needed (see AudioClip::deferred).
AudioClipRef deferred(const char* name, size_t sampleCount, std::function<std::vector<float>()> make,
                      AudioClip::Kind kind = AudioClip::Kind::Effect) {
  return AudioClip::deferred(name, sampleCount, kRate, kind, std::move(make));
}

size_t samples(float seconds) {
  return AudioSynth::samplesFor(seconds, kRate);
}

// A one-shot: no offset from zero (thumps leave one), and a last 30 ms fade so it never stops with a click.
std::vector<float> finishOneShot(std::vector<float> samples, float peak) {
  // The filter has to run before the fade, because filtering afterwards could lift the ending off
  // zero again. At 44100 Hz the fade covers 1323 samples and multiplies the very last one by 0;
  // the minimum keeps a shorter clip from being indexed before its start.
  AudioSynth::highPass(samples, 20, false, kRate);
  const size_t fade = std::min(samples.size(), AudioSynth::samplesFor(0.03f, kRate));
  for (size_t i = 0; i < fade; ++i)
    samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
  return finish(std::move(samples), peak);
}

// A sine that dies away exponentially (time constant `decay` seconds), sliding towards `endHz` with the
// same time constant; starts `at` seconds into `out`.
void addStrike(std::vector<float>& out, float at, float hz, float amplitude, float decay, float endHz = 0,
               bool wrap = false) {
  const size_t first = samples(at);
  // After seven time constants the level is exp(-7), about 0.0009, so stopping there is not heard
  // as a cut. A decay of 0.04 s gives 0.28 s, or 12348 samples.
  const size_t count = samples(decay * 7);
  double cycles = 0;
  // exp(-t / decay), one sample at a time.
  double fade = 1;
  const double fadeStep = std::exp(-1.0 / (decay * kRate));
  for (size_t i = 0; i < count; ++i) {
    size_t j = first + i;
    if (j >= out.size()) {
      // The empty test also protects the modulo below from dividing by zero when wrapping.
      if (!wrap || out.empty()) break;
      j %= out.size();
    }
    const double t = static_cast<double>(i) / kRate;
    // The slide reuses the loudness decay: from 95 to 60 Hz, the pitch after one time constant is
    // 60 + 35 × 0.37, about 73 Hz.
    const double f = endHz > 0 ? endHz + (hz - endHz) * fade : hz;
    // A 1 ms rise keeps the strike's onset from clicking.
    const double rise = std::min(1.0, t / 0.001);
    out[j] += static_cast<float>(amplitude * fade * rise * AudioSynth::sinCycles(cycles));
    // Phase is summed step by step rather than computed as f × t, which would distort the pitch
    // while f is changing.
    cycles += f / kRate;
    fade *= fadeStep;
  }
}

// A burst of band-limited noise that dies away exponentially (time constant `decay` seconds).
void addNoiseHit(std::vector<float>& out, float at, float decay, float lowHz, float highHz, float amplitude,
                 uint64_t seed, bool wrap = false) {
  // The burst is filtered on its own as a one-off, not as a loop; wrapping is left to mix, which
  // places the finished burst.
  std::vector<float> burst = AudioSynth::noiseBand(samples(decay * 7), lowHz, highHz, seed, false, kRate);
  double fade = 1;
  const double fadeStep = std::exp(-1.0 / (decay * kRate));
  for (size_t i = 0; i < burst.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // A 0.5 ms rise softens the onset, half the length of the one in addStrike so that hits stay
    // sharper.
    burst[i] *= static_cast<float>(fade * std::min(1.0, t / 0.0005));
    fade *= fadeStep;
  }
  AudioSynth::mix(out, burst, samples(at), amplitude, wrap);
}

// One engine firing: a damped knock at `knockHz` over a damped thump at `thumpHz`, starting at a
// fractional sample position and wrapping around the loop.
struct Firing {
  // Frequencies are in Hz and decays are time constants in seconds, which must be above 0 because
  // addFiring divides by them. thumpGain is relative to the knock, whose own level is 1.
  float knockHz, knockDecay, thumpHz, thumpDecay, thumpGain;
};

void addFiring(std::vector<float>& out, double at, float gain, const Firing& f) {
  const size_t n = out.size();
  if (n == 0) return;
  // fmod keeps the sign of its input, so an early firing needs the length added: -3 in a loop of
  // 44100 samples becomes 44097.
  at = std::fmod(at, static_cast<double>(n));
  if (at < 0) at += static_cast<double>(n);
  // Six time constants bring the level down to about 0.0025. With a 7 ms thump that is 42 ms,
  // roughly 1850 samples.
  const double longest = std::max(f.knockDecay, f.thumpDecay) * 6;
  const size_t first = static_cast<size_t>(std::ceil(at));
  const size_t count = static_cast<size_t>(longest * kRate);
  // Time from the true onset to the first whole sample. For a firing at 735.4 the first sample is
  // 736, so decay and sine both begin 0.6 of a sample in, which keeps timing finer than the sample
  // grid.
  const double tau0 = (static_cast<double>(first) - at) / kRate;
  double knock = std::exp(-tau0 / f.knockDecay), thump = std::exp(-tau0 / f.thumpDecay);
  const double knockStep = std::exp(-1.0 / (f.knockDecay * kRate)), thumpStep = std::exp(-1.0 / (f.thumpDecay * kRate));
  for (size_t i = 0; i < count; ++i) {
    const double tau = (static_cast<double>(first + i) - at) / kRate;
    const double v = knock * AudioSynth::sinCycles(f.knockHz * tau) +
                     f.thumpGain * thump * AudioSynth::sinCycles(f.thumpHz * tau);
    // Rounding up can make first equal to n, and tails run past the end; the modulo brings both
    // back to the loop's start.
    out[(first + i) % n] += static_cast<float>(gain * v);
    knock *= knockStep;
    thump *= thumpStep;
  }
}

// The shared firing pattern of both engine loops: 60 firings a second for one second, alternate cylinders
// a little weaker, with a fixed small scatter in timing and strength.
struct FiringPattern {
  // Positions are in samples and run parallel to gain. They are not wrapped, so the first may be
  // slightly negative.
  std::vector<double> at;
  std::vector<float> gain;
};

FiringPattern enginePattern() {
  constexpr int kFirings = 60;
  const double period = static_cast<double>(kRate) / kFirings;
  // The constant seed makes every call return the same pattern, so engineOn and engineOff fire at
  // the same instants and differ only in tone.
  Random random(0xE1161E);
  FiringPattern p;
  for (int c = 0; c < kFirings; ++c) {
    // The period is 735 samples and the scatter is up to 6 either way, so firings cannot overtake
    // one another.
    p.at.push_back(c * period + random.range(-6, 6));
    // Even firings get a strength of 0.85 to 1, odd ones 0.68 to 0.8.
    p.gain.push_back((c % 2 ? 0.8f : 1.f) * random.range(0.85f, 1.f));
  }
  return p;
}

std::vector<float> engineLoop(const Firing& firing, float rasp, float cutoffHz, int cutoffPasses) {
  // One second is 44100 samples, exactly 60 firings of 735, so the rhythm runs on evenly across
  // the seam. Changing this length or the firing count means keeping that fit.
  std::vector<float> out(samples(1));
  const FiringPattern p = enginePattern();
  std::vector<float> raspEnvelope(out.size());
  // The loop length is added before the cast to size_t, since converting a negative position would
  // be undefined.
  for (size_t c = 0; c < p.at.size(); ++c) {
    addFiring(out, p.at[c], p.gain[c], firing);
    // The exhaust's rasp follows each firing.
    const size_t first = static_cast<size_t>(p.at[c] + out.size()) % out.size();
    double fall = 1;
    // The rasp falls with a 4 ms time constant and is followed for 30 ms, longer than the 16.7 ms
    // between firings, so the tails overlap and are summed.
    const double fallStep = std::exp(-1.0 / (0.004 * kRate));
    for (size_t i = 0; i < samples(0.03f); ++i, fall *= fallStep)
      raspEnvelope[(first + i) % out.size()] += p.gain[c] * static_cast<float>(fall);
  }
  std::vector<float> noise = AudioSynth::noiseBand(out.size(), 300, 2500, 0xE7A05, true, kRate);
  // Noise and envelope both close on themselves over the loop, so their product does too.
  for (size_t i = 0; i < out.size(); ++i) out[i] += rasp * noise[i] * raspEnvelope[i];
  // Each further pass steepens the roll-off above the cutoff. These filters must stay periodic, or
  // the seam would click.
  for (int i = 0; i < cutoffPasses; ++i) AudioSynth::lowPass(out, cutoffHz, true, kRate);
  AudioSynth::highPass(out, 25, true, kRate);
  return out;
}

// A slow loudness swell for a loop of `n` samples: 1 on average, whole periods of each component.
std::vector<float> swell(size_t n, float depth, uint64_t seed) {
  Random random(seed);
  std::vector<float> out(n, 1.f);
  for (int k = 0; k < 3; ++k) {
    // Whole periods sum to zero, which keeps the average at 1. In a 4 s loop the steps are 0.25
    // Hz, so a draw of 1.3 Hz becomes 1.25.
    const double f = AudioSynth::loopFrequency(random.range(0.4f, 3.f), n, kRate);
    const double phase = random.range(0, 1);
    // Three components of at most depth / 3 keep the result within 1 ± depth: 0.7 gives 0.3 to
    // 1.7. A depth above 1 could turn the gain negative.
    const double a = depth / 3 * random.range(0.6f, 1.f);
    // A steady sine: one fixed rotation a sample.
    const double turnCos = AudioSynth::cosCycles(f / kRate), turnSin = AudioSynth::sinCycles(f / kRate);
    double c = AudioSynth::cosCycles(phase), s = AudioSynth::sinCycles(phase);
    for (size_t i = 0; i < n; ++i) {
      out[i] += static_cast<float>(a * s);
      // The old c is still needed for s on the next line, hence the temporary.
      const double nextC = c * turnCos - s * turnSin;
      s = s * turnCos + c * turnSin;
      c = nextC;
    }
  }
  return out;
}

// Expects b to be at least as long as a.
void multiply(std::vector<float>& a, const std::vector<float>& b) {
  for (size_t i = 0; i < a.size(); ++i) a[i] *= b[i];
}

// Short noise grains scattered over a loop, wrapping at its end.
void addGrains(std::vector<float>& loop, int count, float shortest, float longest, float lowHz, float highHz,
               float amplitude, uint64_t seed) {
  Random random(seed);
  for (int g = 0; g < count; ++g) {
    // addNoiseHit takes its position in seconds, so the loop's length is converted from samples.
    const float at = random.range(0, static_cast<float>(loop.size()) / kRate);
    addNoiseHit(loop, at, random.range(shortest, longest), lowHz, highHz, amplitude * random.range(0.4f, 1.f),
                random.next(), true);
  }
}
}  // namespace

// The count passed to deferred gives the clip's length before anything is rendered, so it has to
// change together with the length engineLoop returns.
AudioClipRef GameSounds::engineOn() {
  static const AudioClipRef clip = deferred("engine on", samples(1), [] {
    return finish(engineLoop({190, 0.0035f, 80, 0.007f, 0.8f}, 0.45f, 3200, 1), 0.8f);
  });
  return clip;
}

AudioClipRef GameSounds::engineOff() {
  static const AudioClipRef clip = deferred("engine off", samples(1), [] {
    // Compared with engineOn, lower and longer pulses, little rasp and two passes at 900 Hz give a
    // duller sound.
    return finish(engineLoop({120, 0.005f, 60, 0.009f, 1.f}, 0.12f, 900, 2), 0.7f);
  });
  return clip;
}

AudioClipRef GameSounds::wind() {
  static const AudioClipRef clip = deferred("wind", samples(4), [] {
    const size_t n = samples(4);
    std::vector<float> out = AudioSynth::noiseBand(n, 150, 1400, 0x3151D, true, kRate);
    std::vector<float> whistle = AudioSynth::whiteNoise(n, 0x3157E);
    // A q of 6 at 900 Hz leaves a band about 150 Hz wide, narrow enough for the noise to take on a
    // pitch.
    AudioSynth::bandPass(whistle, 900, 6, true, kRate);
    AudioSynth::mix(out, whistle, 0, 0.6f, false);
    // Applied after mixing, so the rush and the whistle rise and fall together.
    multiply(out, swell(n, 0.7f, 0x6057));
    return finish(std::move(out), 0.8f);
  });
  return clip;
}

AudioClipRef GameSounds::brake() {
  static const AudioClipRef clip = deferred("brake", samples(2), [] {
    const size_t n = samples(2);
    std::vector<float> out(n);
    AudioSynth::addLoopTone(out, Waveform::Sine, 2350, 1, 0, 18, 5);
    // Double the frequency and double the vibrato depth at the same rate, so this tone stays an
    // octave above the first while both wobble.
    AudioSynth::addLoopTone(out, Waveform::Sine, 4700, 0.25f, 0.3f, 36, 5);
    std::vector<float> hiss = AudioSynth::whiteNoise(n, 0xB4A4E);
    AudioSynth::bandPass(hiss, 3500, 1, true, kRate);
    AudioSynth::mix(out, hiss, 0, 0.5f, false);
    multiply(out, swell(n, 0.4f, 0xB4A4F));
    return finish(std::move(out), 0.7f);
  });
  return clip;
}

AudioClipRef GameSounds::asphaltSkid() {
  static const AudioClipRef clip = deferred("asphalt skid", samples(2), [] {
    const size_t n = samples(2);
    std::vector<float> out(n);
    AudioSynth::addLoopTone(out, Waveform::Sine, 1050, 1, 0, 40, 3);
    // Not a simple ratio to 1050 Hz, and with a vibrato rate of its own, so the two tones beat
    // unevenly.
    AudioSynth::addLoopTone(out, Waveform::Sine, 1180, 0.6f, 0.4f, 30, 4);
    AudioSynth::addLoopTone(out, Waveform::Triangle, 2100, 0.25f, 0.1f, 80, 3);
    std::vector<float> scrub = AudioSynth::whiteNoise(n, 0xA5F);
    AudioSynth::bandPass(scrub, 1400, 1.2f, true, kRate);
    AudioSynth::mix(out, scrub, 0, 1.2f, false);
    multiply(out, swell(n, 0.5f, 0xA5E));
    return finish(std::move(out), 0.8f);
  });
  return clip;
}

AudioClipRef GameSounds::grassSkid() {
  static const AudioClipRef clip = deferred("grass skid", samples(2), [] {
    const size_t n = samples(2);
    std::vector<float> out = AudioSynth::noiseBand(n, 120, 900, 0x64A55, true, kRate);
    multiply(out, swell(n, 0.8f, 0x64A56));
    // Added after the swell, so the grains keep their own loudness. Sixty over 2 s make about 30 a
    // second.
    addGrains(out, 60, 0.002f, 0.006f, 1500, 6000, 0.6f, 0x64A57);
    return finish(std::move(out), 0.75f);
  });
  return clip;
}

AudioClipRef GameSounds::sandSkid() {
  static const AudioClipRef clip = deferred("sand skid", samples(2), [] {
    const size_t n = samples(2);
    std::vector<float> out = AudioSynth::noiseBand(n, 400, 4000, 0x5A4D, true, kRate);
    multiply(out, swell(n, 0.4f, 0x5A4E));
    // At 200 a second, and with tails of seven time constants, these grains overlap into a
    // continuous grit.
    addGrains(out, 400, 0.001f, 0.003f, 800, 5000, 0.8f, 0x5A4F);
    return finish(std::move(out), 0.75f);
  });
  return clip;
}

AudioClipRef GameSounds::menuMusic() {
  // Kind::Music places the clip under the player's music volume in AudioSystem::update; the
  // default kind follows the effects volume.
  static const AudioClipRef clip = deferred(
      "menu music", MenuMusic::sampleCount(kRate), [] { return finish(MenuMusic::render(kRate), 0.7f); },
      AudioClip::Kind::Music);
  return clip;
}

AudioClipRef GameSounds::levelMusic() {
  static const AudioClipRef clip = deferred(
      "level music", LevelMusic::sampleCount(kRate), [] { return finish(LevelMusic::render(kRate), 0.7f); },
      AudioClip::Kind::Music);
  return clip;
}

AudioClipRef GameSounds::engineStart() {
  static const AudioClipRef clip = deferred("engine start", samples(1.6f), [] {
    std::vector<float> out(samples(1.6f));
    // Starter motor: a whine that labours on each compression stroke, nine a second.
    std::vector<float> whine(samples(0.95f));
    for (size_t i = 0; i < whine.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      // Swings between 0.55 and 1 nine times a second, which moves the whine's amplitude between
      // about 0.19 and 0.35.
      const double labour = 0.55 + 0.45 * (0.5 + 0.5 * AudioSynth::cosCycles(9 * t));
      const double f = 210 * (0.85 + 0.15 * labour);
      whine[i] =
          static_cast<float>(0.35 * labour * AudioSynth::oscillator(Waveform::Saw, 210 * t, f / kRate));
    }
    AudioSynth::lowPass(whine, 1200, false, kRate);
    // Held 0.87 s plus a 0.08 s release is exactly the whine's 0.95 s, so it reaches silence at
    // its end.
    AudioSynth::applyEnvelope(whine, {0.03f, 0, 1, 0.08f}, 0.87f, kRate);
    AudioSynth::mix(out, whine, 0, 1, false);
    // Spaced like the whine's nine swings a second. The last thump falls at about 0.83 s, just
    // before the firings begin at 0.85 s.
    for (int k = 0; k < 8; ++k) addStrike(out, 0.05f + k / 9.f, 80, 0.25f, 0.03f);
    // The engine catches: firings from 25 a second, flaring to 75, settling at 45 and fading into the loops.
    const Firing firing{190, 0.0035f, 80, 0.007f, 0.8f};
    Random random(0x57A47);
    double t = 0.85;
    while (t < 1.6) {
      double rate = 0;
      if (t < 1.1) {
        rate = 25 + (75 - 25) * (t - 0.85) / 0.25;
      } else {
        // Starts at 45 + 30 = 75, where the ramp above ends, so the rate does not jump at 1.1 s.
        rate = 45 + 30 * std::exp(-(t - 1.1) / 0.12);
      }
      const double rise = std::min(1.0, (t - 0.85) / 0.1);
      const double fall = t < 1.3 ? 1.0 : std::max(0.0, 1 - (t - 1.3) / 0.3);
      // addFiring wraps inside the buffer it is given, so the shot must outlast the firing's 42
      // ms; in a shorter one the tail would fold back onto the onset.
      std::vector<float> shot(samples(0.06f));
      addFiring(shot, 0, static_cast<float>(rise * fall * random.range(0.8f, 1.f)), firing);
      AudioSynth::mix(out, shot, samples(static_cast<float>(t)), 1, false);
      // The rate stays between 25 and 75, so the step is 13 to 40 ms and the loop is sure to end.
      t += 1 / rate;
    }
    AudioSynth::lowPass(out, 3500, false, kRate);
    return finishOneShot(std::move(out), 0.9f);
  });
  return clip;
}

const std::vector<AudioClipRef>& GameSounds::gearShifts() {
  static const std::vector<AudioClipRef> clips = [] {
    std::vector<AudioClipRef> made;
    // The lambda copies v because it runs long after this loop has finished; a reference would
    // dangle.
    for (int v = 0; v < 2; ++v)
      made.push_back(deferred(v == 0 ? "gear shift 1" : "gear shift 2", samples(0.3f), [v] {
        const float pitch = v == 0 ? 1.f : 1.18f;
        std::vector<float> out(samples(0.3f));
        addStrike(out, 0, 95 * pitch, 1, 0.04f, 60 * pitch);
        // Adding v to the seed gives each variant different noise as well as a different pitch.
        addNoiseHit(out, 0, 0.006f, 2500, 9000, 0.5f, 0x6EA4 + v);
        addStrike(out, 0.002f, 1600 * pitch, 0.15f, 0.06f);
        // The gear engaging, a moment later.
        addNoiseHit(out, 0.09f, 0.005f, 2000, 8000, 0.3f, 0x6EB4 + v);
        // Seven time constants of 0.03 s from 0.09 s end right at the clip's 0.3 s.
        addStrike(out, 0.09f, 120 * pitch, 0.4f, 0.03f);
        return finishOneShot(std::move(out), 0.8f);
      }));
    return made;
  }();
  return clips;
}

const std::vector<AudioClipRef>& GameSounds::crashes() {
  static const std::vector<AudioClipRef> clips = [] {
    std::vector<AudioClipRef> made;
    const char* names[3] = {"crash 1", "crash 2", "crash 3"};
    for (int v = 0; v < 3; ++v)
      made.push_back(deferred(names[v], samples(1.1f), [v] {
        // The partials are not multiples of the lowest, which makes the ring metallic rather than
        // a clear note. Each variant scales them together: 310 Hz becomes about 267 at 0.86.
        const float partials[5] = {310, 742, 1187, 1903, 2651};
        const float levels[5] = {0.3f, 0.25f, 0.2f, 0.15f, 0.1f};
        const float scale[3] = {1.f, 0.86f, 1.13f};
        std::vector<float> out(samples(1.1f));
        addStrike(out, 0, 75, 1, 0.18f, 35);
        addNoiseHit(out, 0, 0.12f, 60, 3500, 0.9f, 0xC4A5 + v);
        // The decays of 0.25 to 0.57 s outlast the 1.1 s clip, so addStrike stops at its end and
        // the closing fade in finishOneShot hides the cut.
        for (int k = 0; k < 5; ++k)
          addStrike(out, 0.001f, partials[k] * scale[v], levels[k], 0.25f + 0.08f * k);
        Random random(0xDEB415 + v);
        // Starting by 0.7 s and lasting at most 0.105 s, the debris is over before the final fade.
        for (int d = 0; d < 8; ++d)
          addNoiseHit(out, random.range(0.05f, 0.7f), random.range(0.004f, 0.015f), 800, 7000,
                      random.range(0.08f, 0.25f), random.next());
        return finishOneShot(std::move(out), 0.95f);
      }));
    return made;
  }();
  return clips;
}

AudioClipRef GameSounds::buttonClick() {
  static const AudioClipRef clip = deferred("button click", samples(0.06f), [] {
    std::vector<float> out(samples(0.06f));
    addStrike(out, 0, 1650, 1, 0.01f);
    // An octave above the main strike and dying twice as fast, so it only brightens the onset.
    addStrike(out, 0, 3300, 0.3f, 0.005f);
    addNoiseHit(out, 0, 0.0015f, 2000, 10000, 0.4f, 0xC11C);
    return finishOneShot(std::move(out), 0.6f);
  });
  return clip;
}

AudioClipRef GameSounds::coin() {
  static const AudioClipRef clip = deferred("coin", samples(0.5f), [] {
    std::vector<float> out(samples(0.5f));
    // 0.065 s held plus 0.01 s release ends the first note at 0.075 s, just when the second
    // starts. The second lasts 0.42 s and so ends at 0.495 s, inside the half-second clip.
    const Envelope first{0.002f, 0.02f, 0.8f, 0.01f};
    const Envelope second{0.002f, 0.05f, 0.6f, 0.34f};
    for (Waveform w : {Waveform::Square, Waveform::Sine}) {
      // The two waveforms' levels add up to 1; the square brings the edge and the sine the body.
      // Notes 83 and 88 are about 988 and 1319 Hz.
      const float level = w == Waveform::Square ? 0.35f : 0.65f;
      AudioSynth::addTone(out, {w, AudioSynth::noteFrequency(83), 0, level, 0, 0.065f, first, 0, 0, 0}, false,
                          kRate);
      AudioSynth::addTone(out, {w, AudioSynth::noteFrequency(88), 0, level, 0.075f, 0.08f, second, 0, 0, 0},
                          false, kRate);
    }
    AudioSynth::lowPass(out, 6000, false, kRate);
    return finishOneShot(std::move(out), 0.7f);
  });
  return clip;
}

// Calling the getters only creates the clips. AudioSystem::create hands the list to its worker,
// which renders in this order.
std::vector<AudioClipRef> GameSounds::all() {
  std::vector<AudioClipRef> clips = {engineOn(),    engineOff(),   wind(), brake(),       asphaltSkid(),
                                     grassSkid(),   sandSkid(),    menuMusic(), engineStart(), buttonClick(),
                                     coin()};
  for (const auto* group : {&gearShifts(), &crashes()}) clips.insert(clips.end(), group->begin(), group->end());
  return clips;
}

}  // namespace offroad
