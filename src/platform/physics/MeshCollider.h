#pragma once
// A collider made from triangles: either the exact triangle mesh (static or kinematic bodies only) or its
// convex hull (any body).
#include <string>
#include <vector>

#include "platform/physics/Collider.h"

namespace offroad {

class Mesh;

class MeshCollider final : public Collider {
 public:
  /// Vertices in the object's own frame (metres) and three indices per triangle. Returns false and leaves
  /// the collider as it was when an index is out of range or the index count is not a multiple of three;
  /// `error` (when given) then says which.
  bool setMesh(std::vector<Vec3> vertices, std::vector<int> triangles, std::string* error = nullptr);
  /// Copies the geometry of a scene mesh (its vertices and triangles as they are now).
  bool setMesh(const Mesh& mesh, std::string* error = nullptr);
  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<int>& triangles() const { return triangles_; }

  /// Use the convex hull of the vertices instead of the triangles. A non-convex mesh on a moving
  /// (non-kinematic) body is always treated as convex, as a triangle soup cannot tumble reliably.
  bool convex() const { return convex_; }
  void setConvex(bool on);

 protected:
  std::unique_ptr<btCollisionShape> buildShape(const Vec3& scale, bool convexOnly) const override;
  Vec3 shapeOffset(const Vec3&) const override { return {}; }
  float volume(const Vec3& scale) const override;
  bool isConcave() const override { return !convex_; }

 private:
  std::vector<Vec3> vertices_;
  std::vector<int> triangles_;
  bool convex_ = false;
};

}  // namespace offroad
