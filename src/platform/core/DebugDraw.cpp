#include "platform/core/DebugDraw.h"

namespace offroad {

// Clearing keeps the storage, so a steady number of lines per frame allocates nothing after the first frames.
void DebugDraw::beginFrame(bool physicsStepsDue) {
  frameLines_.clear();
  if (physicsStepsDue) stepLines_.clear();
  dirty_ = true;
}

void DebugDraw::clear() {
  stepLines_.clear();
  frameLines_.clear();
  dirty_ = true;
}

const std::vector<DebugLine>& DebugDraw::lines() const {
  if (dirty_) {
    all_.assign(stepLines_.begin(), stepLines_.end());
    all_.insert(all_.end(), frameLines_.begin(), frameLines_.end());
    dirty_ = false;
  }
  return all_;
}

}  // namespace offroad
