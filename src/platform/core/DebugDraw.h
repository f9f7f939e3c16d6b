#pragma once
// Debug lines of one frame: world-space segments that game code records while the frame runs and the
// renderer draws over the world with the main camera. The engine clears them at the start of every frame
// (before the physics steps), so a line shows for the frame that recorded it. Recording costs nothing
// but a flag test while `enabled` is false (the default; the F1 debug overlay turns it on).
#include <vector>

#include "platform/math/Vector.h"

namespace offroad {

struct DebugLine {
  Vec3 from;  ///< world space, metres
  Vec3 to;
  Color color;
};

class DebugDraw {
 public:
  /// Lines are kept only while this is true.
  bool enabled = false;

  /// Records the segment a-b (world space) in colour c for this frame; does nothing while disabled.
  void line(const Vec3& a, const Vec3& b, const Color& c) {
    if (!enabled) return;
    lines_.push_back({a, b, c});
  }
  /// This frame's lines in the order recorded; valid until the next clear().
  const std::vector<DebugLine>& lines() const { return lines_; }
  void clear();

 private:
  std::vector<DebugLine> lines_;
};

}  // namespace offroad
