#pragma once
// A sound: one channel of samples at a sample rate. Clips are immutable once made and shared by handle
// (AudioClipRef); a source keeps the clip it plays alive until the sound has finished.
//
// A deferred clip knows its length at once and makes its samples the first time anything reads them (a
// sound device about to play it, a worker preparing it), once, on whichever thread asks first; others
// wait for that. A game run with no sound device never pays for sounds it cannot play.
#include <cstddef>
#include <cstdint>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace offroad {

class AudioClip;
using AudioClipRef = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  enum class Format { Float32, Int16 };
  /// Which of the player's volumes the clip follows: music (the menu tune) or effects (everything else).
  enum class Kind { Effect, Music };

  /// Highest sample rate a clip may have, Hz.
  static constexpr int kMaximumSampleRate = 192000;

  /// A clip of float samples, nominally -1..1 (values outside are clipped when played, NaN plays as 0).
  /// `sampleRate` in Hz, 1..kMaximumSampleRate (asserted: clips are made by our own code).
  static AudioClipRef fromFloat(std::string name, std::vector<float> samples, int sampleRate,
                                Kind kind = Kind::Effect);
  /// A float clip of `sampleCount` samples that `render` makes when they are first needed; `render` must
  /// return exactly that many (asserted) and may run on any thread.
  static AudioClipRef deferred(std::string name, size_t sampleCount, int sampleRate, Kind kind,
                               std::function<std::vector<float>()> render);
  /// A clip of 16-bit samples (full scale ±32767).
  static AudioClipRef fromInt16(std::string name, std::vector<int16_t> samples, int sampleRate,
                                Kind kind = Kind::Effect);

  const std::string& name() const { return name_; }
  Format format() const { return format_; }
  Kind kind() const { return kind_; }
  int sampleRate() const { return sampleRate_; }
  size_t sampleCount() const { return sampleCount_; }
  /// Length in seconds at pitch 1.
  double length() const { return static_cast<double>(sampleCount()) / sampleRate_; }
  /// Sample `i` (< sampleCount()) as a float in -1..1.
  float sample(size_t i) const;
  /// The stored samples; only the one matching format() is filled.
  const std::vector<float>& floatSamples() const {
    prepare();
    return floats_;
  }
  const std::vector<int16_t>& int16Samples() const { return shorts_; }
  /// Makes a deferred clip's samples now (nothing for the others); thread-safe.
  void prepare() const;
  /// The samples exist (always, but for a deferred clip nothing has read yet).
  bool isReady() const;
  /// Unique for the life of the program; lets a device cache the clip's uploaded buffer.
  uint64_t id() const { return id_; }

  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

 private:
  AudioClip(std::string name, Format format, int sampleRate);
  std::string name_;
  Format format_;
  Kind kind_ = Kind::Effect;
  int sampleRate_;
  size_t sampleCount_ = 0;
  // Filled once by render_ (under once_) for a deferred clip, at creation for the others.
  mutable std::vector<float> floats_;
  std::vector<int16_t> shorts_;
  std::function<std::vector<float>()> render_;
  mutable std::once_flag once_;
  mutable std::atomic<bool> ready_{false};
  uint64_t id_;
};

}  // namespace offroad
