// Clips played by name move an object and its children on game time.
#include "platform/scene/Animation.h"

#include <gtest/gtest.h>

#include "support/SceneFixture.h"

using namespace offroad;
using offroad::testing::SceneFixture;

namespace {

// Plays clips on a small animal, body and leg hierarchy and checks the poses they leave after a
// counted number of frames. The fixture hands both clips to the Animation before any frame runs; a
// test then sets the frame length, starts a clip automatically or by name, and steps time. Tracks
// find their target by a path relative to the object that carries the Animation, so one clip
// drives the leg and the other the body. The key sampling test at the end needs no scene and calls
// the sampler directly.
class AnimationTest : public ::testing::Test {
 protected:
  AnimationTest() {
    GameObject& animal = scene->createObject("animal");
    GameObject& body = scene->createObject("body", &animal);
    leg = &scene->createObject("leg", &body).transform();
    anim = &animal.addComponent<Animation>();

    AnimationClip walk{"walk", 1, WrapMode::Loop, {}};
    // The last key repeats the first, so the wrap from 1 s back to 0 makes no jump.
    walk.track("body/leg").rotation = {{0, Quat::euler(0, 0, 0)}, {0.5f, Quat::euler(40, 0, 0)},
                                       {1, Quat::euler(0, 0, 0)}};
    AnimationClip death{"death", 0.5f, WrapMode::Once, {}};
    death.track("body").position = {{0, {0, 0, 0}}, {0.5f, {0, -1, 0}}};
    death.track("body").rotation = {{0, Quat::identity()}, {0.5f, Quat::euler(0, 0, 90)}};
    anim->clips = {walk, death};
  }
  Transform& body() { return *leg->parent(); }
  float legPitch() const { return leg->localEulerAngles().x; }

  // Order matters here: the initializer of scene calls into f, so f must be declared first. Both
  // are ready before the constructor body creates objects.
  SceneFixture f;
  Scene* scene = &f.load("animation", [](Scene&) {});
  Transform* leg = nullptr;
  Animation* anim = nullptr;
};

TEST_F(AnimationTest, ALoopingClipMovesTheChildItNamesAndStartsAgain) {
  f.frameTime = 0.05f;
  anim->playAutomatically = "walk";
  f.frames(1);  // starts at 0 and advances one frame
  f.frames(4);  // 0.25 s: half way to the first key's 40 degrees
  EXPECT_NEAR(legPitch(), 20, 0.5f);
  f.frames(5);  // 0.5 s
  EXPECT_NEAR(legPitch(), 40, 0.5f);
  f.frames(10);  // 1.0 s wraps to the start, 1.25 s again half way
  f.frames(5);
  EXPECT_NEAR(legPitch(), 20, 0.5f);
  EXPECT_TRUE(anim->isPlaying("walk"));

  // Game time stopped: the pose holds.
  f.engine.time().timeScale = 0;
  // At full speed seven frames would add 0.35 s and bring the loop to 0.6 s, about 32 degrees, so
  // a running clip could not pass for a held one.
  f.frames(7);
  EXPECT_NEAR(legPitch(), 20, 0.5f);
}

TEST_F(AnimationTest, AClipPlayedOnceHoldsItsLastPoseAndAnotherReplacesIt) {
  f.frameTime = 0.05f;
  f.frames(1);
  ASSERT_TRUE(anim->play("walk"));
  f.frames(3);
  ASSERT_TRUE(anim->play("death"));
  EXPECT_EQ(anim->currentClip(), "death");
  EXPECT_NEAR(body().localPosition().y, 0, 1e-5f) << "starts from its first frame";
  // 1 s in all, twice the clip's length, so it has run past its end.
  f.frames(20);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_NEAR(body().localPosition().y, -1, 1e-5f);
  EXPECT_NEAR(body().localEulerAngles().z, 90, 0.1f);
  // The walk no longer moves the leg.
  const float pitch = legPitch();
  f.frames(5);
  EXPECT_EQ(legPitch(), pitch);
}

TEST_F(AnimationTest, UnknownOrBrokenClipsAreRefusedWithAMessage) {
  f.frames(1);
  EXPECT_FALSE(anim->play("fly"));
  EXPECT_TRUE(f.log().contains("animation: 'animal' has no clip 'fly'"));

  struct Case {
    const char* what;
    AnimationClip clip;
    const char* problem;
  };
  AnimationClip outOfOrder{"jump", 1, WrapMode::Once, {}};
  outOfOrder.track("body").position = {{0.6f, {}}, {0.2f, {}}};
  const Case cases[] = {
      {"no length", {"still", 0, WrapMode::Loop, {}}, "clip 'still': length must be above 0 seconds"},
      {"keys out of order", outOfOrder,
       "clip 'jump': track 'body': key times must be 0 or more and in increasing order"},
      {"no name", {"", 1, WrapMode::Loop, {}}, "a clip has no name"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(k.clip.validate(), k.problem);
  }
  // The list takes the broken clip unchecked, so the refusal has to come from play itself.
  anim->clips.push_back(outOfOrder);
  EXPECT_FALSE(anim->play("jump"));
  EXPECT_FALSE(anim->isPlaying());
}

TEST(AnimationClipSample, HoldsTheEndsAndInterpolatesBetweenKeys) {
  const std::vector<VectorKey> keys = {{1, {0, 0, 0}}, {3, {4, 0, 0}}};
  EXPECT_EQ(AnimationClip::sample(keys, 0).x, 0);    // before the first key
  EXPECT_EQ(AnimationClip::sample(keys, 2).x, 2);    // half way
  EXPECT_EQ(AnimationClip::sample(keys, 9).x, 4);    // after the last
  EXPECT_EQ(AnimationClip::sample(std::vector<VectorKey>{{0, {7, 0, 0}}}, 5).x, 7);  // a single key
}

}  // namespace
