#include "content/SharedCourse.h"

#include <vector>

#include "content/LevelGround.h"
#include "content/LevelSettings.h"
#include "content/prefabs/CoursePrefabs.h"
#include "content/prefabs/ScenePrefabs.h"
#include "content/scenery/Landscapes.h"
#include "platform/core/Scene.h"
#include "platform/scene/RenderSettings.h"

namespace offroad {

namespace {

constexpr float kRoadWidth = 12;

/// The road's centre line, from behind the start to past the finish (metres, on the ground).
const std::vector<Vec3>& roadLine() {
  static const std::vector<Vec3> line = {{0, 0, -30},   {0, 0, 160},   {45, 0, 270},  {45, 0, 420},
                                         {-15, 0, 540}, {-15, 0, 700}, {-15, 0, 860}};
  return line;
}

}  // namespace

LevelSettings sharedCourseSettings(int levelNumber) {
  LevelSettings level;
  level.levelNumber = levelNumber;
  level.objective = "Drive through the three checkpoints, pick up the coins and reach the finish before the time runs out.";
  level.timeLimit = 90;
  level.counters = {.coins = true, .checkpoints = true};
  const auto& line = roadLine();
  for (float d : {30.f, 330.f, 560.f}) level.spawnPoints.push_back(level_ground::along(line, d));
  // The AI driver's course: points along the road, on past the finish (it turns for the next point 40 m
  // before reaching one).
  level.course = level_ground::samples(line, 60, 45);
  return level;
}

void buildSharedCourse(Scene& s, const LevelSettings& level) {
  (void)level;
  using namespace level_ground;
  const auto& line = roadLine();
  field(s, "Ground", 900, 1400, {15, 0, 400});
  road(s, line, kRoadWidth);
  bendBrakeZones(s, line, kRoadWidth);
  // A meadow's sky, trees, bushes, rocks and grass, and markers along the road's edges.
  scenery::applyLandscape(s.system<RenderSettings>(), *scenery::landscape("meadow"));
  scenery::ScatterArea area;
  area.min = {15 - 450, 0, 400 - 700};
  area.max = {15 + 450, 0, 400 + 700};
  area.road = line;
  area.roadHalfWidth = kRoadWidth / 2;
  area.seed = 11;
  scenery::scatter(s, area, scenery::landscape("meadow")->rules);
  scenery::edgeMarkers(s, area);

  int n = 1;
  for (float d : {150.f, 380.f, 600.f}) prefabs::checkpoint(s, along(line, d), {n++, kRoadWidth + 2, 5.5f});
  for (float start : {80.f, 260.f, 470.f, 650.f})
    for (int i = 0; i < 5; ++i) prefabs::coin(s, along(line, start + 8.f * i, i % 2 ? 2.5f : -2.5f));
  prefabs::finishLine(s, along(line, 725), {kRoadWidth + 3, 6.5f});
  prefabs::windmill(s, along(line, 230, 40));
  prefabs::turningSign(s, along(line, 500, -10));
}

}  // namespace offroad
