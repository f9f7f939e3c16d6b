#pragma once
// Triangle mesh data that scripts build, read and rewrite (skid marks every frame, dented bodies after a
// crash). Attribute arrays other than the vertices are optional: empty means "use the default" (normal up,
// colour white, uv zero); a non-empty one must have one entry per vertex or it is ignored when drawn.
// Every change bumps version(), which is how the renderer and colliders notice that they must re-read it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Matrix4.h"
#include "platform/math/Vector.h"
#include "platform/scene/Bounds.h"

namespace offroad {

class Mesh {
 public:
  Mesh() = default;
  explicit Mesh(std::string meshName) : name(std::move(meshName)) {}

  std::string name;

  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<Vec3>& normals() const { return normals_; }
  /// Vertex colours with alpha (0..1); multiplied by the renderer's colour.
  const std::vector<Color>& colors() const { return colors_; }
  const std::vector<Vec2>& uv() const { return uv_; }
  /// Tangents (xyz direction, w handedness); kept for scripts, not used for drawing.
  const std::vector<Vec4>& tangents() const { return tangents_; }
  /// Three vertex indices per triangle, clockwise seen from the front (the side the normal points to).
  const std::vector<int>& triangles() const { return triangles_; }

  /// Replaces the vertex positions and recomputes the bounds.
  void setVertices(std::vector<Vec3> v);
  void setNormals(std::vector<Vec3> n);
  void setColors(std::vector<Color> c);
  void setUv(std::vector<Vec2> uv);
  void setTangents(std::vector<Vec4> t);
  /// Replaces the triangle list. Indices are checked when the mesh is drawn or used as a collider, not here,
  /// so arrays may be set in any order.
  void setTriangles(std::vector<int> t);
  /// Sets every vertex colour to `c`.
  void setColor(const Color& c);
  /// Empties every array.
  void clear();

  /// Normals from the triangles: each vertex gets the area-weighted average of the faces that use it.
  /// Meshes built with one vertex per face corner (the low-poly look) therefore stay flat-shaded.
  void recalculateNormals();
  void recalculateBounds();
  /// Extent of the vertices in the mesh's own space; zero-sized at the origin when empty.
  const Bounds& bounds() const { return bounds_; }

  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }
  /// True when the triangle list can be drawn: a multiple of three indices, each naming a vertex. On false
  /// `why` (when given) says what is wrong.
  bool isDrawable(std::string* why = nullptr) const;

  /// Bumped by every change.
  uint64_t version() const { return version_; }

  /// Appends another mesh's geometry placed by `placement` (used to assemble vehicles and props from
  /// primitives). Arrays this mesh or the other lacks are filled with defaults so they stay in step.
  void append(const Mesh& other, const Mat4& placement = Mat4::identity());

 private:
  void changed() { ++version_; }
  std::vector<Vec3> vertices_;
  std::vector<Vec3> normals_;
  std::vector<Color> colors_;
  std::vector<Vec2> uv_;
  std::vector<Vec4> tangents_;
  std::vector<int> triangles_;
  Bounds bounds_;
  uint64_t version_ = 0;
};

}  // namespace offroad
