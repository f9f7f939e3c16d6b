#pragma once
// The compiled variants of the world's shaders (see MeshShaders), built when first asked for. A variant
// the driver refuses is reported once and then drawn with the plain variant of its kind.
#include <map>
#include <memory>
#include <string>

#include "platform/render/GlProgram.h"
#include "platform/render/MeshShaders.h"

namespace offroad {

class Log;

class MeshPrograms {
 public:
  explicit MeshPrograms(Log& log) : log_(log) {}

  /// Builds the variants every scene uses, so the first frames do not stall on compiling. False with the
  /// driver's message when even the plain mesh shader is refused.
  bool init(std::string& error);
  /// The program of a variant, or nullptr when neither it nor its plain form can be built.
  GlProgram* get(const MeshVariant& variant);
  /// The shadow map's depth-only program.
  GlProgram* depth(bool instanced);

 private:
  GlProgram* build(int key, const std::string& vertex, const std::string& fragment, const std::string& what);
  Log& log_;
  std::map<int, std::unique_ptr<GlProgram>> programs_;
  std::map<int, bool> refused_;
};

}  // namespace offroad
