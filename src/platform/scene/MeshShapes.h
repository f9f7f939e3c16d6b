#pragma once
// Procedural low-poly shapes that content assembles into vehicles, props and scenery. Every shape is
// centred on the origin of its own space (the plane lies in y = 0), has outward normals, a uniform vertex
// colour and simple texture coordinates. Combine shapes with Mesh::append.
#include "platform/scene/Mesh.h"

namespace offroad {

class MeshShapes {
 public:
  /// A box of `size` metres (x, y, z); flat faces.
  static Mesh box(const Vec3& size, const Color& color = Color::white());
  /// A cylinder standing along y: `radius` and `height` in metres, `segments` (at least 3) around. The side is
  /// smooth-shaded, the caps are flat. Lay it on its side (a wheel) by appending it with a rotation.
  static Mesh cylinder(float radius, float height, int segments = 16, const Color& color = Color::white());
  /// A ramp of `size` metres: the full width along x, rising from the bottom at -z to the top at +z, so a
  /// vehicle driving forward (+z) climbs it. Flat faces.
  static Mesh wedge(const Vec3& size, const Color& color = Color::white());
  /// A smooth sphere of `radius` metres with `segments` (at least 3) around and `rings` (at least 2) from pole
  /// to pole.
  static Mesh sphere(float radius, int segments = 16, int rings = 8, const Color& color = Color::white());
  /// A flat ground piece of `width` (x) by `depth` (z) metres facing up, split into cellsX by cellsZ quads
  /// (at least 1 each) so that scripts can bend it and lights fall on it smoothly.
  static Mesh plane(float width, float depth, int cellsX = 1, int cellsZ = 1, const Color& color = Color::white());
};

}  // namespace offroad
