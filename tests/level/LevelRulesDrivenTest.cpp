// The level rules on the real physics: a player vehicle of the game, in a level scene built from the common
// parts, driven with the keyboard axis down a straight road through the items of the level prefabs.
#include <gtest/gtest.h>

#include <functional>

#include "content/LevelGround.h"
#include "content/LevelScene.h"
#include "content/prefabs/AnimalPrefab.h"
#include "content/prefabs/BridgePrefab.h"
#include "content/prefabs/CoursePrefabs.h"
#include "content/prefabs/OpponentPrefab.h"
#include "content/prefabs/ScenePrefabs.h"
#include "content/prefabs/StonePrefabs.h"
#include "level/AnimalScript.h"
#include "level/Kinamatic_True_false.h"
#include "level/Timer2.h"
#include "level/UiController.h"
#include "level/animalscript2.h"
#include "level/finishtriggerScript.h"
#include "level/vehicle/VehicleController.h"
#include "level/vehicle/VehicleFollowCamera.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Animation.h"
#include "state/SharedRunValues.h"
#include "support/SceneFixture.h"

namespace offroad::testing {
namespace {

constexpr float kRoadWidth = 12;

class LevelRulesDrivenTest : public ::testing::Test {
 protected:
  LevelRulesDrivenTest() { f.frameTime = 0.02f; }

  /// A level scene named `sceneName` on a straight road along +z from the origin, with the items `items`
  /// adds; the objective is dismissed and the first frames have run.
  void open(const std::string& sceneName, const std::function<void(Scene&)>& items,
            const std::function<void(Scene&)>& ground = {}) {
    f.load(sceneName, [&](Scene& s) {
      LevelSettings level;
      level.levelNumber = 3;
      level.timeLimit = 300;
      level.spawnPoints = {{{0, 0, 0}, 0}};
      level.course = {{0, 0, 60}, {0, 0, 120}, {0, 0, 180}, {0, 0, 240}, {0, 0, 300}};
      parts = buildLevelCommonParts(s, level);
      if (ground) {
        ground(s);
      } else {
        level_ground::field(s, "Ground", 100, 700, {0, 0, 250});
        level_ground::road(s, {{0, 0, -20}, {0, 0, 560}}, kRoadWidth);
      }
      items(s);
    });
    f.frames(1);
    parts.controller->okObjective();
    f.frames(1);
    player = f.scene().findWithTag("Player");
    ASSERT_NE(player, nullptr);
  }
  void throttle(float v) { f.engine.input().setAxis("Vertical", v); }
  /// Runs frames until `done` holds; the seconds it took, or -1 after `limit` seconds.
  float until(const std::function<bool()>& done, float limit) { return f.until(done, limit); }
  int logCount(const std::string& line) { return f.log().count(line); }
  static const GameObject* childNamed(const GameObject& parent, const std::string& name) {
    for (const Transform* child : parent.transform().children())
      if (child->gameObject().name == name) return &child->gameObject();
    return nullptr;
  }
  /// Seconds from now until the log holds `count` lines equal to `line`, or -1.
  float untilLogged(const std::string& line, int count, float limit) {
    return until([&] { return logCount(line) >= count; }, limit);
  }

  SceneFixture f;
  LevelSceneParts parts;
  GameObject* player = nullptr;
};

TEST_F(LevelRulesDrivenTest, ThroughACheckpointCoinsAStoneFallAndACollapsingBridgeToTheFinish) {
  prefabs::StoneFallResult stones;
  prefabs::BridgeResult bridge;
  open("level3",
       [&](Scene& s) {
         prefabs::checkpoint(s, {{0, 0, 30}, 0}, {1, kRoadWidth + 2, 5.5f});
         for (float z : {45.f, 50.f, 55.f}) prefabs::coin(s, {{0, 0, z}, 0});
         stones = prefabs::stoneFall(s, {{0, 0, 70}, 0}, {"test", 3});
         bridge = prefabs::bridge(s, {{0, 0.02f, 97}, 0}, {14, 8, 14, 9, {}});
         prefabs::finishLine(s, {{0, 0, 140}, 0}, {kRoadWidth + 3, 6.5f});
       },
       [](Scene& s) {
         // A gully under the bridge from z 90 to 104, 4 m deep.
         level_ground::field(s, "GroundBefore", 100, 140, {0, 0, 20});
         level_ground::field(s, "GroundAfter", 100, 400, {0, 0, 304});
         level_ground::field(s, "GullyFloor", 100, 20, {0, 0, 97}, -4);
         level_ground::road(s, {{0, 0, -20}, {0, 0, 84}}, kRoadWidth);
         level_ground::road(s, {{0, 0, 110}, {0, 0, 400}}, kRoadWidth);
       });
  ASSERT_TRUE(stones.zone.ok() && bridge.bridge.ok());
  Timer2& timer = *parts.timer;
  throttle(1);

  // The checkpoint: 30 s more on both times, counted, gone a second later.
  float before = timer.CurrentTime;
  ASSERT_GE(until([&] {
              if (runValues().countcheckpoint == 3) before = timer.CurrentTime;
              return runValues().countcheckpoint == 2;
            }, 10), 0);
  EXPECT_EQ(timer.CurrentTime, before + 30);
  EXPECT_EQ(timer.TotalTime, timer.CurrentTime);
  EXPECT_TRUE(f.scene().find("checkpoint1"));
  f.simulate(1.1f);
  EXPECT_FALSE(f.scene().find("checkpoint1")) << "removed a second after the pass";

  // Dust behind the rear wheels once the vehicle is fast on the road.
  VehicleController& car = *player->getComponent<VehicleController>();
  ASSERT_GE(until([&] { return car.speed > 42; }, 10), 0);
  f.frames(2);
  for (const char* dust : {"leftTyreDust", "rightTyreDust"}) {
    const GameObject* plume = childNamed(*player, dust);
    ASSERT_NE(plume, nullptr) << dust;
    EXPECT_TRUE(plume->activeSelf()) << dust;
  }

  // Three coins counted once each and removed.
  ASSERT_GE(until([&] { return f.scene().findAllWithTag("cointag").empty(); }, 10), 0);
  EXPECT_EQ(runValues().countCoins, 3);

  // The stones roll off their slope once the vehicle is in the zone.
  std::vector<float> heights;
  for (GameObject* stone : stones.stones) heights.push_back(stone->transform().position().y);
  ASSERT_GE(until([&] { return !stones.stones[0]->getComponent<Rigidbody>()->isKinematic(); }, 10), 0);
  // The bridge falls into the gully behind the vehicle as it reaches the far bank.
  ASSERT_GE(until([&] { return !bridge.planks.front()->isKinematic(); }, 10), 0);
  EXPECT_GT(player->transform().position().z, 104) << "across before it falls";
  EXPECT_TRUE(bridge.barrier->activeSelf());
  ASSERT_GE(untilLogged("LEVEL COMPLETE", 1, 10), 0);
  EXPECT_EQ(logCount("LEVEL FAILED"), 0);
  f.simulate(1.5f);
  for (size_t i = 0; i < stones.stones.size(); ++i)
    EXPECT_LT(stones.stones[i]->transform().position().y, heights[i] - 2) << "stone " << i << " fell";
  for (Rigidbody* plank : bridge.planks) EXPECT_LT(plank->transform().position().y, -2) << "into the gully";
}

TEST_F(LevelRulesDrivenTest, WaterFailsTheRunASecondAndAHalfAfterTheSplash) {
  open("level3", [](Scene& s) { prefabs::water(s, {{0, 0, 28}, 0}, {7, false}); });
  throttle(1);
  ASSERT_GE(until([&] { return f.scene().find("waterSplash") != nullptr; }, 10), 0);
  EXPECT_FALSE(f.scene().findWithTag("MainCamera")->getComponent<VehicleFollowCamera>()->enabled());
  const float failedAfter = untilLogged("LEVEL FAILED", 1, 3);
  EXPECT_NEAR(failedAfter, 1.2f, 0.03f);
}

TEST_F(LevelRulesDrivenTest, AnAnimalHitFailsTheRunTheCowAfterThreeSecondsTheDeerAfterTwoAndGoes) {
  struct Case {
    prefabs::AnimalKind kind;
    const char* name;
    float failsAfter;
    bool removed;
  };
  for (const Case& k : {Case{prefabs::AnimalKind::Cow, "cow", 3, false}, Case{prefabs::AnimalKind::Deer, "deer", 2, true}}) {
    SCOPED_TRACE(k.name);
    f.log().clear();
    open("level3", [&](Scene& s) { prefabs::animal(s, {{0, 0, 22}, 90}, {k.kind, {{0, 0, 0}}, 0, PathWrap::Loop}); });
    GameObject& animal = *f.scene().find(k.name);
    auto hit = [&] {
      if (auto* a = animal.getComponent<AnimalScript>()) return a->once;
      return animal.getComponent<animalscript2>()->once;
    };
    throttle(1);
    ASSERT_GE(until(hit, 10), 0);
    throttle(0);
    EXPECT_TRUE(animal.getComponent<Animation>()->isPlaying("death"));
    EXPECT_NEAR(untilLogged("LEVEL FAILED", 1, 4), k.failsAfter, 0.05f);
    EXPECT_EQ(f.scene().find(k.name) == nullptr, k.removed);
  }
}

TEST_F(LevelRulesDrivenTest, AnOpponentFirstAtTheFinishFailsTheRunAFifthOfASecondLater) {
  open("level3", [](Scene& s) {
    prefabs::opponent(s, {{-3, 0, 8}, 0}, {1, "car3"});
    prefabs::finishLine(s, {{0, 0, 60}, 0}, {kRoadWidth + 3, 6.5f});
  });
  finishtriggerScript& finish = *f.scene().findObjectOfType<finishtriggerScript>();
  ASSERT_GE(until([&] { return finish.countcar == 1; }, 20), 0);  // the player stands at the start
  EXPECT_NEAR(untilLogged("LEVEL FAILED", 1, 1), 0.2f, 0.03f);
}

TEST_F(LevelRulesDrivenTest, TheFinishRulesOfLevelsSixSevenAndEight) {
  struct Case {
    const char* scene;
    int failures;   // LEVEL FAILED lines by 2 s after the finish
    bool completes;
  };
  const Case cases[] = {
      // Each run passes the three speed points too slowly: three failures 0.1 s after each.
      {"level6", 3, false},  // three checkpoints left: the finish does nothing
      {"level7", 4, false},  // no coins: one more failure a second after the finish
      {"level8", 3, true},   // all three speed points passed (slowly): the finish completes
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.scene);
    f.log().clear();
    open(k.scene, [](Scene& s) {
      for (int n = 1; n <= 3; ++n) prefabs::speedPoint(s, {{0, 0, 8.f + 5 * n}, 0}, {n, kRoadWidth + 2, 5.5f});
      prefabs::finishLine(s, {{0, 0, 35}, 0}, {kRoadWidth + 3, 6.5f});
    });
    throttle(1);
    finishtriggerScript& finish = *f.scene().findObjectOfType<finishtriggerScript>();
    ASSERT_GE(until([&] { return finish.countcar >= 1; }, 10), 0);
    throttle(0);
    f.simulate(2);
    EXPECT_EQ(runValues().countspeedpoint, 0);
    EXPECT_EQ(logCount("LEVEL FAILED"), k.failures);
    EXPECT_EQ(logCount("LEVEL COMPLETE"), k.completes ? 1 : 0);
  }
}

}  // namespace
}  // namespace offroad::testing
