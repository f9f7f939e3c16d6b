/*
 * Tells OpenGL where the fields of mesh vertices and instance data lie in the bound buffer. The
 * two use separate locations, so one vertex array can hold both: bind the mesh buffer before the
 * first call and the instance buffer before the second.
 */
#include "platform/render/VertexLayout.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace offroad {

void MeshVertex::describe() {
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
}

void InstanceData::describe() {
  const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
  for (int column = 0; column < 4; ++column) {
    const GLuint at = static_cast<GLuint>(4 + column);
    glEnableVertexAttribArray(at);
    // A matrix attribute takes one location per column: column 2 is at location 6, 32 bytes into
    // model.
    glVertexAttribPointer(at, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(InstanceData, model) + sizeof(float) * 4 * column));
    glVertexAttribDivisor(at, 1);
  }
  glEnableVertexAttribArray(8);
  glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(InstanceData, tint)));
  // Without the divisor the tint would advance per vertex.
  glVertexAttribDivisor(8, 1);
}

}  // namespace offroad
