#include "content/TestLevel.h"

#include <vector>

#include "content/LevelGround.h"
#include "content/LevelScene.h"
#include "content/prefabs/AnimalPrefab.h"
#include "content/prefabs/BridgePrefab.h"
#include "content/prefabs/CoursePrefabs.h"
#include "content/prefabs/OpponentPrefab.h"
#include "content/prefabs/ScenePrefabs.h"
#include "content/prefabs/StonePrefabs.h"
#include "display/FullScreenOption.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace offroad {

namespace {

using namespace test_level;
constexpr float kRoadWidth = 12;
constexpr float kBridgeLength = 14;

/// The road's centre line: a long straight, an easy bend right and back, and the run over the bridge.
const std::vector<Vec3>& roadLine() {
  static const std::vector<Vec3> line = {{0, 0, -30}, {0, 0, 360}, {60, 0, 520}, {60, 0, 660}, {60, 0, 1000}};
  return line;
}

LevelSettings settings() {
  LevelSettings level;
  level.levelNumber = 0;
  level.title = "PROVING GROUND";
  level.objective = "One of everything: a checkpoint, coins, a speed point (pass it at 96 km/h or more), falling stones, "
                    "animals, water, a bridge that will not hold twice and a rival. Beat the rival to the finish.";
  level.timeLimit = 150;
  level.counters = {.coins = true, .checkpoints = true, .speedPoints = true};
  const auto& line = roadLine();
  for (float d : {kSpawn, 300.f, 560.f, 690.f, 800.f}) level.spawnPoints.push_back(level_ground::along(line, d));
  level.course = level_ground::samples(line, 60, 45);
  return level;
}

void ground(Scene& s) {
  using namespace level_ground;
  const auto& line = roadLine();
  // The gully under the bridge cuts the ground in two.
  const Place bridge = along(line, kBridge);
  const float gapStart = bridge.position.z - kBridgeLength / 2;
  const float gapEnd = bridge.position.z + kBridgeLength / 2;
  field(s, "Ground", 400, gapStart + 100, {50, 0, (gapStart - 100) / 2});
  field(s, "GroundBeyond", 400, 1100 - gapEnd, {50, 0, (gapEnd + 1100) / 2});
  trench(s, bridge, kBridgeLength, 400, 4);
  const std::vector<Vec3> before = {line[0], line[1], line[2], line[3], {60, 0, gapStart}};
  const std::vector<Vec3> beyond = {{60, 0, gapEnd}, line[4]};
  road(s, before, kRoadWidth);
  road(s, beyond, kRoadWidth);
  bendBrakeZones(s, line, kRoadWidth);
  treeLine(s, before, 17, 36, 5);
  treeLine(s, beyond, 17, 36, 9);
}

void items(Scene& s) {
  using namespace level_ground;
  using namespace prefabs;
  const auto& line = roadLine();
  auto at = [&](float d, float side = 0) { return along(line, d, side); };

  windmill(s, at(60, -30));
  turningSign(s, at(95, 10));
  checkpoint(s, at(kCheckpoint), {1, kRoadWidth + 2, 5.5f});
  for (int i = 0; i < 6; ++i) coin(s, at(140 + 8.f * i, i % 2 ? 1.2f : -1.2f));
  speedPoint(s, at(kSpeedPoint), {3, kRoadWidth + 2, 6});
  // Stones roll down from the left behind the vehicle, raising dust as they hit the road.
  stoneFall(s, at(kStoneZone), {"col_for_stone1", 4, kRoadWidth, -1, 7, -12, 0.9f, true});
  for (int i = 0; i < 4; ++i) coin(s, at(470 + 8.f * i));
  // Animals keep to the verges: a cow strolling along the right, a deer circling on the left.
  animal(s, at(450, 11), {AnimalKind::Cow, {{0, 0, 0}, {0, 0, 26}}, 1.1f, PathWrap::PingPong});
  animal(s, at(495, -13), {AnimalKind::Deer, {{0, 0, 0}, {-6, 0, 6}, {0, 0, 12}, {3, 0, 6}}, 2.2f, PathWrap::Loop});
  // The pond off to the right, with stones at its rim that splash when knocked.
  const Place pond = at(610, 24);
  water(s, pond, {8, true});
  for (float side : {-1.f, 1.f}) waterStone(s, {pond.toWorld({-9.5f, 0.3f, side * 4}), pond.heading});
  bridge(s, {at(kBridge).position + Vec3{0, 0.02f, 0}, at(kBridge).heading}, {kBridgeLength, 9, 20, 9, {}});
  risingBarrier(s, at(835), {kRoadWidth + 2, 1.1f, 4.8f, 45});
  finishLine(s, at(kFinish), {kRoadWidth + 3, 6.5f});
  // The rival starts just behind on the left, a little slower than the player's vehicle can be.
  opponent(s, at(12, -3.5f), {1, "car3", 75, {0.1f, 0.3f, 0.75f, 1}});
}

}  // namespace

void buildTestLevel(Scene& s) {
  const LevelSceneParts parts = buildLevelCommonParts(s, settings());
  if (!parts.ok()) return;
  ground(s);
  items(s);
  s.createObject("FullScreenOption").addComponent<FullScreenOption>();
}

void registerTestLevel(SceneManager& scenes) {
  scenes.registerScene(kSceneName, buildTestLevel);
}

}  // namespace offroad
