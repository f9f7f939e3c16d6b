// Hazards: animals that fail the run once hit by the player's vehicle, bridges handed to the simulation as the
// player arrives, stones that raise dust on the road or spray water when the vehicle knocks them.
#include "level/AnimalScript.h"
#include "level/Kinamatic_True_false.h"
#include "level/animalscript2.h"
#include "level/stoneEffect.h"
#include "level/waterStoneEffect.h"

#include "LevelScriptFixture.h"
#include "platform/scene/Animation.h"
#include "platform/scene/WaypointMover.h"

namespace offroad::testing {
namespace {

// Calls the hazard scripts' contact handlers directly in a nearly empty level, then runs game time
// in 0.05 s frames and reads the outcome from the log and the scene. Each test builds its objects
// and runs a frame before the first contact, so the scripts have started by then. Several tests
// first hand over an object that must be ignored, then one that counts. Delays are pinned by
// checks on both sides of the due time, so changing a delay in a script means changing the waits
// here too.
class HazardsTest : public LevelScriptFixture {
 protected:
  /// An animal with a walk on a long path and a "death" clip.
  template <class Rule>
  Rule& animal(const std::string& name) {
    GameObject& a = f.scene().createObject(name);
    a.addComponent<BoxCollider>();
    WaypointMover& walk = a.addComponent<WaypointMover>();
    walk.path = {{0, 0, 0}, {0, 0, 100}};
    walk.speed = 2;
    Animation& anim = a.addComponent<Animation>();
    // The clip plays once and lasts 0.5 s, so a test has to ask whether "death" is playing right
    // after the hit, before any long wait.
    anim.clips = {AnimationClip{"death", 0.5f, WrapMode::Once, {}}};
    Rule& rule = a.addComponent<Rule>();
    rule.anim = anim;
    return rule;
  }
};

TEST_F(HazardsTest, ACowHitStopsForGoodAndFailsTheRunThreeSecondsLater) {
  open();
  AnimalScript& cow = animal<AnimalScript>("cow");
  f.frames(1);
  GameObject& player = tagged("car", "Player", true);
  GameObject& rival = tagged("rival", "opo1", true);
  cow.onCollisionEnter(collisionWith(rival));
  EXPECT_FALSE(cow.once) << "only the player's vehicle counts";
  cow.onCollisionEnter(collisionWith(player));
  cow.onCollisionEnter(collisionWith(player));  // a second hit changes nothing
  EXPECT_TRUE(cow.once);
  EXPECT_TRUE(cow.gameObject().getComponent<Animation>()->isPlaying("death"));
  // Taken after the hit and compared 2.95 s later. The path runs 100 units along +z, so a walk
  // still going would show as a changed position.
  const Vec3 stoppedAt = cow.transform().position();
  seconds(2.95f);
  EXPECT_EQ(logCount("LEVEL FAILED"), 0);
  EXPECT_EQ(cow.transform().position(), stoppedAt) << "the walk is paused with no resume";
  seconds(0.1f);
  EXPECT_EQ(logCount("LEVEL FAILED"), 1);
  // A longer wait shows that the failure neither repeats nor was queued again by the second hit.
  seconds(5);
  EXPECT_EQ(logCount("LEVEL FAILED"), 1);
  EXPECT_TRUE(alive("cow"));
}

TEST_F(HazardsTest, ADeerHitFailsTheRunAndGoesTwoSecondsLaterTheFailureFirst) {
  open();
  animalscript2& deer = animal<animalscript2>("deer");
  animalscript2& other = animal<animalscript2>("deer2");
  f.frames(1);
  // The hit comes from the vehicle's cab collider: the vehicle as a whole is what counts.
  GameObject& car = tagged("car", "Player", true);
  // The body has to be there before collisionWith(car) is called, because that helper reads the
  // Rigidbody at the time of the call and would otherwise store null.
  car.addComponent<Rigidbody>().setIsKinematic(true);
  GameObject& cab = f.scene().createObject("cabCollider", &car);
  cab.addComponent<BoxCollider>();
  Collision fromCab = collisionWith(car);
  // Only the collider and the object are switched to the cab, which is given no Player tag. Body
  // and transform stay the car's, so a rule looking at the touched object alone would miss this
  // hit.
  fromCab.collider = cab.getComponent<Collider>();
  fromCab.gameObject = &cab;
  deer.onCollisionEnter(fromCab);
  seconds(0.5f);
  other.onCollisionEnter(collisionWith(car));  // each animal fails the run on its own
  seconds(1.4f);
  EXPECT_EQ(logCount("LEVEL FAILED"), 0);
  EXPECT_TRUE(alive("deer"));
  // The frame the two fall due in: the failure runs, then the removal at the frame's end.
  size_t failuresBeforeRemoval = 0;
  // 1.9 s have passed since the deer was hit, so its 2 s fall due within these frames. The count
  // is read after each frame, so its last value belongs to the frame that removed the deer. The
  // limit of four frames ends the loop even if the removal never comes.
  for (int i = 0; i < 4 && alive("deer"); ++i) {
    f.frames(1);
    failuresBeforeRemoval = static_cast<size_t>(logCount("LEVEL FAILED"));
  }
  EXPECT_FALSE(alive("deer"));
  EXPECT_EQ(failuresBeforeRemoval, 1u);
  // The second animal was hit 0.5 s after the first, so it is due at 2.5 s; this wait runs past
  // that.
  seconds(0.6f);
  EXPECT_EQ(logCount("LEVEL FAILED"), 2);
  EXPECT_FALSE(alive("deer2"));
}

TEST_F(HazardsTest, TheBridgeTriggerFreesTheNextBridgeFreezesTheLastAndRepeats) {
  open();
  GameObject& trigger = tagged("bridgeTrigger", "");
  Kinamatic_True_false& rule = trigger.addComponent<Kinamatic_True_false>();
  auto plank = [&](const std::string& name, bool kinematic) {
    GameObject& o = tagged(name, "", true);
    Rigidbody& rb = o.addComponent<Rigidbody>();
    rb.setIsKinematic(kinematic);
    return &rb;
  };
  Rigidbody* next = plank("next", true);
  Rigidbody* previous = plank("previous", false);
  Rigidbody* both = plank("both", false);
  // The empty handle stands between two real entries and must be passed over. "both" is in the two
  // lists and starts free, so it ends up kinematic only if the previous bridge is handled after
  // the next one.
  rule.NextBridge = {next, Handle<Rigidbody>(), both};
  rule.PreviousBridge = {previous, both};
  GameObject& barrier = f.scene().createObject("barrier");
  barrier.setActive(false);
  rule.Precollider = barrier;
  f.frames(1);

  rule.onTriggerEnter(colliderOf(tagged("rival", "opo1")));
  EXPECT_FALSE(barrier.activeSelf());
  rule.onTriggerEnter(colliderOf(tagged("car", "Player")));
  EXPECT_TRUE(barrier.activeSelf()) << "at once";
  EXPECT_TRUE(next->isKinematic());
  seconds(0.15f);
  EXPECT_FALSE(next->isKinematic());
  EXPECT_TRUE(previous->isKinematic());
  EXPECT_TRUE(both->isKinematic()) << "the previous bridge is applied last";
  // No once-flag: the next arrival does it again.
  next->setIsKinematic(true);
  // The same car enters again. "next" was made kinematic by hand just before, so a second release
  // can be seen.
  rule.onTriggerEnter(colliderOf(*f.scene().find("car")));
  seconds(0.15f);
  EXPECT_FALSE(next->isKinematic());
}

TEST_F(HazardsTest, StonesMakeAnEffectCopyOnEveryQualifyingHitEachRemovedSixSecondsLater) {
  open();
  // The builder keeps its own copy of the name pointer, since it runs long after this call has
  // returned; the string literals passed in outlive it.
  auto effect = [](const char* name) {
    return Prefab{name, [name](Scene& s) -> GameObject& { return s.createObject(name); }};
  };
  GameObject& boulder = tagged("boulder", "stone1", true);
  boulder.transform().setPosition({4, 2, 9});
  stoneEffect& dust = boulder.addComponent<stoneEffect>();
  dust.DustEffect = effect("dust");
  GameObject& rock = tagged("rock", "", true);
  waterStoneEffect& spray = rock.addComponent<waterStoneEffect>();
  spray.WaterStoneEffect = effect("spray");
  f.frames(1);
  GameObject& road = tagged("road", "track", true);
  GameObject& car = tagged("car", "Player", true);

  dust.onCollisionEnter(collisionWith(car));  // only the road raises dust
  spray.onCollisionEnter(collisionWith(road));  // only the player's vehicle splashes
  EXPECT_FALSE(alive("dust"));
  EXPECT_FALSE(alive("spray"));
  dust.onCollisionEnter(collisionWith(road));
  GameObject* first = f.scene().find("dust");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->transform().position(), Vec3(4, 2, 9));
  EXPECT_EQ(first->transform().rotation(), Quat::identity());
  EXPECT_EQ(first->transform().parent(), nullptr);
  seconds(3);
  // The second hit comes 3 s after the first, so the two dust copies have separate removal times,
  // 6 s and 9 s on the test's clock.
  boulder.transform().setPosition({4, 0, 12});
  dust.onCollisionEnter(collisionWith(road));
  spray.onCollisionEnter(collisionWith(car));
  int copies = 0;
  // Counts through all objects because a look-up by name returns a single object and could not
  // tell one copy from two.
  for (const auto& o : f.scene().objects()) copies += o->name == "dust";
  EXPECT_EQ(copies, 2);
  seconds(3.05f);
  copies = 0;
  for (const auto& o : f.scene().objects()) copies += o->name == "dust";
  EXPECT_EQ(copies, 1) << "the first went 6 s after it was made";
  EXPECT_TRUE(alive("spray"));
  seconds(3);
  EXPECT_FALSE(alive("dust"));
  EXPECT_FALSE(alive("spray"));
}

}  // namespace
}  // namespace offroad::testing
