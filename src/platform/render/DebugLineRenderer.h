#pragma once
// Draws the frame's debug lines (see DebugDraw) as plain vertex-coloured GL lines, depth tested against the
// world already in the frame buffer, unlit and without fog. Needs a current GL context.
#include <string>
#include <vector>

#include "platform/core/DebugDraw.h"
#include "platform/render/GlProgram.h"
#include "platform/render/StreamVertexBuffer.h"

namespace offroad {

class DebugLineRenderer {
 public:
  bool init(std::string& error);
  /// Draws `lines` (world space) into the bound frame buffer and viewport; nothing when there are none.
  void draw(const std::vector<DebugLine>& lines, const Mat4& viewProjection);

 private:
  struct Vertex {
    Vec3 position;
    Color color;
  };
  GlProgram program_;
  StreamVertexBuffer buffer_;
  std::vector<Vertex> vertices_;
};

}  // namespace offroad
