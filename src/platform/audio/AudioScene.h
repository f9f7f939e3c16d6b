#pragma once
// The audio sources and listeners of one scene. Made on first use by the first source or listener attached
// to the scene; at the end of every frame it runs the sources' clocks, so their playing state is right with
// or without a sound device.
#include <vector>

#include "platform/audio/AudioMix.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneSystem.h"

namespace offroad {

class AudioListener;
class AudioSource;
class Scene;

class AudioScene final : public SceneSystem {
 public:
  explicit AudioScene(Scene& scene) : scene_(scene) {}

  /// Called by sources and listeners when they are attached to an object of the scene.
  void add(AudioSource& source);
  void add(AudioListener& listener);

  /// Where the scene is heard from: the first active AudioListener, else the active object tagged
  /// "MainCamera", else the world origin facing forward.
  ListenerPose listenerPose() const;
  /// Appends every sounding voice of the scene to `mix.voices`, spatial ones attenuated by their distance
  /// from `mix.listener`.
  void collectVoices(AudioMix& mix) const;

  void endFrame(Scene& scene) override;

 private:
  Scene& scene_;
  std::vector<Handle<AudioSource>> sources_;
  std::vector<Handle<AudioListener>> listeners_;
};

}  // namespace offroad
