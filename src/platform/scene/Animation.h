#pragma once
// Plays animation clips by name on its object: each frame the playing clip's tracks set the local placement
// of the object and of the children they name. Time runs on the game's scaled frame time, so a paused game
// holds the pose. One clip plays at a time; playing another replaces it from its first frame.
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Script.h"
#include "platform/scene/AnimationClip.h"

namespace offroad {

class Animation : public Script {
 public:
  /// The clips this object can play (scene data).
  std::vector<AnimationClip> clips;
  /// Clip started when the script starts; empty starts none.
  std::string playAutomatically;
  /// Playback rate, 1 = as authored; 0 or more.
  float speed = 1;

  /// Starts the clip of that name from its beginning. False, with an "animation: " error naming the object,
  /// when there is no such clip or it cannot be played.
  bool play(const std::string& clipName);
  /// Stops playing; the pose stays as it is.
  void stop();
  /// A clip is playing (a clip played once stops at its end).
  bool isPlaying() const { return playing_; }
  bool isPlaying(const std::string& clipName) const;
  /// The clip last started, or empty.
  const std::string& currentClip() const { return currentName_; }
  /// Seconds into the current clip (within its length for looping clips).
  float clipTime() const { return time_; }
  const AnimationClip* clip(const std::string& clipName) const;

  void start() override;
  void update() override;

 private:
  void resolveTargets(const AnimationClip& c);
  void apply(const AnimationClip& c, float time);

  std::string currentName_;
  int current_ = -1;
  float time_ = 0;
  bool playing_ = false;
  /// The transform each track of the current clip moves (empty where the path names no child).
  std::vector<Handle<Transform>> targets_;
};

}  // namespace offroad
