/*
 * Turns a clip name into motion. play() looks the clip up, validates it, resolves each track's
 * path to a transform once and poses the object at time 0; update() then advances the clock and
 * poses it again. Targets are matched to the clip's tracks by index, so update() relies on an
 * earlier successful play(). Stopping only ends the advance, which leaves the last pose in place.
 */
#include "platform/scene/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace offroad {

namespace {

// Walks down one child name per '/' segment and returns null as soon as a name is missing. An
// empty path skips the loop and gives the root; among siblings with the same name the first wins.
Transform* childByPath(Transform& root, const std::string& path) {
  Transform* at = &root;
  size_t begin = 0;
  while (at && begin < path.size()) {
    size_t end = path.find('/', begin);
    if (end == std::string::npos) end = path.size();
    const std::string name = path.substr(begin, end - begin);
    Transform* next = nullptr;
    for (Transform* child : at->children())
      if (child->gameObject().name == name) {
        next = child;
        break;
      }
    at = next;
    begin = end + 1;
  }
  return at;
}

}  // namespace

const AnimationClip* Animation::clip(const std::string& clipName) const {
  for (const AnimationClip& c : clips)
    if (c.name == clipName) return &c;
  return nullptr;
}

bool Animation::isPlaying(const std::string& clipName) const {
  return playing_ && currentName_ == clipName;
}

bool Animation::play(const std::string& clipName) {
  const AnimationClip* c = clip(clipName);
  const std::string who = hasGameObject() ? gameObject().name : std::string("?");
  if (!c) {
    engine().log().error("animation: '" + who + "' has no clip '" + clipName + "'");
    return false;
  }
  if (std::string problem = c->validate(); !problem.empty()) {
    engine().log().error("animation: '" + who + "': " + problem);
    return false;
  }
  // An index stays usable when the public clips vector reallocates, where a pointer would dangle;
  // update() checks its range.
  current_ = static_cast<int>(c - clips.data());
  currentName_ = clipName;
  time_ = 0;
  playing_ = true;
  resolveTargets(*c);
  apply(*c, 0);
  return true;
}

void Animation::stop() {
  playing_ = false;
}

void Animation::start() {
  if (!playAutomatically.empty() && !playing_) play(playAutomatically);
}

void Animation::update() {
  if (!playing_ || current_ < 0 || current_ >= static_cast<int>(clips.size())) return;
  const AnimationClip& c = clips[current_];
  time_ += engine().time().deltaTime() * std::max(0.f, speed);
  if (c.wrap == WrapMode::Loop) {
    // Taking the remainder keeps the overshoot: with length 1, a time of 1.2 becomes 0.2. play()
    // has already rejected a length of 0, for which fmod gives NaN.
    time_ = std::fmod(time_, c.length);
  } else if (time_ >= c.length) {
    // Clamping lets the apply() below pose the exact end of the clip in the frame that playing
    // stops.
    time_ = c.length;
    playing_ = false;
  }
  apply(c, time_);
}

void Animation::resolveTargets(const AnimationClip& c) {
  targets_.clear();
  for (const AnimationTrack& t : c.tracks) targets_.emplace_back(childByPath(transform(), t.path));
}

void Animation::apply(const AnimationClip& c, float time) {
  for (size_t i = 0; i < c.tracks.size() && i < targets_.size(); ++i) {
    Transform* target = targets_[i].get();
    if (!target) continue;
    const AnimationTrack& t = c.tracks[i];
    if (!t.position.empty()) target->setLocalPosition(AnimationClip::sample(t.position, time));
    if (!t.rotation.empty()) target->setLocalRotation(AnimationClip::sample(t.rotation, time));
    if (!t.scale.empty()) target->setLocalScale(AnimationClip::sample(t.scale, time));
  }
}

namespace {
const ClassRegistration<Animation> kRegistration("Animation", [](ClassBuilder<Animation>& c) {
  c.field("speed", &Animation::speed);
  c.readOnly<std::string>("currentClip", [](const Animation& a) { return a.currentClip(); });
  c.readOnly<bool>("isPlaying", [](const Animation& a) { return a.isPlaying(); });
});
}  // namespace

}  // namespace offroad
