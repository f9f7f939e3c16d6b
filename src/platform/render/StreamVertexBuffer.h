#pragma once
// A vertex array with one vertex buffer that is refilled whenever it is drawn (particles, debug lines).
// Attributes are floats at the given offsets, at locations 0, 1, 2... in order. Needs a current GL context
// for every call, and for its destruction once created.
#include <cstddef>
#include <initializer_list>

namespace offroad {

class StreamVertexBuffer {
 public:
  struct Attribute {
    int components;  ///< floats in the attribute, 1..4
    size_t offset;   ///< bytes from the start of a vertex
  };

  StreamVertexBuffer() = default;
  ~StreamVertexBuffer();
  StreamVertexBuffer(const StreamVertexBuffer&) = delete;
  StreamVertexBuffer& operator=(const StreamVertexBuffer&) = delete;

  /// Makes the vertex array for vertices of `stride` bytes.
  void create(size_t stride, std::initializer_list<Attribute> attributes);
  bool created() const { return vao_ != 0; }
  /// Binds the vertex array (and its buffer) for uploads and draws.
  void bind() const;
  static void unbind();
  /// Replaces the bound buffer's contents with `bytes` bytes from `data`.
  void upload(const void* data, size_t bytes) const;

 private:
  unsigned vao_ = 0, vbo_ = 0;
};

}  // namespace offroad
