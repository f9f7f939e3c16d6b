/*
 * Builds a GLSL program from two sources and sets its uniforms by name, asking the driver for each
 * location once and then answering from a map. The order of calls is build, use, then set, because
 * the setters write to whichever program is current.
 */
#include "platform/render/GlProgram.h"

#include <epoxy/gl.h>

#include <vector>

namespace offroad {
namespace {

// Returns 0 on failure, with the stage's name and the driver's log in error; otherwise the caller
// owns the shader and must delete it.
GLuint compile(GLenum kind, const char* source, std::string& error) {
  const GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // The extra zeroed character keeps the text terminated even when the driver reports a log
    // length of 0.
    std::vector<char> log(static_cast<size_t>(len) + 1);
    glGetShaderInfoLog(s, len, nullptr, log.data());
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GlProgram::~GlProgram() {
  if (program_) glDeleteProgram(program_);
}

bool GlProgram::build(const char* vertexSource, const char* fragmentSource, std::string& error) {
  const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
  if (!vs) return false;
  const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // Attached shaders are only marked for deletion here; GL frees them along with the program, so
  // this suits both a good and a failed link.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<size_t>(len) + 1);
    glGetProgramInfoLog(program_, len, nullptr, log.data());
    error = std::string("link: ") + log.data();
    glDeleteProgram(program_);
    // Zero stops the destructor from deleting the program a second time.
    program_ = 0;
    return false;
  }
  return true;
}

void GlProgram::use() const { glUseProgram(program_); }

int GlProgram::location(const char* name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  const int loc = glGetUniformLocation(program_, name);
  // A missing name is stored as -1 too, so it costs one driver query and the setters skip it from
  // then on.
  locations_.emplace(name, loc);
  return loc;
}

void GlProgram::set(const char* name, const Mat4& m) {
  // GL_FALSE uploads the matrix untransposed, so its floats must already be in column-major order.
  if (const int l = location(name); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, m.m);
}
void GlProgram::set(const char* name, const Vec3& v) {
  if (const int l = location(name); l >= 0) glUniform3f(l, v.x, v.y, v.z);
}
void GlProgram::set(const char* name, const Vec2& v) {
  if (const int l = location(name); l >= 0) glUniform2f(l, v.x, v.y);
}
void GlProgram::set(const char* name, const Color& c) {
  if (const int l = location(name); l >= 0) glUniform4f(l, c.r, c.g, c.b, c.a);
}
void GlProgram::set(const char* name, float f) {
  if (const int l = location(name); l >= 0) glUniform1f(l, f);
}
void GlProgram::set(const char* name, int i) {
  if (const int l = location(name); l >= 0) glUniform1i(l, i);
}
void GlProgram::set(const char* name, const Vec3* v, int count) {
  // The elements are read as one run of floats starting at the first x, which relies on Vec3 being
  // three packed floats; a count of 0 leaves the uniform unchanged.
  if (const int l = location(name); l >= 0 && count > 0) glUniform3fv(l, count, &v->x);
}
void GlProgram::set(const char* name, const Color* c, int count) {
  if (const int l = location(name); l >= 0 && count > 0) glUniform4fv(l, count, &c->r);
}
void GlProgram::set(const char* name, const float* f, int count) {
  if (const int l = location(name); l >= 0 && count > 0) glUniform1fv(l, count, f);
}

}  // namespace offroad
