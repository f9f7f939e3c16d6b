#include <gtest/gtest.h>

#include <cmath>

#include "content/level/CourseDriving.h"
#include "content/level/CourseSpline.h"
#include "content/level/LevelDescription.h"
#include "content/level/LevelTerrain.h"
#include "content/level/RoadProfile.h"

using namespace offroad;

namespace {

// A quarter circle of radius 100 m from (0, 0) heading +z, bending right towards +x.
std::vector<Vec2> quarterCircle() {
  std::vector<Vec2> p;
  for (int i = 0; i <= 9; ++i) {
    const float a = static_cast<float>(i) * 10 * 3.14159265f / 180;
    p.push_back({100 - 100 * std::cos(a), 100 * std::sin(a)});
  }
  return p;
}

TEST(CourseSpline, MeasuresStraightsAndBendsByDistance) {
  const CourseSpline straight = CourseSpline::through({{0, 0}, {0, 250}, {0, 500}});
  EXPECT_NEAR(straight.length(), 500, 0.5f);
  EXPECT_NEAR(straight.point(125).y, 125, 0.1f);
  EXPECT_NEAR(straight.heading(300), 0, 0.01f);
  // Right of +z is +x.
  EXPECT_NEAR(straight.place(100, 4).x, 4, 1e-3f);
  EXPECT_NEAR(straight.curvature(250), 0, 1e-4f);

  const CourseSpline bend = CourseSpline::through(quarterCircle());
  EXPECT_NEAR(bend.length(), 157.1f, 1.0f);  // pi / 2 x 100
  EXPECT_NEAR(bend.curvature(80), 0.01f, 0.0005f);  // 1 / 100 m, positive: to the right
  EXPECT_NEAR(bend.heading(bend.length() / 2), 45, 1.0f);

  const CourseSpline on = CourseSpline::withRunOut({{0, 0}, {0, 500}}, 70);
  EXPECT_NEAR(on.length(), 570, 0.5f);
  EXPECT_NEAR(on.point(on.length()).y, 570, 0.5f);
}

TEST(CourseDriving, WaypointsStayWiderApartThanThePassRadius) {
  const std::vector<float> w = CourseDriving::waypointDistances(20, 1020);
  ASSERT_EQ(w.size(), 18u);  // 1000 m in gaps of 55.6 m
  EXPECT_FLOAT_EQ(w.back(), 1020);
  float previous = 20;
  for (float d : w) {
    EXPECT_GT(d - previous, 40) << "two waypoints within one pass radius count at once";
    previous = d;
  }
}

TEST(CourseDriving, BendsGetBrakeZonesAtTheSpeedTheyAllow) {
  // 3 x sqrt(9.81 x 0.55 x r): 69.7 for a 100 m bend, 31.2 for 20 m.
  EXPECT_NEAR(CourseDriving::bendSpeed(0.01f), 69.7f, 0.1f);
  EXPECT_NEAR(CourseDriving::bendSpeed(-0.05f), 31.2f, 0.1f);

  EXPECT_TRUE(CourseDriving::brakeZones(CourseSpline::through({{0, 0}, {0, 1500}})).empty());

  // A straight, the quarter circle, a straight: zones before and in the bend, none long after it.
  std::vector<Vec2> p = {{0, -600}};
  for (const Vec2& q : quarterCircle()) p.push_back(q);
  p.push_back({700, 100});
  const CourseSpline course = CourseSpline::through(p);
  const std::vector<BrakeZoneSpan> zones = CourseDriving::brakeZones(course);
  ASSERT_FALSE(zones.empty());
  float lowest = 1000;
  for (size_t i = 0; i < zones.size(); ++i) {
    lowest = std::min(lowest, zones[i].targetSpeed);
    if (i > 0) EXPECT_GE(zones[i].from - zones[i - 1].to, CourseDriving::kZoneGap) << "a vehicle spans two zones";
  }
  EXPECT_EQ(lowest, 65);  // the bend's 69.7, rounded down to 5
  EXPECT_LT(zones.front().from, 600) << "braking starts before the bend";
  // From 130 down to 69.7 at 2.5 m/s^2 takes 267 m: braking starts about 333 m up the straight.
  EXPECT_NEAR(zones.front().from, 333, 10) << "but not on the whole straight";
  EXPECT_LT(zones.back().to, 800);
}

TEST(LevelTerrain, TheRoadIsCarvedAndTheRimClosesTheWorld) {
  LevelDescription level;
  level.terrain.size = {600, 600};
  level.terrain.resolution = 129;
  level.terrain.seed = 3;
  level.terrain.hillHeight = 15;
  level.terrain.ground = "sand";
  level.course.width = 8;
  level.course.points = {{-200, -200}, {0, 0}, {150, 200}};
  const CourseSpline course = CourseSpline::through(level.course.points);
  const RoadProfile road = RoadProfile::along(course, level.terrain);
  const LevelGround g = LevelTerrain::build(level, course, road);
  auto height = [&](float x, float z) {
    const float fx = (x - g.corner.x) / 600 * 128, fz = (z - g.corner.z) / 600 * 128;
    return g.corner.y + g.data.height(static_cast<int>(std::lround(fx)), static_cast<int>(std::lround(fz))) * g.data.size.y;
  };
  // On the centre line the ground lies just under the road (at a sample that falls on the line).
  const Vec2 mid = course.point(course.length() / 2);
  EXPECT_NEAR(height(mid.x, mid.y), road.height(course.length() / 2) - 0.12f, 0.6f);
  // The rim stands well above the land inside it.
  EXPECT_GT(height(-299, 0), LevelTerrain::naturalHeight(level.terrain, -200, 0) + 10);
  // Dirt along the road, the open ground elsewhere.
  auto layerAt = [&](float x, float z) {
    const int column = static_cast<int>((x - g.corner.x) / 600 * 128), row = static_cast<int>((z - g.corner.z) / 600 * 128);
    for (int l = 0; l < kLayerCount; ++l)
      if (g.data.alphamap(column, row, l) > 0.5f) return l;
    return -1;
  };
  EXPECT_EQ(layerAt(mid.x, mid.y), kLayerDirt);
  EXPECT_EQ(layerAt(250, -250), kLayerSand);
  EXPECT_TRUE(g.data.validate().empty()) << g.data.validate();
}

}  // namespace
