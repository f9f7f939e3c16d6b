#pragma once
// The vertex format meshes are drawn with: interleaved position, normal, colour and texture coordinates
// at attribute locations 0..3 (the mesh shaders bind them so).
#include "platform/math/Vector.h"

namespace offroad {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Color color;
  Vec2 uv;

  /// Describes this layout to the bound vertex array and buffer. Needs a current GL context.
  static void describe();
};

/// One copy of an instanced mesh: its placement (columns of the world matrix) and tint, at attribute
/// locations 4..8, advancing once per copy.
struct InstanceData {
  float model[16];
  Color tint;

  /// Describes this layout to the bound vertex array and buffer. Needs a current GL context.
  static void describe();
};

}  // namespace offroad
