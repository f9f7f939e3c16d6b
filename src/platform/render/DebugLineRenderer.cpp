/*
 * Draws coloured line segments by rebuilding a vertex list each call, two vertices per line, and
 * streaming it to the GPU for a single draw call. It needs a successful init first, since draw
 * returns at once while the buffer has not been created.
 */
#include "platform/render/DebugLineRenderer.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace offroad {
namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace

bool DebugLineRenderer::init(std::string& error) {
  if (!program_.build(kVertex, kFragment, error)) {
    error = "debug line " + error;
    return false;
  }
  // Three position floats, then four colour floats, in the order of the vertex shader's locations
  // 0 and 1.
  buffer_.create(sizeof(Vertex), {{3, offsetof(Vertex, position)}, {4, offsetof(Vertex, color)}});
  return true;
}

void DebugLineRenderer::draw(const std::vector<DebugLine>& lines, const Mat4& viewProjection) {
  if (lines.empty() || !buffer_.created()) return;
  vertices_.clear();
  vertices_.reserve(lines.size() * 2);
  for (const DebugLine& l : lines) {
    vertices_.push_back({l.from, l.color});
    vertices_.push_back({l.to, l.color});
  }
  program_.use();
  program_.set("uViewProjection", viewProjection);
  // Every state the lines depend on is set here, so nothing left by an earlier pass matters; none
  // of it is restored afterwards.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  buffer_.bind();
  buffer_.upload(vertices_.data(), vertices_.size() * sizeof(Vertex));
  glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(vertices_.size()));
  StreamVertexBuffer::unbind();
}

}  // namespace offroad
