/*
 * Stores the vertex arrays and derives normals and bounds from them. The setters take whole arrays
 * without comparing lengths, so a mesh may be inconsistent while it is being built; the code that
 * reads indices checks them itself. Moving vertices updates the bounds but not the normals, which
 * need a recalculateNormals() call once vertices and triangles are both set.
 */
#include "platform/scene/Mesh.h"

#include <algorithm>

namespace offroad {

void Mesh::setVertices(std::vector<Vec3> v) {
  vertices_ = std::move(v);
  recalculateBounds();
  changed();
}

void Mesh::setNormals(std::vector<Vec3> n) {
  normals_ = std::move(n);
  changed();
}

void Mesh::setColors(std::vector<Color> c) {
  colors_ = std::move(c);
  changed();
}

void Mesh::setUv(std::vector<Vec2> uv) {
  uv_ = std::move(uv);
  changed();
}

void Mesh::setTangents(std::vector<Vec4> t) {
  tangents_ = std::move(t);
  changed();
}

void Mesh::setTriangles(std::vector<int> t) {
  triangles_ = std::move(t);
  changed();
}

void Mesh::setColor(const Color& c) {
  // Sized by the present vertex count, so vertices set later with a different count leave the
  // colours out of step.
  colors_.assign(vertices_.size(), c);
  changed();
}

void Mesh::clear() {
  vertices_.clear();
  normals_.clear();
  colors_.clear();
  uv_.clear();
  tangents_.clear();
  triangles_.clear();
  bounds_ = {};
  changed();
}

void Mesh::recalculateNormals() {
  std::vector<Vec3> n(vertices_.size());
  const size_t count = vertices_.size();
  for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    const int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
    // Indices have not been checked at this point; a triangle with a bad one is left out so that
    // it cannot read or write past the arrays.
    if (a < 0 || b < 0 || c < 0 || size_t(a) >= count || size_t(b) >= count || size_t(c) >= count) continue;
    // The cross product's length is twice the triangle's area, which gives the weighting.
    const Vec3 face = cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    n[a] += face;
    n[b] += face;
    n[c] += face;
  }
  for (Vec3& v : n) {
    v = v.normalized();
    // Vertices used by no triangle, or only by zero-area ones, sum to zero and get a usable
    // direction here.
    if (v == Vec3::zero()) v = Vec3::up();
  }
  normals_ = std::move(n);
  changed();
}

// Leaves the version alone; setVertices() and append() bump it themselves afterwards.
void Mesh::recalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  // Starting from a real vertex rather than zero keeps the origin out of the box when the mesh
  // lies away from it.
  Vec3 lo = vertices_.front(), hi = vertices_.front();
  for (const Vec3& v : vertices_) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
  }
  bounds_ = Bounds::fromMinMax(lo, hi);
}

// An empty triangle list passes, since it has no index to reject.
bool Mesh::isDrawable(std::string* why) const {
  if (triangles_.size() % 3 != 0) {
    if (why) *why = "triangle list has " + std::to_string(triangles_.size()) + " indices, not a multiple of 3";
    return false;
  }
  for (int i : triangles_) {
    if (i < 0 || i >= vertexCount()) {
      if (why) *why = "triangle index " + std::to_string(i) + " outside 0.." + std::to_string(vertexCount() - 1);
      return false;
    }
  }
  return true;
}

void Mesh::append(const Mesh& other, const Mat4& placement) {
  const size_t base = vertices_.size(), added = other.vertices_.size();
  // Keep every optional array in step with the vertices when either side has it.
  auto fit = [&](auto& mine, const auto& theirs, auto fallback) {
    if (mine.empty() && theirs.empty()) return;
    // Pads or cuts this mesh's array to its old vertex count, so the added entries start at the
    // right index. With 4 uncoloured vertices here and 3 coloured ones appended, the result is 4
    // whites followed by the 3 colours; an array of the wrong length in the other mesh is replaced
    // by the fallback.
    mine.resize(base, fallback);
    for (size_t i = 0; i < added; ++i) mine.push_back(theirs.size() == added ? theirs[i] : fallback);
  };
  std::vector<Vec3> movedNormals;
  if (other.normals_.size() == added) {
    movedNormals.reserve(added);
    for (const Vec3& n : other.normals_) movedNormals.push_back(placement.multiplyVector(n).normalized());
  }
  fit(normals_, movedNormals, Vec3::up());
  fit(colors_, other.colors_, Color::white());
  fit(uv_, other.uv_, Vec2{});
  fit(tangents_, other.tangents_, Vec4{1, 0, 0, 1});
  for (const Vec3& v : other.vertices_) vertices_.push_back(placement.multiplyPoint(v));
  // Appended vertices start at base, so with 4 vertices already here the other mesh's index 2
  // becomes 6.
  for (int i : other.triangles_) triangles_.push_back(i + static_cast<int>(base));
  recalculateBounds();
  changed();
}

}  // namespace offroad
