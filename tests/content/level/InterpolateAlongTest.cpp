/*
 * Checks linear interpolation in a table of distances and values, including repeated distances,
 * positions outside the table and tables too short to interpolate.
 */
#include "content/level/InterpolateAlong.h"

#include <gtest/gtest.h>

#include "platform/math/Vector.h"

using namespace offroad;

namespace {

TEST(InterpolateAlong, ReadsBetweenSamplesAndHoldsTheEndsOutsideThem) {
  // Distance 10 appears twice, which makes a step in height from 3 to 5.
  const std::vector<float> distances = {0, 10, 10, 30};
  const std::vector<float> heights = {1, 3, 5, 9};
  struct Case {
    const char* what;
    float distance, expected;
  };
  const Case cases[] = {
      {"at the start", 0, 1},
      {"between the first two", 5, 2},
      {"two samples at one distance: the later one from there on", 10, 5},
      {"between the last two", 20, 7},
      {"at the end", 30, 9},
      {"before the start", -4, 1},
      {"past the end", 45, 9},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(interpolateAlong(distances, heights, c.distance), c.expected) << c.what;
}

TEST(InterpolateAlong, PointsOfACurveAndTablesOfNoneOrOneSample) {
  const std::vector<Vec2> points = {{0, 0}, {4, 8}};
  // 2.5 of 10 is a quarter of the way, so (4, 8) gives (1, 2).
  const Vec2 middle = interpolateAlong({0, 10}, points, 2.5f);
  EXPECT_FLOAT_EQ(middle.x, 1);
  EXPECT_FLOAT_EQ(middle.y, 2);
  // Empty braces give the compiler no type to deduce, hence the explicit float.
  EXPECT_EQ(interpolateAlong<float>({}, {}, 3), 0);
  EXPECT_EQ(interpolateAlong<float>({0}, {7}, 3), 7);
}

}  // namespace
