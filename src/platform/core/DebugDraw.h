#pragma once
// Debug lines: world-space segments that game code records and the renderer draws over the world with the
// main camera. Lines recorded in a physics step stay until the next frame that runs physics steps, so they
// do not flicker in frames without one; lines recorded elsewhere last for their frame. Recording costs
// nothing but a flag test while `enabled` is false (the default; the F1 debug overlay turns it on).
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

  /// Records the segment a-b (world space) in colour c; does nothing while disabled.
  void line(const Vec3& a, const Vec3& b, const Color& c) {
    if (!enabled) return;
    (inPhysicsStep_ ? stepLines_ : frameLines_).push_back({a, b, c});
    dirty_ = true;
  }
  /// The lines to draw now: the last physics steps' lines, then this frame's, each in the order recorded.
  /// Valid until the next recording or frame.
  const std::vector<DebugLine>& lines() const;

  /// The engine's frame hooks: a frame begins (its physics steps, if any, replace the step lines), and the
  /// physics steps begin and end.
  void beginFrame(bool physicsStepsDue);
  void setInPhysicsStep(bool on) { inPhysicsStep_ = on; }
  /// Forgets every line.
  void clear();

 private:
  std::vector<DebugLine> stepLines_, frameLines_;
  mutable std::vector<DebugLine> all_;
  mutable bool dirty_ = false;
  bool inPhysicsStep_ = false;
};

}  // namespace offroad
