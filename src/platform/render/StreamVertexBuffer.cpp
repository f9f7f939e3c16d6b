/*
 * Keeps one vertex array and one buffer for data that changes between draws. `create` comes first,
 * then `bind`, `upload` and the draw, as `upload` writes to whichever array buffer is bound.
 */
#include "platform/render/StreamVertexBuffer.h"

#include <epoxy/gl.h>

namespace offroad {

StreamVertexBuffer::~StreamVertexBuffer() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
}

void StreamVertexBuffer::create(size_t stride, std::initializer_list<Attribute> attributes) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  bind();
  GLuint location = 0;
  for (const Attribute& a : attributes) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, a.components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<void*>(a.offset));
    ++location;
  }
  unbind();
}

// The array buffer binding is not part of a vertex array's state, so it is set separately for
// `upload`.
void StreamVertexBuffer::bind() const {
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
}

void StreamVertexBuffer::unbind() { glBindVertexArray(0); }

void StreamVertexBuffer::upload(const void* data, size_t bytes) const {
  // Allocates new storage of this size each time, so the size may differ between uploads.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
}

}  // namespace offroad
