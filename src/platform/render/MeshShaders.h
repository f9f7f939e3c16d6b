#pragma once
// The GLSL of the world's surfaces, one source with switches: plain meshes, instanced scenery, textured
// terrain and water, each with or without lamps and with no, hard or soft shadows. Every switch left off
// costs nothing per pixel, which matters on a software renderer where each pixel runs the whole shader.
#include <string>

namespace offroad {

struct MeshVariant {
  enum class Kind { Mesh, Terrain, Water, Glint };
  Kind kind = Kind::Mesh;
  /// Placement and tint per copy come from instance attributes (locations 4..8).
  bool instanced = false;
  /// Point and spot lights evaluated (a uniform count up to FrameLighting::kMaxLightsPerObject).
  bool lamps = false;
  /// 0 no shadows, 1 one filtered sample, 2 four (softer edges).
  int shadows = 0;

  /// A small number that tells variants apart (for caches).
  int key() const { return static_cast<int>(kind) | (instanced ? 8 : 0) | (lamps ? 16 : 0) | (shadows << 5); }
};

class MeshShaders {
 public:
  static std::string vertex(const MeshVariant& v);
  static std::string fragment(const MeshVariant& v);
  /// Depth only, for the shadow map (instanced or not).
  static std::string depthVertex(bool instanced);
  static std::string depthFragment();
};

}  // namespace offroad
