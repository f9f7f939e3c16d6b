#pragma once
// A linked GLSL program with its uniforms looked up by name. Needs a current GL context.
#include <string>
#include <unordered_map>

#include "platform/math/Matrix4.h"

namespace offroad {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  /// Compiles and links; on failure returns false with the compiler's log in `error`.
  bool build(const char* vertexSource, const char* fragmentSource, std::string& error);
  void use() const;
  unsigned id() const { return program_; }

  /// Uniform setters; unknown names (optimised away) are ignored.
  void set(const char* name, const Mat4& m);
  void set(const char* name, const Vec3& v);
  void set(const char* name, const Vec2& v);
  void set(const char* name, const Color& c);
  void set(const char* name, float f);
  void set(const char* name, int i);
  /// Arrays of vectors (light lists).
  void set(const char* name, const Vec3* v, int count);
  void set(const char* name, const float* f, int count);
  void set(const char* name, const Color* c, int count);

 private:
  int location(const char* name);
  unsigned program_ = 0;
  std::unordered_map<std::string, int> locations_;
};

}  // namespace offroad
