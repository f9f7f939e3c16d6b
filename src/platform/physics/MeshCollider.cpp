/*
 * Holds a triangle list that has passed its checks and turns it into a Bullet shape on demand, as
 * a convex hull of the vertices or as the triangles themselves. New geometry and a flipped convex
 * switch both end in shapeChanged(), while buildShape() and volume() only read the stored arrays
 * and take the scale as an argument. Nothing is stored until the whole input has passed, so
 * buildShape() can index vertices_ without checking again.
 */
#include "platform/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btShapeHull.h>

#include "platform/physics/detail/BulletMath.h"
#include "platform/scene/Mesh.h"

namespace offroad {

namespace {

// Bullet's triangle-mesh shape only points at its triangles; this one owns them.
class OwnedTriangleMeshShape final : public btBvhTriangleMeshShape {
 public:
  // Bases are initialised before members, so Bullet gets the raw pointer while the parameter still
  // owns the mesh, and the move comes after.
  explicit OwnedTriangleMeshShape(std::unique_ptr<btTriangleMesh> mesh)
      : btBvhTriangleMeshShape(mesh.get(), true), mesh_(std::move(mesh)) {}

 private:
  std::unique_ptr<btTriangleMesh> mesh_;
};

// Hulls with more points than this are simplified (contacts on big hulls are slow and no more accurate).
constexpr int kMaxHullPoints = 64;

}  // namespace

bool MeshCollider::setMesh(std::vector<Vec3> vertices, std::vector<int> triangles, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = "mesh collider: " + why;
    return false;
  };
  if (triangles.size() % 3 != 0)
    return fail("triangle index count " + std::to_string(triangles.size()) + " is not a multiple of 3");
  // Two empty lists pass and clear the collider, after which buildShape() returns null.
  for (size_t i = 0; i < triangles.size(); ++i)
    if (triangles[i] < 0 || triangles[i] >= static_cast<int>(vertices.size()))
      return fail("triangle index " + std::to_string(i) + " names vertex " + std::to_string(triangles[i]) +
                  " of " + std::to_string(vertices.size()));
  for (size_t i = 0; i < vertices.size(); ++i)
    if (!vertices[i].isFinite()) return fail("vertex " + std::to_string(i) + " is not a finite position");
  vertices_ = std::move(vertices);
  triangles_ = std::move(triangles);
  shapeChanged();
  return true;
}

bool MeshCollider::setMesh(const Mesh& mesh, std::string* error) {
  return setMesh(mesh.vertices(), mesh.triangles(), error);
}

void MeshCollider::setConvex(bool on) {
  if (convex_ == on) return;
  convex_ = on;
  shapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::buildShape(const Vec3& scale, bool convexOnly) const {
  if (convex_ || convexOnly) {
    if (vertices_.empty()) return nullptr;
    btConvexHullShape raw;
    // The scale is baked into the points, so getUnscaledPoints() below already gives scaled
    // positions. Passing false puts off the bounds until the one recalcLocalAabb() after the loop.
    for (const Vec3& v : vertices_) raw.addPoint(bt::vec(offroad::scale(v, scale)), false);
    raw.recalcLocalAabb();
    auto hull = std::make_unique<btConvexHullShape>();
    if (raw.getNumPoints() > kMaxHullPoints) {
      btShapeHull simplified(&raw);
      simplified.buildHull(raw.getMargin());
      for (int i = 0; i < simplified.numVertices(); ++i)
        hull->addPoint(simplified.getVertexPointer()[i], false);
    } else {
      for (int i = 0; i < raw.getNumPoints(); ++i) hull->addPoint(raw.getUnscaledPoints()[i], false);
    }
    hull->recalcLocalAabb();
    hull->setMargin(0.01f);
    return hull;
  }
  if (triangles_.empty()) return nullptr;
  auto mesh = std::make_unique<btTriangleMesh>();
  for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    mesh->addTriangle(bt::vec(offroad::scale(vertices_[triangles_[i]], scale)),
                      bt::vec(offroad::scale(vertices_[triangles_[i + 1]], scale)),
                      bt::vec(offroad::scale(vertices_[triangles_[i + 2]], scale)));
  }
  return std::make_unique<OwnedTriangleMeshShape>(std::move(mesh));
}

// Measures the box after scaling, so a mirrored axis cannot make a side negative. A scaled box of
// 2 by 1 by 4 gives 0.5 * 8 = 4, whether or not the collider is convex.
float MeshCollider::volume(const Vec3& scale) const {
  if (vertices_.empty()) return 0;
  Vec3 lo = offroad::scale(vertices_[0], scale), hi = lo;
  for (const Vec3& v : vertices_) {
    const Vec3 p = offroad::scale(v, scale);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  // A hull fills roughly half its box.
  return 0.5f * (hi.x - lo.x) * (hi.y - lo.y) * (hi.z - lo.z);
}

}  // namespace offroad
