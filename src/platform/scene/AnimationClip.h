#pragma once
// A keyframed animation clip: tracks that move an object and its children (local position, rotation and
// scale) over the clip's length, played by name on an Animation. Between keys the values are interpolated
// linearly (rotations along the shorter arc); before the first key a track holds the first value, after the
// last key the last value.
//
//   AnimationClip walk{"walk", 1.0f, WrapMode::Loop};
//   walk.track("legFront").rotation = {{0, Quat::euler(20, 0, 0)}, {0.5f, Quat::euler(-20, 0, 0)},
//                                      {1.0f, Quat::euler(20, 0, 0)}};
#include <string>
#include <vector>

#include "platform/math/Quaternion.h"

namespace offroad {

struct VectorKey {
  /// Seconds from the clip's start.
  float time = 0;
  Vec3 value;
};

struct RotationKey {
  float time = 0;
  Quat value;
};

struct AnimationTrack {
  /// The object the track moves, as a path of child names below the animated object separated by '/'
  /// ("" the object itself, "body/head" the child "head" of its child "body").
  std::string path;
  /// Keys in increasing time; an empty list leaves that part of the placement alone.
  std::vector<VectorKey> position;
  std::vector<RotationKey> rotation;
  std::vector<VectorKey> scale;
};

enum class WrapMode {
  /// Plays once and holds the last pose.
  Once,
  /// Starts again from the beginning after its length.
  Loop,
};

struct AnimationClip {
  std::string name;
  /// Seconds, > 0.
  float length = 1;
  WrapMode wrap = WrapMode::Once;
  std::vector<AnimationTrack> tracks;

  /// The track for `path`, made when the clip has none yet.
  AnimationTrack& track(const std::string& path);
  /// Empty when the clip can be played; otherwise what is wrong, naming the clip and the track.
  std::string validate() const;

  /// The value of a key list at `time` (seconds).
  static Vec3 sample(const std::vector<VectorKey>& keys, float time);
  static Quat sample(const std::vector<RotationKey>& keys, float time);
};

}  // namespace offroad
