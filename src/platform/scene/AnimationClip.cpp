/*
 * Finds or adds tracks, checks a clip before it is played, and turns a key list and a time into a
 * value. Both sample() overloads share bracket(), which picks the neighbouring keys and the
 * fraction between them. That search depends on the key order validate() checks, so an unvalidated
 * clip may sample wrongly.
 */
#include "platform/scene/AnimationClip.h"

#include <cmath>

#include "platform/math/MathUtil.h"

namespace offroad {

namespace {

// Equal neighbouring times pass, which allows a sudden jump between two values; NaN, infinite and
// negative times fail.
template <class Key>
bool inOrder(const std::vector<Key>& keys) {
  for (size_t i = 0; i < keys.size(); ++i) {
    if (!std::isfinite(keys[i].time) || keys[i].time < 0) return false;
    if (i > 0 && keys[i].time < keys[i - 1].time) return false;
  }
  return true;
}

/// Index i of the key pair (i, i + 1) around `time` and the fraction between them; keys not empty.
template <class Key>
void bracket(const std::vector<Key>& keys, float time, size_t& i, float& t) {
  // These defaults select the first key. With a single key there is no i + 1, so both callers
  // return before using it. For keys at 0, 0.5 and 1, time 0.75 gives i = 1 and t = 0.5.
  i = 0;
  t = 0;
  if (keys.size() == 1 || time <= keys.front().time) return;
  if (time >= keys.back().time) {
    i = keys.size() - 2;
    t = 1;
    return;
  }
  while (i + 1 < keys.size() && keys[i + 1].time <= time) ++i;
  const float span = keys[i + 1].time - keys[i].time;
  t = span > 0 ? (time - keys[i].time) / span : 1;
}

}  // namespace

// The reference points into the tracks vector, so adding another track can invalidate it.
AnimationTrack& AnimationClip::track(const std::string& path) {
  for (AnimationTrack& t : tracks)
    if (t.path == path) return t;
  tracks.push_back({path, {}, {}, {}});
  return tracks.back();
}

std::string AnimationClip::validate() const {
  const std::string what = "clip '" + name + "'";
  if (name.empty()) return "a clip has no name";
  if (!std::isfinite(length) || length <= 0) return what + ": length must be above 0 seconds";
  for (const AnimationTrack& t : tracks) {
    if (!inOrder(t.position) || !inOrder(t.rotation) || !inOrder(t.scale))
      return what + ": track '" + t.path + "': key times must be 0 or more and in increasing order";
  }
  return {};
}

Vec3 AnimationClip::sample(const std::vector<VectorKey>& keys, float time) {
  if (keys.empty()) return {};
  size_t i;
  float t;
  bracket(keys, time, i, t);
  if (keys.size() == 1) return keys.front().value;
  return lerp(keys[i].value, keys[i + 1].value, t);
}

Quat AnimationClip::sample(const std::vector<RotationKey>& keys, float time) {
  if (keys.empty()) return Quat::identity();
  size_t i;
  float t;
  bracket(keys, time, i, t);
  if (keys.size() == 1) return keys.front().value;
  return Quat::slerp(keys[i].value, keys[i + 1].value, t);
}

}  // namespace offroad
