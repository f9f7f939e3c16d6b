#include "platform/audio/AudioClip.h"

#include <cassert>
#include <cmath>

namespace offroad {

namespace {
uint64_t nextClipId() {
  static uint64_t counter = 0;
  return ++counter;
}
}  // namespace

AudioClip::AudioClip(std::string name, Format format, int sampleRate)
    : name_(std::move(name)), format_(format), sampleRate_(sampleRate), id_(nextClipId()) {
  assert(sampleRate > 0 && sampleRate <= kMaximumSampleRate);
}

AudioClipRef AudioClip::fromFloat(std::string name, std::vector<float> samples, int sampleRate, Kind kind) {
  std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), Format::Float32, sampleRate));
  clip->kind_ = kind;
  clip->floats_ = std::move(samples);
  return clip;
}

AudioClipRef AudioClip::fromInt16(std::string name, std::vector<int16_t> samples, int sampleRate, Kind kind) {
  std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), Format::Int16, sampleRate));
  clip->kind_ = kind;
  clip->shorts_ = std::move(samples);
  return clip;
}

float AudioClip::sample(size_t i) const {
  if (format_ == Format::Int16) return static_cast<float>(shorts_[i]) / 32767.f;
  const float v = floats_[i];
  if (!std::isfinite(v)) return 0;
  return v < -1 ? -1 : (v > 1 ? 1 : v);
}

}  // namespace offroad
