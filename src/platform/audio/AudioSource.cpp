/*
 * Keeps the playing state of a source as voices, one optional main voice and a list of one-shots,
 * each with its own clock. play() and playOneShot() create voices, endFrame() advances and drops
 * them, and collectVoices() copies them out for the mix. One pause flag covers them all, so
 * starting any sound resumes the rest.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioMix.h"
#include "platform/audio/AudioScene.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace offroad {

namespace {
uint64_t nextVoiceId() {
  static uint64_t counter = 0;
  return ++counter;
}
}  // namespace

AudioSource::Voice AudioSource::makeVoice(const AudioClipRef& c, float volumeScale) {
  Voice v;
  // A new id for every start makes a replayed clip a new voice to the device, not a continuation
  // of the old one.
  v.id = nextVoiceId();
  v.clip = c;
  v.volumeScale = std::clamp(volumeScale, 0.f, 1.f);
  return v;
}

bool AudioSource::canPlay() const {
  return isActiveAndEnabled();
}

void AudioSource::play() {
  // Set even when nothing can play, so an explicit play() before the first end of frame is not
  // followed by a second start from playOnAwake.
  awakeHandled_ = true;
  if (!clip || clip->sampleCount() == 0 || !canPlay()) return;
  main_ = makeVoice(clip, 1);
  paused_ = false;
}

void AudioSource::stop() {
  main_.reset();
  oneShots_.clear();
  paused_ = false;
}

void AudioSource::pause() {
  if (main_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::unPause() {
  paused_ = false;
}

bool AudioSource::isPlaying() const {
  return !paused_ && (main_.has_value() || !oneShots_.empty());
}

float AudioSource::time() const {
  return main_ ? static_cast<float>(main_->time) : 0.f;
}

void AudioSource::setTime(float seconds) {
  if (!main_) return;
  const double length = main_->clip->length();
  double t = std::isfinite(seconds) ? std::max(0.0, static_cast<double>(seconds)) : 0.0;
  // Just inside the clip: a position at its very end would end a one-time clip without being heard.
  if (t >= length) t = std::max(0.0, length - 1.0 / main_->clip->sampleRate());
  main_->time = t;
  // Tells the device that the jump was deliberate and that it must move to the new time.
  ++main_->seekCount;
}

void AudioSource::playOneShot(const AudioClipRef& oneShotClip, float volumeScale) {
  if (!oneShotClip || oneShotClip->sampleCount() == 0 || !canPlay()) return;
  oneShots_.push_back(makeVoice(oneShotClip, volumeScale));
  paused_ = false;
}

float AudioSource::attenuationAt(float distance) const {
  const float nearest = std::max(minDistance, 1e-4f);
  const float farthest = std::max(maxDistance, nearest);
  // Written as a negation because every comparison with NaN is false.
  if (!(distance > nearest)) return 1;  // also NaN
  // With minDistance 2 and maxDistance 500, a listener 8 units away gets 2 / 8 = 0.25, and from
  // 500 units on the factor stays at 0.004.
  return nearest / std::min(distance, farthest);
}

void AudioSource::endFrame(float seconds) {
  if (!awakeHandled_) {
    awakeHandled_ = true;
    // If the source is inactive now, play() does nothing, and the switch-on callbacks below start
    // it later.
    if (playOnAwake && !main_) play();
  }
  const double step = paused_ ? 0.0 : static_cast<double>(std::max(0.f, seconds)) * effectivePitch();
  // Returns whether the voice has played out.
  auto advance = [step](Voice& v, bool looping) {
    // A voice started during the frame, or by playOnAwake just above, keeps time 0 through this
    // call; otherwise it would lose a frame's length of sound.
    if (v.fresh) {
      v.fresh = false;
      return false;
    }
    v.time += step;
    const double length = v.clip->length();
    if (v.time < length) return false;
    if (!looping) return true;
    // The overshoot carries into the next round: 1.2 s in a 0.5 s loop becomes 0.2 s. Empty clips
    // are refused at the start, so length is above zero.
    v.time = std::fmod(v.time, length);
    return false;
  };
  if (main_ && advance(*main_, loop)) main_.reset();
  std::erase_if(oneShots_, [&](Voice& v) { return advance(v, false); });
  if (!main_ && oneShots_.empty()) paused_ = false;
}

void AudioSource::collectVoices(std::vector<VoiceState>& out) const {
  const float loudness = mute ? 0.f : std::clamp(std::isfinite(volume) ? volume : 0.f, 0.f, 1.f);
  const float rate = effectivePitch();
  const bool halted = paused_ || !(rate > 0);
  const Vec3 where = hasGameObject() ? transform().position() : Vec3{};
  auto emit = [&](const Voice& v, bool looping) {
    VoiceState s;
    s.id = v.id;
    s.clip = v.clip;
    s.time = v.time;
    s.seekCount = v.seekCount;
    s.gain = loudness * v.volumeScale;
    // Pitch must stay above zero in the mix, so a halted voice reports 1 and is held by its paused
    // flag.
    s.pitch = halted ? 1.f : rate;
    s.loop = looping;
    s.spatial = spatial;
    s.position = where;
    s.paused = halted;
    out.push_back(std::move(s));
  };
  if (main_) emit(*main_, loop);
  for (const Voice& v : oneShots_) emit(v, false);
}

void AudioSource::onAttached() {
  scene().system<AudioScene>().add(*this);
}

void AudioSource::onHierarchyActiveChanged(bool active) {
  // A disabled source is already silent, and a change in its object must not start it.
  if (!enabled()) return;
  if (!active) {
    stop();
  } else if (playOnAwake) {
    play();
  }
}

void AudioSource::onEnabledChanged(bool nowActive) {
  if (!nowActive) {
    stop();
  } else if (playOnAwake) {
    play();
  }
}

void AudioSource::onRemoved() {
  stop();
}

}  // namespace offroad
