// The road's mesh: the driven surface keeps a cross-section every 2 m; the drawn one leaves out those the
// road would pass close to anyway, and never bridges a gap.
#include <gtest/gtest.h>

#include <cmath>

#include "content/level/CourseSpline.h"
#include "content/level/LevelDescription.h"
#include "content/level/RoadProfile.h"
#include "content/level/TrackMesh.h"

using namespace offroad;

namespace {

TerrainShape flatGround() {
  TerrainShape shape;
  shape.hillHeight = 0;
  return shape;
}

float distanceToSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
  const Vec3 ab = b - a;
  const float t = std::clamp(dot(p - a, ab) / std::max(dot(ab, ab), 1e-12f), 0.f, 1.f);
  return distance(p, a + ab * t);
}

TEST(TrackMesh, TheDrawnRoadStaysWithinItsToleranceOfTheDrivenOne) {
  // Rows: a 400 m straight (a section kept every 16 m, the longest stretch), and a bend of radius 100 m
  // (pi / 2 x 100 = 157 m; there about one in two) into a straight.
  std::vector<Vec2> bend;
  for (int i = 0; i <= 9; ++i) {
    const float a = static_cast<float>(i) * 10 * 3.14159265f / 180;
    bend.push_back({100 - 100 * std::cos(a), 100 * std::sin(a)});
  }
  bend.push_back({250, 100});
  const std::vector<std::pair<std::vector<Vec2>, float>> courses = {{{{0, -200}, {0, 0}, {0, 200}}, 0.15f},
                                                                    {bend, 0.6f}};
  for (const auto& [points, share] : courses) {
    const CourseSpline course = CourseSpline::through(points);
    const RoadProfile road = RoadProfile::along(course, flatGround());
    const Mesh driven = TrackMesh::build(course, road, 8, {0.5f, 0.4f, 0.3f, 1});
    const Mesh drawn = TrackMesh::build(course, road, 8, {0.5f, 0.4f, 0.3f, 1}, {}, 0, 0.02f);
    SCOPED_TRACE(course.length());
    ASSERT_EQ(driven.vertexCount(), 4 * (static_cast<int>(std::ceil(course.length() / 2)) + 1));
    EXPECT_LT(static_cast<float>(drawn.triangleCount()), driven.triangleCount() * share);
    // Every driven cross-section's four points lie on the drawn road's edge lines, within 2 cm.
    const int drawnSections = drawn.vertexCount() / 4;
    for (int i = 0; i < driven.vertexCount(); ++i) {
      const int line = i % 4;
      float nearest = 1e9f;
      for (int s = 0; s + 1 < drawnSections; ++s)
        nearest = std::min(nearest, distanceToSegment(driven.vertices()[i], drawn.vertices()[s * 4 + line],
                                                      drawn.vertices()[(s + 1) * 4 + line]));
      ASSERT_LT(nearest, 0.0201f) << "driven vertex " << i;
    }
    // No stretch longer than 16 m between kept sections, along the middle of the road.
    auto middle = [&](int s) { return (drawn.vertices()[s * 4 + 1] + drawn.vertices()[s * 4 + 2]) * 0.5f; };
    for (int s = 0; s + 1 < drawnSections; ++s) EXPECT_LE(distance(middle(s), middle(s + 1)), 16.01f);
  }
}

TEST(TrackMesh, TheDrawnRoadLeavesTheGapsOpen) {
  const CourseSpline course = CourseSpline::through({{0, 0}, {0, 200}, {0, 400}});
  const RoadProfile road = RoadProfile::along(course, flatGround());
  const Mesh drawn = TrackMesh::build(course, road, 8, {0.5f, 0.4f, 0.3f, 1}, {{100.5f, 139.5f}}, 0, 0.02f);
  int before = 0, after = 0;
  for (int t = 0; t < drawn.triangleCount(); ++t) {
    float z = 0;
    for (int k = 0; k < 3; ++k) z += drawn.vertices()[drawn.triangles()[t * 3 + k]].z / 3;
    EXPECT_FALSE(z > 100.5f && z < 139.5f) << "a triangle at " << z << " m spans the gap";
    if (z < 100.5f) ++before;
    if (z > 139.5f) ++after;
  }
  EXPECT_GT(before, 0);
  EXPECT_GT(after, 0);
}

}  // namespace
