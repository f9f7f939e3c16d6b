/*
 * Moves an object along its path points by spending each frame's distance, speed times frame time,
 * on the way to the current target. update() asks advance() for the next target whenever that
 * distance reaches a point, then writes the position once and lets face() turn the object. start()
 * has to run first, since it places the object and chooses the first target. A pause is a flag and
 * an end time that update() checks before it walks.
 */
#include "platform/scene/WaypointMover.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/math/MathUtil.h"

namespace offroad {

std::string WaypointMover::validate() const {
  if (path.empty()) return "the path has no points";
  for (const Vec3& p : path)
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return "a path point is not a number";
  if (!std::isfinite(speed) || speed < 0) return "speed must be 0 or more metres per second";
  if (!std::isfinite(turnSpeed) || turnSpeed < 0) return "turnSpeed must be 0 or more degrees per second";
  return {};
}

void WaypointMover::pause(float seconds) {
  paused_ = true;
  resumeAt_ = seconds > 0 ? engine().time().time() + seconds : -1;
}

void WaypointMover::resume() {
  paused_ = false;
  resumeAt_ = -1;
}

void WaypointMover::start() {
  if (path.empty()) return;
  transform().setPosition(path.front());
  target_ = path.size() > 1 ? 1 : 0;
  step_ = 1;
  // A dt of 0 makes face() turn at once, whatever turnSpeed is.
  if (faceDirection && path.size() > 1) face(path[1] - path[0], 0);
}

bool WaypointMover::advance() {
  const int n = static_cast<int>(path.size());
  if (n < 2) return false;
  switch (wrap) {
    case PathWrap::Once:
      if (target_ + 1 >= n) return false;
      ++target_;
      return true;
    case PathWrap::Loop:
      target_ = (target_ + 1) % n;
      return true;
    case PathWrap::PingPong:
      // With 3 points and target 2, 2 + 1 is past the end, so step_ becomes -1 and the next target
      // is 1; at 0 it flips back.
      if (target_ + step_ < 0 || target_ + step_ >= n) step_ = -step_;
      target_ += step_;
      return true;
  }
  return false;
}

void WaypointMover::face(const Vec3& direction, float dt) {
  const Vec3 flat{direction.x, 0, direction.z};
  // Without a horizontal part there is no yaw to take, so the old one stays. A frame of zero
  // length relies on this: its heading is zero, and dt 0 would otherwise turn at once.
  if (flat.sqrLength() < 1e-8f) return;
  // Yaw 0 looks along +z, so x comes first: direction (1, 0, 0) gives 90 degrees.
  const float wanted = std::atan2(flat.x, flat.z) * kRadToDeg;
  const float current = transform().eulerAngles().y;
  const float yaw = turnSpeed <= 0 || dt <= 0 ? wanted : current + clampf(deltaAngle(current, wanted),
                                                                          -turnSpeed * dt, turnSpeed * dt);
  const Vec3 e = transform().eulerAngles();
  transform().setEulerAngles({e.x, yaw, e.z});
}

void WaypointMover::update() {
  if (path.empty() || finished_) return;
  Engine& e = engine();
  float dt = e.time().deltaTime();
  if (paused_) {
    if (resumeAt_ < 0 || e.time().time() < resumeAt_) return;
    // Walk only the part of this frame after the pause ended.
    dt = std::min(dt, static_cast<float>(e.time().time() - resumeAt_));
    // Comes after dt is cut, because resume() overwrites resumeAt_.
    resume();
  }
  float budget = speed * dt;
  Vec3 at = transform().position();
  Vec3 heading{};
  // Walk the frame's distance, through as many points as it reaches.
  for (int guard = 0; budget > 0 && guard < static_cast<int>(path.size()) + 1; ++guard) {
    const Vec3 to = path[target_] - at;
    const float left = to.length();
    if (left > budget) {
      at = at + to * (budget / left);
      heading = to;
      budget = 0;
      break;
    }
    at = path[target_];
    // Points that coincide use up no budget; the loop's guard is what ends the walk then.
    budget -= left;
    if (left > 0) heading = to;
    if (!advance()) {
      finished_ = true;
      break;
    }
  }
  transform().setPosition(at);
  if (faceDirection) face(heading, dt);
}

namespace {
const ClassRegistration<WaypointMover> kRegistration("WaypointMover", [](ClassBuilder<WaypointMover>& c) {
  c.field("speed", &WaypointMover::speed);
  c.field("faceDirection", &WaypointMover::faceDirection);
  c.field("turnSpeed", &WaypointMover::turnSpeed);
  c.readOnly<bool>("isPaused", [](const WaypointMover& m) { return m.isPaused(); });
  c.readOnly<int>("targetIndex", [](const WaypointMover& m) { return m.targetIndex(); });
  c.method("resume", &WaypointMover::resume);
});
}  // namespace

}  // namespace offroad
