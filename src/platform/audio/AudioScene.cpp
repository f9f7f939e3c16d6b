/*
 * Keeps handles to a scene's sources and listeners and turns them into a listener pose and a list
 * of voices. The mix's listener has to be set before collectVoices() runs, since distances are
 * measured from it. endFrame() drops dead handles, then advances each source's clock.
 */
#include "platform/audio/AudioScene.h"

#include <algorithm>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace offroad {

namespace {
ListenerPose poseOf(const Transform& t) {
  ListenerPose pose;
  pose.position = t.position();
  pose.forward = t.forward().normalized();
  pose.up = t.up().normalized();
  return pose;
}
}  // namespace

void AudioScene::add(AudioSource& source) {
  sources_.emplace_back(source);
}

void AudioScene::add(AudioListener& listener) {
  listeners_.emplace_back(listener);
}

ListenerPose AudioScene::listenerPose() const {
  // Handles are tried in the order of attachment, so the earliest active listener wins.
  for (const auto& h : listeners_)
    if (const AudioListener* l = h.get(); l && l->isActiveAndEnabled()) return poseOf(l->transform());
  if (const GameObject* camera = scene_.findWithTag("MainCamera")) return poseOf(camera->transform());
  return {};
}

void AudioScene::collectVoices(AudioMix& mix) const {
  for (const auto& h : sources_) {
    const AudioSource* s = h.get();
    if (!s) continue;
    const size_t first = mix.voices.size();
    s->collectVoices(mix.voices);
    if (!s->spatial || first == mix.voices.size()) continue;
    // A source's voices all share its position, so one factor serves the whole range it has just
    // appended. With minDistance 1 and the listener 4 units away, each gain is multiplied by 0.25.
    const float factor = s->attenuationAt(distance(mix.voices[first].position, mix.listener.position));
    for (size_t i = first; i < mix.voices.size(); ++i) mix.voices[i].gain *= factor;
  }
}

void AudioScene::endFrame(Scene& scene) {
  std::erase_if(sources_, [](const Handle<AudioSource>& h) { return !h; });
  std::erase_if(listeners_, [](const Handle<AudioListener>& h) { return !h; });
  const float seconds = scene.engine().time().unscaledDeltaTime();
  // A source's end of frame may start another (playOnAwake); index so additions are safe.
  for (size_t i = 0; i < sources_.size(); ++i)
    if (AudioSource* s = sources_[i].get()) s->endFrame(seconds);
}

}  // namespace offroad
