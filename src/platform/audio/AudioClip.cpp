/*
 * Builds clips from ready samples or from a render function that runs on first need. The factories
 * fill in a clip before handing it out as const; after that only prepare() changes it, under a
 * once flag, so threads can share it. Float readers go through prepare() first.
 */
#include "platform/audio/AudioClip.h"

#include <atomic>
#include <cassert>
#include <cmath>

namespace offroad {

namespace {
uint64_t nextClipId() {
  // Clips may be made on several threads (workers preparing sounds).
  static std::atomic<uint64_t> counter{0};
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
  // Taken before the move below empties the vector.
  clip->sampleCount_ = samples.size();
  clip->floats_ = std::move(samples);
  return clip;
}

AudioClipRef AudioClip::deferred(std::string name, size_t sampleCount, int sampleRate, Kind kind,
                                 std::function<std::vector<float>()> render) {
  std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), Format::Float32, sampleRate));
  clip->kind_ = kind;
  clip->sampleCount_ = sampleCount;
  clip->render_ = std::move(render);
  return clip;
}

void AudioClip::prepare() const {
  // render_ is kept after use, so this test reads a member that no longer changes and needs no
  // lock.
  if (!render_) return;
  std::call_once(once_, [this] {
    floats_ = render_();
    assert(floats_.size() == sampleCount_ && "a deferred clip made another length than it said");
    // Where asserts are compiled out, this still makes the buffer match sampleCount(), cutting it
    // or padding it with zeros.
    floats_.resize(sampleCount_);
    // Pairs with the acquire load in isReady(): a thread that sees true also sees the finished
    // samples.
    ready_.store(true, std::memory_order_release);
  });
}

bool AudioClip::isReady() const {
  return !render_ || ready_.load(std::memory_order_acquire);
}

AudioClipRef AudioClip::fromInt16(std::string name, std::vector<int16_t> samples, int sampleRate, Kind kind) {
  std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), Format::Int16, sampleRate));
  clip->kind_ = kind;
  clip->sampleCount_ = samples.size();
  clip->shorts_ = std::move(samples);
  return clip;
}

float AudioClip::sample(size_t i) const {
  if (format_ == Format::Int16) return static_cast<float>(shorts_[i]) / 32767.f;
  prepare();
  const float v = floats_[i];
  // Infinities become silence too, rather than being clipped to full scale.
  if (!std::isfinite(v)) return 0;
  return v < -1 ? -1 : (v > 1 ? 1 : v);
}

}  // namespace offroad
