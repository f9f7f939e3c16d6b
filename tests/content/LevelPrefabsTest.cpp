// The level prefabs: what each builds (names, tags, scripts a level relies on) and the values each refuses.
#include <gtest/gtest.h>

#include "content/prefabs/AnimalPrefab.h"
#include "content/prefabs/BridgePrefab.h"
#include "content/prefabs/CoursePrefabs.h"
#include "content/prefabs/OpponentPrefab.h"
#include "content/prefabs/ScenePrefabs.h"
#include "content/prefabs/StonePrefabs.h"
#include "level/AnimalScript.h"
#include "level/Kinamatic_True_false.h"
#include "level/animalscript2.h"
#include "level/finishtriggerScript.h"
#include "level/oponentScript.h"
#include "level/playerController1.h"
#include "level/rotatethis.h"
#include "level/stoneEffect.h"
#include "level/vehicle/VehicleAIDriver.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Animation.h"
#include "platform/scene/WaypointMover.h"
#include "support/SceneFixture.h"

using namespace offroad;
using namespace offroad::prefabs;
using offroad::testing::SceneFixture;

namespace {

// Gives each test a freshly loaded scene with nothing placed in it by the test's own setup, so
// what a builder adds can be counted and inspected directly.
class LevelPrefabsTest : public ::testing::Test {
 protected:
  size_t objectCount() const { return scene->objects().size(); }
  SceneFixture f;
  // Members are initialised in the order they are declared, so f must stay above scene, which is
  // loaded through it.
  Scene* scene = &f.load("prefabs", [](Scene&) {});
};

TEST_F(LevelPrefabsTest, ImpossibleValuesAreRefusedNamingTheObjectAndAddNothing) {
  const Place at{{0, 0, 0}, 0};
  struct Case {
    const char* what;
    // The builder is stored as a callable so that it runs in the loop, between the two object
    // counts. A result stored here instead would have been built before the first count. Builders
    // that return more than a PrefabResult are cut down to the part that carries the error.
    std::function<PrefabResult(Scene&)> build;
    const char* error;
  };
  // The values sit at or beyond a limit: checkpoint 4 where 1 to 3 are allowed, 1 plank where 2 is
  // the least, 0 stones where 1 is, and sails of 8 on a windmill 6 high. Each error opens with the
  // name of the object refused, which for numbered items includes the bad number, as in
  // checkpoint4.
  const Case cases[] = {
      {"checkpoint number", [&](Scene& s) { return checkpoint(s, at, {4, 12, 5}); },
       "checkpoint4: number must be 1, 2 or 3, got 4"},
      {"speed point width", [&](Scene& s) { return speedPoint(s, at, {2, -1, 5}); },
       "speedpoint2: width must be above 0 metres"},
      {"finish height", [&](Scene& s) { return finishLine(s, at, {14, 0}); }, "LevelFinish: height must be above 0 metres"},
      {"coin radius", [&](Scene& s) { return coin(s, at, {0, 1, 90}); }, "coin: radius must be above 0 metres"},
      {"stone tag", [&](Scene& s) { return kinematicStone(s, at, {"stone13", 1, 300, true, 1}); },
       "stone13: tag must be empty or \"stone1\" .. \"stone12\""},
      {"zone tag", [&](Scene& s) { return stoneZone(s, at, {"test5", {14, 4, 3}}); },
       "test5: tag must be \"col_for_stone1\" .. \"col_for_stone3\" or \"test\" .. \"test4\""},
      {"stone fall count", [&](Scene& s) { return stoneFall(s, at, {"test", 0}).zone; }, "test: stones must be 1 .. 8"},
      {"water radius", [&](Scene& s) { return water(s, at, {-3, true}); }, "water: radius must be above 0 metres"},
      {"animal without a path", [&](Scene& s) { return animal(s, at, {AnimalKind::Cow, {}, 1, PathWrap::Loop}); },
       "cow: the path has no points"},
      {"animal speed", [&](Scene& s) { return animal(s, at, {AnimalKind::Deer, {{0, 0, 0}}, -2, PathWrap::Loop}); },
       "deer: speed must be 0 or more metres per second"},
      {"bridge planks", [&](Scene& s) { return bridge(s, at, {14, 7, 1, 9, {}}).bridge; }, "bridge: planks must be 2 .. 60"},
      {"opponent number", [&](Scene& s) { return opponent(s, at, {3}); }, "opponent3: number must be 1 or 2"},
      {"opponent vehicle", [&](Scene& s) { return opponent(s, at, {1, "car9"}); },
       "opponent1: no usable vehicle 'car9' in "},  // the file's path follows
      {"barrier heights", [&](Scene& s) { return risingBarrier(s, at, {12, 3, 2, 40}); },
       "risingBarrier: openHeight must be above closedHeight, both above 0 metres"},
      {"windmill sails", [&](Scene& s) { return windmill(s, at, {6, 8}); },
       "windmill: sailRadius must be above 0 and below the height"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const size_t before = objectCount();
    const PrefabResult r = k.build(*scene);
    EXPECT_FALSE(r.ok());
    // Only the start of the error is compared, because the message for the missing vehicle goes on
    // with a file path.
    EXPECT_EQ(r.error.rfind(k.error, 0), 0u) << r.error;
    // Values have to be checked before the first object is created, or a refused prefab would
    // leave parts of itself in the scene.
    EXPECT_EQ(objectCount(), before);
  }
  // The log names the refusal when a builder asks for it.
  EXPECT_EQ(placeOrLog(*scene, checkpoint(*scene, at, {0})), nullptr);
  EXPECT_TRUE(f.log().contains("content: checkpoint0: number must be 1, 2 or 3, got 0"));
}

TEST_F(LevelPrefabsTest, CourseItemsCarryTheTagsTheVehicleReactsTo) {
  struct Case {
    PrefabResult built;
    const char* tag;
  };
  // Unlike the table of refusals, this one builds its items while it is being initialised, so all
  // of them stand in the scene before the first check. The finish line and the coin are looked up
  // by index after the loop; a row inserted above them would make those two checks read the wrong
  // item.
  const Case cases[] = {
      {checkpoint(*scene, {{0, 0, 10}, 0}, {3}), "checkpoint3"},
      {speedPoint(*scene, {{0, 0, 20}, 0}, {1}), "speedpoint1"},
      {finishLine(*scene, {{0, 0, 30}, 0}, {}), "LevelFinish"},
      {coin(*scene, {{0, 0, 40}, 0}), "cointag"},
      {water(*scene, {{20, 0, 40}, 0}), "water"},
      {stoneZone(*scene, {{0, 0, 50}, 0}, {"col_for_stone2", {14, 4, 3}}), "col_for_stone2"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.tag);
    ASSERT_TRUE(k.built.ok()) << k.built.error;
    EXPECT_EQ(k.built.root->tag, k.tag);
    Collider* zone = k.built.root->getComponent<Collider>();
    ASSERT_NE(zone, nullptr);
    // A trigger reports the vehicle passing through, where a solid collider would block it.
    EXPECT_TRUE(zone->isTrigger());
  }
  EXPECT_NE(cases[2].built.root->getComponent<finishtriggerScript>(), nullptr);
  EXPECT_NE(cases[3].built.root->getComponent<rotatethis>(), nullptr);
}

TEST_F(LevelPrefabsTest, StoneFallsHoldTheirStonesAndListThemForTheVehicles) {
  // Two player vehicles' events, as a level scene has (one per vehicle, all but one switched off).
  GameObject& car1 = scene->createObject("car1");
  playerController1& events1 = car1.addComponent<playerController1>();
  GameObject& car2 = scene->createObject("car2");
  playerController1& events2 = car2.addComponent<playerController1>();
  // Switched off before the stones are built: the lists of inactive vehicles must be filled too,
  // or a vehicle switched on later would know of no stones.
  car2.setActive(false);

  // The tag picks the list: test3 has to fill fallingStone3 on both vehicles and leave
  // fallingStone empty.
  StoneFallResult listed = stoneFall(*scene, {{0, 0, 0}, 0}, {"test3", 3});
  ASSERT_TRUE(listed.zone.ok()) << listed.zone.error;
  ASSERT_EQ(listed.stones.size(), 3u);
  for (playerController1* e : {&events1, &events2}) {
    // The size is asserted, not just expected, because the next line reads element 0.
    ASSERT_EQ(e->fallingStone3.size(), 3u);
    EXPECT_EQ(e->fallingStone3[0].get(), listed.stones[0]);
    EXPECT_TRUE(e->fallingStone.empty());
  }
  for (GameObject* stone : listed.stones) {
    EXPECT_EQ(stone->tag, "stone12") << "a stone hit, released by no tag";
    // A kinematic body is not moved by gravity, which is what holds the stone up.
    EXPECT_TRUE(stone->getComponent<Rigidbody>()->isKinematic());
    EXPECT_NE(stone->getComponent<stoneEffect>(), nullptr);
  }

  // No count is given here, and this zone gets four stones. They are tagged one by one from stone9
  // to stone12, while the listed stones above all share stone12.
  StoneFallResult tagged = stoneFall(*scene, {{0, 0, 60}, 0}, {"col_for_stone3"});
  ASSERT_EQ(tagged.stones.size(), 4u);
  const char* tags[] = {"stone9", "stone10", "stone11", "stone12"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(tagged.stones[i]->tag, tags[i]);
}

TEST_F(LevelPrefabsTest, AnimalsWalkTheirPathWithWalkAndDeathClips) {
  PrefabResult cow = animal(*scene, {{10, 0, 0}, 90}, {AnimalKind::Cow, {{0, 0, 0}, {0, 0, 8}}, 1.2f, PathWrap::PingPong});
  PrefabResult deer = animal(*scene, {{0, 0, 0}, 0}, {AnimalKind::Deer, {{0, 0, 0}, {5, 0, 0}}, 2, PathWrap::Loop});
  ASSERT_TRUE(cow.ok() && deer.ok());
  // The two kinds carry different scripts, AnimalScript for the cow and animalscript2 for the
  // deer, though the clips and the kinematic body checked below are common to both.
  EXPECT_NE(cow.root->getComponent<AnimalScript>(), nullptr);
  EXPECT_NE(deer.root->getComponent<animalscript2>(), nullptr);
  for (GameObject* a : {cow.root, deer.root}) {
    Animation* anim = a->getComponent<Animation>();
    ASSERT_NE(anim, nullptr);
    EXPECT_NE(anim->clip("walk"), nullptr);
    EXPECT_NE(anim->clip("death"), nullptr);
    EXPECT_TRUE(a->getComponent<Rigidbody>()->isKinematic());
  }
  // The path is in the place's frame: 8 m ahead of a place facing +x is 8 m along +x.
  WaypointMover* walk = cow.root->getComponent<WaypointMover>();
  ASSERT_EQ(walk->path.size(), 2u);
  // The place is at x 10 and turned 90 degrees, so the local point (0, 0, 8) becomes (8, 0, 0) and
  // then x 18, z 0. The tolerance allows for rounding in the rotation.
  EXPECT_NEAR(walk->path[1].x, 18, 1e-4f);
  EXPECT_NEAR(walk->path[1].z, 0, 1e-4f);
  f.frames(2);
  // Asked after two frames, so the walk has to be playing while the scene runs, not merely be
  // present as a clip.
  EXPECT_TRUE(cow.root->getComponent<Animation>()->isPlaying("walk"));
}

TEST_F(LevelPrefabsTest, ABridgeHandsItsPlanksToItsTriggerAndAnOpponentIsDrivenByTheAi) {
  BridgeResult first = bridge(*scene, {{0, 0, 0}, 0}, {});
  ASSERT_TRUE(first.bridge.ok());
  // The result lists its planks as plain pointers while the next bridge takes handles, so building
  // the vector from the range converts them one by one.
  std::vector<Handle<Rigidbody>> firstPlanks(first.planks.begin(), first.planks.end());
  BridgeResult second = bridge(*scene, {{0, 0, 40}, 0}, {10, 6, 8, 9, firstPlanks});
  ASSERT_EQ(second.planks.size(), 8u);
  // The second trigger knows both bridges: its own 8 planks as NextBridge and the ones handed in
  // as PreviousBridge. The latter is compared with the first bridge's own count, since that bridge
  // was built from default settings.
  EXPECT_EQ(second.trigger->NextBridge.size(), 8u);
  EXPECT_EQ(second.trigger->PreviousBridge.size(), first.planks.size());
  EXPECT_FALSE(second.barrier->activeSelf());
  // The planks start out held, as the stones do, so the bridge does not drop when the scene
  // begins.
  for (Rigidbody* p : second.planks) EXPECT_TRUE(p->isKinematic());

  PrefabResult rival = opponent(*scene, {{5, 0, -10}, 0}, {2, "car2", 90});
  // This relies on a usable vehicle named car2; an unusable name is refused, as car9 is in the
  // table of refusals.
  ASSERT_TRUE(rival.ok()) << rival.error;
  // The opponent's number, 2, ends up in its tag.
  EXPECT_EQ(rival.root->tag, "opo2");
  EXPECT_TRUE(rival.root->activeSelf());
  EXPECT_NE(rival.root->getComponent<oponentScript>(), nullptr);
  VehicleAIDriver* ai = rival.root->getComponent<VehicleAIDriver>();
  ASSERT_NE(ai, nullptr);
  // The 90 passed above must show up twice, as the limit being switched on and as its figure.
  EXPECT_TRUE(ai->limitSpeed);
  EXPECT_EQ(ai->maximumSpeed, 90);
}

}  // namespace
