/*
 * Makes ready-made solids centred on the origin, each from a local ShapeBuilder that gathers
 * vertices and indices and gives them up in finish. Flat faces get their own vertices through quad
 * and flatTriangle, while the cylinder's side and the sphere take radial normals to look round.
 * Winding is settled in ShapeBuilder::triangle from a facing direction, so the shapes need not
 * list corners in a fixed turn.
 */
#include "platform/scene/MeshShapes.h"

#include <algorithm>
#include <cmath>

#include "platform/math/MathUtil.h"

namespace offroad {
namespace {

// Collects arrays and orients every triangle so that it faces along the normal it is given.
struct ShapeBuilder {
  // Parallel arrays: entry i of v, n and uv describes one vertex, and t holds such indices in
  // threes.
  std::vector<Vec3> v, n;
  std::vector<Vec2> uv;
  std::vector<int> t;

  int vertex(const Vec3& p, const Vec3& normal, Vec2 texcoord) {
    v.push_back(p);
    n.push_back(normal);
    uv.push_back(texcoord);
    return static_cast<int>(v.size()) - 1;
  }
  // Changes the winding only, not the stored normals, so `facing` should agree with those. A
  // triangle without area is stored as well, so callers leave those out themselves.
  void triangle(int a, int b, int c, const Vec3& facing) {
    if (dot(cross(v[b] - v[a], v[c] - v[a]), facing) < 0) std::swap(b, c);
    t.insert(t.end(), {a, b, c});
  }
  // A flat quad a-b-c-d (corners in order around its edge).
  void quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& normal) {
    const int i0 = vertex(a, normal, {0, 0}), i1 = vertex(b, normal, {1, 0});
    const int i2 = vertex(c, normal, {1, 1}), i3 = vertex(d, normal, {0, 1});
    triangle(i0, i1, i2, normal);
    triangle(i0, i2, i3, normal);
  }
  void flatTriangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& normal) {
    // The three vertex calls may run in any order; each returns the index of its own corner, so
    // the triangle comes out right either way.
    triangle(vertex(a, normal, {0, 0}), vertex(b, normal, {1, 0}), vertex(c, normal, {0, 1}), normal);
  }
  // Moves the arrays into the mesh, so a builder serves for one mesh.
  Mesh finish(const char* name, const Color& color) {
    Mesh m(name);
    m.setVertices(std::move(v));
    m.setNormals(std::move(n));
    m.setUv(std::move(uv));
    m.setTriangles(std::move(t));
    m.setColor(color);
    return m;
  }
};

}  // namespace

Mesh MeshShapes::box(const Vec3& size, const Color& color) {
  const Vec3 h = size * 0.5f;
  ShapeBuilder b;
  b.quad({h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {h.x, -h.y, h.z}, {1, 0, 0});
  b.quad({-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-1, 0, 0});
  b.quad({-h.x, h.y, -h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {0, 1, 0});
  b.quad({-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}, {0, -1, 0});
  b.quad({-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {0, 0, 1});
  b.quad({-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, -h.y, -h.z}, {0, 0, -1});
  return b.finish("box", color);
}

// Rim points are stored twice, once with a radial normal for the side and once with a vertical one
// for the cap, which keeps the edge sharp. That makes 8 vertices a segment plus the two centres:
// 98 for 12 segments.
Mesh MeshShapes::cylinder(float radius, float height, int segments, const Color& color) {
  segments = std::max(segments, 3);
  const float hy = height * 0.5f;
  ShapeBuilder b;
  const Vec3 up = Vec3::up(), down = -Vec3::up();
  const int topCentre = b.vertex({0, hy, 0}, up, {0.5f, 0.5f});
  const int bottomCentre = b.vertex({0, -hy, 0}, down, {0.5f, 0.5f});
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
    const Vec3 r0{std::cos(a0), 0, std::sin(a0)}, r1{std::cos(a1), 0, std::sin(a1)};
    // The last segment ends at u = 1 with vertices of its own, so the texture goes once around
    // without running backwards at the seam.
    const float u0 = float(i) / segments, u1 = float(i + 1) / segments;
    // Side: smooth, the normal is the radial direction.
    const int s0 = b.vertex(r0 * radius + Vec3{0, -hy, 0}, r0, {u0, 0});
    const int s1 = b.vertex(r1 * radius + Vec3{0, -hy, 0}, r1, {u1, 0});
    const int s2 = b.vertex(r1 * radius + Vec3{0, hy, 0}, r1, {u1, 1});
    const int s3 = b.vertex(r0 * radius + Vec3{0, hy, 0}, r0, {u0, 1});
    // The direction halfway between the two radial ones settles the winding for both triangles of
    // the side.
    const Vec3 mid = (r0 + r1).normalized();
    b.triangle(s0, s1, s2, mid);
    b.triangle(s0, s2, s3, mid);
    // Caps.
    const int t0 = b.vertex(r0 * radius + Vec3{0, hy, 0}, up, {0.5f + r0.x * 0.5f, 0.5f + r0.z * 0.5f});
    const int t1 = b.vertex(r1 * radius + Vec3{0, hy, 0}, up, {0.5f + r1.x * 0.5f, 0.5f + r1.z * 0.5f});
    b.triangle(topCentre, t0, t1, up);
    const int b0 = b.vertex(r0 * radius + Vec3{0, -hy, 0}, down, {0.5f + r0.x * 0.5f, 0.5f + r0.z * 0.5f});
    const int b1 = b.vertex(r1 * radius + Vec3{0, -hy, 0}, down, {0.5f + r1.x * 0.5f, 0.5f + r1.z * 0.5f});
    b.triangle(bottomCentre, b0, b1, down);
  }
  return b.finish("cylinder", color);
}

Mesh MeshShapes::wedge(const Vec3& size, const Color& color) {
  const Vec3 h = size * 0.5f;
  ShapeBuilder b;
  // Bottom, back wall at +z, and the slope from the bottom front edge to the top back edge.
  b.quad({-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}, {0, -1, 0});
  b.quad({-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {0, 0, 1});
  // Square to the slope, which rises size.y over size.z: for height 1 and depth 2 the slope runs
  // along (0, 1, 2) and this along (0, 2, -1), up and to the front.
  const Vec3 slope = Vec3{0, size.z, -size.y}.normalized();
  b.quad({-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, slope);
  b.flatTriangle({h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {1, 0, 0});
  b.flatTriangle({-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-1, 0, 0});
  return b.finish("wedge", color);
}

// Lays a grid of rings + 1 rows by segments + 1 columns; the extra column repeats the first
// position with u = 1. With 8 segments and 4 rings that is 45 vertices and 48 triangles.
Mesh MeshShapes::sphere(float radius, int segments, int rings, const Color& color) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  ShapeBuilder b;
  for (int r = 0; r <= rings; ++r) {
    const float polar = kPi * r / rings;  // 0 at the top pole
    for (int s = 0; s <= segments; ++s) {
      const float az = 2 * kPi * s / segments;
      const Vec3 dir{std::sin(polar) * std::cos(az), std::cos(polar), std::sin(polar) * std::sin(az)};
      b.vertex(dir * radius, dir, {float(s) / segments, 1 - float(r) / rings});
    }
  }
  const int row = segments + 1;
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // c lies one row below a. With 8 segments a row is 9 long, so ring 1, segment 2 gives a = 11
      // and c = 20.
      const int a = r * row + s, c = a + row;
      // The average of the four corner normals points outward even at the poles, where two of them
      // are the same.
      const Vec3 out = (b.n[a] + b.n[a + 1] + b.n[c] + b.n[c + 1]).normalized();
      if (r > 0) b.triangle(a, a + 1, c + 1, out);           // the top ring's upper triangle is degenerate
      if (r < rings - 1) b.triangle(a, c + 1, c, out);       // and so is the bottom ring's lower one
    }
  return b.finish("sphere", color);
}

// A level grid facing up, its cells sharing vertices. A width of 10 in 5 cells puts columns at x =
// -5, -3 and so on to 5; cell counts below 1 are raised to 1 to avoid dividing by zero.
Mesh MeshShapes::plane(float width, float depth, int cellsX, int cellsZ, const Color& color) {
  cellsX = std::max(cellsX, 1);
  cellsZ = std::max(cellsZ, 1);
  ShapeBuilder b;
  for (int z = 0; z <= cellsZ; ++z)
    for (int x = 0; x <= cellsX; ++x) {
      const float u = float(x) / cellsX, w = float(z) / cellsZ;
      b.vertex({(u - 0.5f) * width, 0, (w - 0.5f) * depth}, Vec3::up(), {u, w});
    }
  const int row = cellsX + 1;
  for (int z = 0; z < cellsZ; ++z)
    for (int x = 0; x < cellsX; ++x) {
      const int a = z * row + x;
      // Both triangles share the diagonal from a to the opposite corner, so the cell is covered
      // without gap or overlap.
      b.triangle(a, a + row, a + row + 1, Vec3::up());
      b.triangle(a, a + row + 1, a + 1, Vec3::up());
    }
  return b.finish("plane", color);
}

}  // namespace offroad
