// Meshes and the procedural shapes content builds vehicles and props from.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/scene/Mesh.h"
#include "platform/scene/MeshFilter.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/MeshShapes.h"

using namespace offroad;

namespace {

Vec3 faceNormal(const Mesh& m, int tri) {
  const auto& v = m.vertices();
  const auto& t = m.triangles();
  return cross(v[t[tri * 3 + 1]] - v[t[tri * 3]], v[t[tri * 3 + 2]] - v[t[tri * 3]]);
}

Vec3 centroid(const Mesh& m, int tri) {
  const auto& v = m.vertices();
  const auto& t = m.triangles();
  return (v[t[tri * 3]] + v[t[tri * 3 + 1]] + v[t[tri * 3 + 2]]) / 3;
}

// Edges by the positions of their ends, so shapes with one vertex per face corner are checked as surfaces.
using Key = std::tuple<long, long, long>;
Key key(const Vec3& p) { return {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)}; }

// True when every edge is shared by exactly two triangles that run along it in opposite directions: the
// surface is closed and consistently wound.
bool closedAndConsistent(const Mesh& m) {
  std::map<std::pair<Key, Key>, int> directed;
  for (int i = 0; i < m.triangleCount(); ++i) {
    if (faceNormal(m, i).sqrLength() < 1e-12f) continue;  // degenerate pole triangles add no edges
    for (int e = 0; e < 3; ++e) {
      const Key a = key(m.vertices()[m.triangles()[i * 3 + e]]);
      const Key b = key(m.vertices()[m.triangles()[i * 3 + (e + 1) % 3]]);
      ++directed[{a, b}];
    }
  }
  for (const auto& [edge, count] : directed) {
    const auto back = directed.find({edge.second, edge.first});
    if (count != 1 || back == directed.end() || back->second != 1) return false;
  }
  return true;
}

struct ShapeCase {
  const char* name;
  std::function<Mesh()> make;
  Vec3 size;      // expected extent of the bounds
  bool closed;    // a solid (every shape but the plane)
  Vec3 centre{};  // expected middle of the bounds
};

TEST(MeshShapes, EveryShapeIsDrawableFacesOutwardAndHasTheAskedSize) {
  const Color red{1, 0, 0, 1};
  const std::vector<ShapeCase> cases = {
      {"box", [&] { return MeshShapes::box({2, 1, 4}, red); }, {2, 1, 4}, true},
      {"cylinder", [&] { return MeshShapes::cylinder(0.5f, 0.3f, 12, red); }, {1, 0.3f, 1}, true},
      // Clamped to a three-sided prism, whose corners at 0, 120 and 240 degrees reach 1 to the right, 0.5 left.
      {"cylinder with too few segments", [&] { return MeshShapes::cylinder(1, 1, 1, red); }, {1.5f, 1, 1.732f}, true,
       {0.25f, 0, 0}},
      {"wedge", [&] { return MeshShapes::wedge({3, 1, 5}, red); }, {3, 1, 5}, true},
      {"sphere", [&] { return MeshShapes::sphere(2, 8, 6, red); }, {4, 4, 4}, true},
      {"plane", [&] { return MeshShapes::plane(10, 6, 4, 3, red); }, {10, 0, 6}, false},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Mesh m = c.make();
    std::string why;
    ASSERT_TRUE(m.isDrawable(&why)) << why;
    ASSERT_GT(m.triangleCount(), 0);
    ASSERT_EQ(m.normals().size(), m.vertices().size());
    ASSERT_EQ(m.colors().size(), m.vertices().size());
    ASSERT_EQ(m.uv().size(), m.vertices().size());
    EXPECT_EQ(m.colors().front(), red);
    EXPECT_NEAR(m.bounds().size().x, c.size.x, 2e-3f);
    EXPECT_NEAR(m.bounds().size().y, c.size.y, 2e-3f);
    EXPECT_NEAR(m.bounds().size().z, c.size.z, 2e-3f);
    EXPECT_NEAR(distance(m.bounds().center, c.centre), 0, 2e-3f);
    EXPECT_EQ(closedAndConsistent(m), c.closed);
    // A point inside the solid: every corner weighs in, so the mean of the vertices lies strictly inside.
    Vec3 inside;
    for (const Vec3& p : m.vertices()) inside += p / static_cast<float>(m.vertexCount());
    for (int i = 0; i < m.triangleCount(); ++i) {
      const Vec3 n = faceNormal(m, i);
      if (n.sqrLength() < 1e-12f) continue;
      // Winding agrees with the stored normals, and (the shapes being convex) points away from the middle.
      const Vec3 stored = m.normals()[m.triangles()[i * 3]];
      EXPECT_GT(dot(n, stored), 0) << "triangle " << i;
      if (c.closed) EXPECT_GT(dot(n, centroid(m, i) - inside), 0) << "triangle " << i;
      else EXPECT_GT(n.y, 0) << "triangle " << i;
    }
  }
}

TEST(Mesh, RecalculatedNormalsKeepFlatFacesFlatAndSmoothSharedCorners) {
  // A flat-built box gets back exactly the normals it was built with.
  Mesh box = MeshShapes::box({1, 2, 3});
  const std::vector<Vec3> built = box.normals();
  box.recalculateNormals();
  ASSERT_EQ(box.normals().size(), built.size());
  for (size_t i = 0; i < built.size(); ++i) EXPECT_NEAR(distance(box.normals()[i], built[i]), 0, 1e-5f);

  // Two triangles folded along a shared edge: the edge's corners get the average, the others their face's.
  Mesh fold;
  fold.setVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {-1, 1, 0}});
  fold.setTriangles({0, 1, 2, 0, 3, 1});
  fold.recalculateNormals();
  const Vec3 up{0, 1, 0}, tilted = Vec3{1, 1, 0}.normalized();
  EXPECT_NEAR(distance(fold.normals()[2], up), 0, 1e-5f);
  EXPECT_NEAR(distance(fold.normals()[3], tilted), 0, 1e-5f);
  // Weighted by area: the tilted face is the larger by a factor of sqrt 2.
  EXPECT_NEAR(distance(fold.normals()[0], Vec3{1, 2, 0}.normalized()), 0, 1e-5f);

  // Bad indices are skipped rather than read, and unused vertices point up.
  Mesh broken;
  broken.setVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {5, 5, 5}});
  broken.setTriangles({0, 2, 1, 0, 1, 99, -1, 0, 1});
  broken.recalculateNormals();
  EXPECT_EQ(broken.normals()[3], up);
  EXPECT_NEAR(distance(broken.normals()[0], up), 0, 1e-5f);
}

TEST(Mesh, DrawableOnlyWithWholeTrianglesOfExistingVertices) {
  const std::vector<std::tuple<const char*, std::vector<int>, bool>> cases = {
      {"one good triangle", {0, 1, 2}, true},
      {"no triangles", {}, true},
      {"a stray index", {0, 1, 2, 0}, false},
      {"an index past the last vertex", {0, 1, 3}, false},
      {"a negative index", {0, -1, 2}, false},
  };
  for (const auto& [what, triangles, drawable] : cases) {
    SCOPED_TRACE(what);
    Mesh m;
    m.setVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    m.setTriangles(triangles);
    std::string why;
    EXPECT_EQ(m.isDrawable(&why), drawable);
    EXPECT_EQ(why.empty(), drawable);
  }
}

TEST(Mesh, EveryChangeBumpsTheVersionAndVerticesMoveTheBounds) {
  Mesh m;
  std::vector<std::function<void()>> changes = {
      [&] { m.setVertices({{0, 0, 0}, {4, 2, -2}}); },
      [&] { m.setNormals({{0, 1, 0}, {0, 1, 0}}); },
      [&] { m.setColors({Color::red(), Color::green()}); },
      [&] { m.setUv({{0, 0}, {1, 1}}); },
      [&] { m.setTangents({{1, 0, 0, 1}, {1, 0, 0, 1}}); },
      [&] { m.setTriangles({0, 1, 1}); },
      [&] { m.setColor(Color::white()); },
      [&] { m.recalculateNormals(); },
      [&] { m.append(MeshShapes::box({1, 1, 1})); },
      [&] { m.clear(); },
  };
  for (size_t i = 0; i < changes.size(); ++i) {
    const uint64_t before = m.version();
    changes[i]();
    EXPECT_GT(m.version(), before) << "change " << i;
    if (i == 0) {
      EXPECT_EQ(m.bounds().min(), (Vec3{0, 0, -2}));
      EXPECT_EQ(m.bounds().max(), (Vec3{4, 2, 0}));
    }
  }
  EXPECT_EQ(m.vertexCount(), 0);
  EXPECT_EQ(m.bounds().size(), Vec3::zero());
}

TEST(Mesh, AppendPlacesTheOtherMeshAndKeepsOptionalArraysInStep) {
  Mesh bare;  // positions only
  bare.setVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
  bare.setTriangles({0, 2, 1});
  const Mesh wheel = MeshShapes::cylinder(0.5f, 0.2f, 8, Color::black());

  Mesh car = bare;
  // A wheel laid on its side (turned about z) at the front right.
  const Mat4 place = Mat4::trs({1, 0.5f, 2}, Quat::euler(0, 0, 90), Vec3::one());
  car.append(wheel, place);
  ASSERT_EQ(car.vertexCount(), bare.vertexCount() + wheel.vertexCount());
  ASSERT_EQ(car.triangles().size(), bare.triangles().size() + wheel.triangles().size());
  std::string why;
  EXPECT_TRUE(car.isDrawable(&why)) << why;
  ASSERT_EQ(car.colors().size(), car.vertices().size());
  ASSERT_EQ(car.normals().size(), car.vertices().size());
  EXPECT_EQ(car.colors()[0], Color::white());     // the bare part gets the default colour
  EXPECT_EQ(car.colors().back(), Color::black());  // the wheel keeps its own
  // The wheel's axis now lies along x: its extent there is its width, its radius spans y and z.
  Bounds wheelBounds = Bounds::fromMinMax(car.vertices()[3], car.vertices()[3]);
  for (int i = 3; i < car.vertexCount(); ++i) wheelBounds.encapsulate(car.vertices()[i]);
  EXPECT_NEAR(wheelBounds.size().x, 0.2f, 1e-4f);
  EXPECT_NEAR(wheelBounds.size().y, 1.0f, 1e-4f);
  EXPECT_NEAR(distance(wheelBounds.center, {1, 0.5f, 2}), 0, 1e-4f);
  EXPECT_NEAR(car.bounds().max().z, 2.5f, 1e-4f);
  // Normals turn with the wheel.
  for (int i = 3; i < car.vertexCount(); ++i) EXPECT_NEAR(car.normals()[i].length(), 1, 1e-4f);
}

TEST(MeshFilter, EditingOwnMeshNeverChangesASharedOne) {
  auto shared = std::make_shared<Mesh>(MeshShapes::box({1, 1, 1}));
  MeshFilter a, b;
  a.sharedMesh = shared;
  b.sharedMesh = shared;
  Mesh& dented = a.mesh();
  EXPECT_NE(&dented, shared.get());
  auto v = dented.vertices();
  v[0] = {0, 0, 0};
  dented.setVertices(v);
  EXPECT_NE(b.sharedMesh->vertices()[0], v[0]);
  EXPECT_EQ(b.sharedMesh.get(), shared.get());

  // Once a filter holds the only reference, edits go to that mesh itself (no copy every frame).
  shared.reset();
  Mesh& again = b.mesh();
  EXPECT_EQ(&again, b.sharedMesh.get());
  EXPECT_EQ(&b.mesh(), &again);

  MeshFilter empty;
  EXPECT_EQ(empty.mesh().vertexCount(), 0);
}

TEST(MeshRenderer, DrawsThePlainMeshOnlyUntilTheMeshItStandsForChanges) {
  MeshFilter body;
  body.setMesh(MeshShapes::box({2, 1, 4}));
  auto plain = std::make_shared<Mesh>(MeshShapes::box({2, 1, 4}));
  MeshRenderer r;
  EXPECT_EQ(r.meshToDraw(body.sharedMesh), body.sharedMesh) << "no plain mesh given";
  r.setPlainMesh(plain, body.sharedMesh);
  EXPECT_EQ(r.meshToDraw(body.sharedMesh), plain) << "as built";
  // Another mesh, even one made the same way (the same version), is drawn as itself.
  auto twin = std::make_shared<Mesh>(MeshShapes::box({2, 1, 4}));
  ASSERT_EQ(twin->version(), body.sharedMesh->version());
  EXPECT_EQ(r.meshToDraw(twin), twin);
  EXPECT_EQ(r.meshToDraw(nullptr), nullptr);

  // A dent: the filter's own mesh is edited in place.
  Mesh& own = body.mesh();
  ASSERT_EQ(&own, body.sharedMesh.get());
  auto v = own.vertices();
  v[0] = v[0] * 0.9f;
  own.setVertices(v);
  EXPECT_EQ(r.meshToDraw(body.sharedMesh), body.sharedMesh) << "after a dent";

  r.setPlainMesh(nullptr, body.sharedMesh);
  EXPECT_EQ(r.meshToDraw(body.sharedMesh), body.sharedMesh);
}

}  // namespace
