#include "platform/core/DebugDraw.h"

namespace offroad {

// Keeps the storage, so a steady number of lines per frame allocates nothing after the first frames.
void DebugDraw::clear() { lines_.clear(); }

}  // namespace offroad
