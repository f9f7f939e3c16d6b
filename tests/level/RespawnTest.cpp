// Respawn and continue: the nearest spawn point, two free respawns a cycle, the video offer and what each
// video result does, the way out through "no video", and the short hold of the respawned vehicle.
#include "level/Playerrespawn.h"

#include "LevelScriptFixture.h"
#include "level/SwithCamras.h"
#include "state/SharedRunValues.h"

namespace offroad::testing {
namespace {

class RespawnTest : public LevelScriptFixture {
 protected:
  /// A scene with the controller's two offer panels, a vehicle at `carAt` and spawn points at `points`.
  Playerrespawn& level(const Vec3& carAt, const std::vector<Vec3>& points) {
    open();
    // Both panels start hidden, so the look-ups below and in showing() pass true to reach inactive
    // objects too.
    for (const char* name : {"watchVideoPanel", "V_NotFoundPanel"}) f.scene().createObject(name).setActive(false);
    controller->watchVideoPanel = f.scene().find("watchVideoPanel", true);
    controller->V_NotFoundPanel = f.scene().find("V_NotFoundPanel", true);
    controller->gameplayPanel = f.scene().createObject("gameplayPanel");
    car = &f.scene().createObject("car");
    car->tag = "Player";
    car->transform().setPosition(carAt);
    Playerrespawn& r = f.scene().createObject("spawnPoints").addComponent<Playerrespawn>();
    for (size_t i = 0; i < points.size(); ++i) {
      GameObject& p = f.scene().createObject("spawnPoint" + std::to_string(i + 1));
      // Each point gets its own yaw, 30 degrees times its number, so the rotation tells which
      // point was used: the second gives 60.
      p.transform().setPositionAndRotation(points[i], Quat::euler(0, 30.f * static_cast<float>(i + 1), 0));
      r.spawnPoints.emplace_back(p);
    }
    f.frames(1);
    return r;
  }
  bool showing(const char* name) { return f.scene().find(name, true)->activeSelf(); }
  Vec3 carAt() const { return car->transform().position(); }

  GameObject* car = nullptr;
};

TEST_F(RespawnTest, TheNearestSpawnPointWinsAndATieKeepsTheEarlierOne) {
  // 30, 10 and 10 m away.
  Playerrespawn& r = level({0, 0, 0}, {{30, 0, 0}, {0, 0, 10}, {-10, 0, 0}});
  // Points two and three tie at 10 m; the second is kept, so a later point must be strictly nearer
  // to win.
  r.Respawn();
  EXPECT_EQ(carAt(), Vec3(0, 0, 10));
  EXPECT_NEAR(car->transform().eulerAngles().y, 60, 1e-3f) << "takes the point's rotation";
  EXPECT_EQ(r.currentSpawnPoint()->name, "spawnPoint2");
  EXPECT_TRUE(f.log().contains("responCount:0"));
  // Back near the first point, the next respawn goes there: each search starts again.
  car->transform().setPosition({27, 0, 1});
  // From (27, 0, 1) the first point is about 3.2 m away and the second about 28, so the choice
  // depends on where the vehicle is now, not on the last point used.
  r.Respawn();
  EXPECT_EQ(carAt(), Vec3(30, 0, 0));

  // A single spawn point takes every respawn; none moves nothing.
  Playerrespawn& single = level({50, 0, 50}, {{5, 0, 5}});
  // level() opened the scene afresh, so `r` belongs to a scene that is gone and must not be used
  // from here on.
  single.Respawn();
  EXPECT_EQ(carAt(), Vec3(5, 0, 5));
  Playerrespawn& none = level({50, 0, 50}, {});
  none.Respawn();
  EXPECT_EQ(carAt(), Vec3(50, 0, 50));
}

TEST_F(RespawnTest, TheVehicleIsLookedUpAgainHalfASecondAfterStart) {
  Playerrespawn& r = level({0, 0, 0}, {{3, 0, 0}});
  car->tag = "";  // the selected vehicle comes on later than the first look-up
  GameObject& later = f.scene().createObject("car5");
  later.tag = "Player";
  // With the frame run in level() this is 0.45 s after start, just short of the second look-up, so
  // the script still moves the old car.
  seconds(0.4f);
  r.Respawn();
  EXPECT_EQ(later.transform().position(), Vec3(0, 0, 0));
  seconds(0.2f);
  r.Respawn();
  EXPECT_EQ(later.transform().position(), Vec3(3, 0, 0));
}

TEST_F(RespawnTest, TwoFreeRespawnsThenTheOfferAgainAndAgain) {
  level({0, 0, 0}, {{3, 0, 0}});
  const struct {
    int count;
    bool offer;
  } presses[] = {{1, false}, {2, false}, {3, true}, {4, true}};
  for (const auto& p : presses) {
    // respCount carries over from row to row, so the rows must stay in this order. Starting each
    // row at the origin makes a respawn visible as a move to x = 3.
    car->transform().setPosition({0, 0, 0});
    controller->respawn_count();
    EXPECT_EQ(controller->respCount, p.count);
    EXPECT_TRUE(f.log().contains("count increament by 1:" + std::to_string(p.count)));
    EXPECT_EQ(carAt(), p.offer ? Vec3(0, 0, 0) : Vec3(3, 0, 0));
    EXPECT_EQ(showing("watchVideoPanel"), p.offer);
    EXPECT_EQ(showing("gameplayPanel"), !p.offer);
  }
}

TEST_F(RespawnTest, NoVideoShowsThePanelAfterThreeSecondsAndFailsAfterThreePointEight) {
  level({0, 0, 0}, {{3, 0, 0}});
  controller->watch_video_panel();
  controller->watch_Video();
  // The waits add up to 2.95, 3.05, 3.75 and 3.85 s, one frame either side of the 3 s and 3.8 s
  // marks, so a shift of either delay by more than about a frame fails here.
  seconds(2.95f);
  EXPECT_FALSE(showing("V_NotFoundPanel"));
  seconds(0.1f);
  EXPECT_TRUE(showing("V_NotFoundPanel"));
  EXPECT_FALSE(showing("watchVideoPanel"));
  seconds(0.7f);
  EXPECT_EQ(logCount("LEVEL FAILED"), 0);
  seconds(0.1f);
  EXPECT_EQ(logCount("LEVEL FAILED"), 1);
  EXPECT_FALSE(showing("V_NotFoundPanel"));
  EXPECT_FALSE(showing("watchVideoPanel"));
}

TEST_F(RespawnTest, HoldsTheVehicleOnEveryPressButCountsOncePerThreeTenths) {
  open();
  car = &f.scene().createObject("car");
  car->tag = "Player";
  Rigidbody& body = car->addComponent<Rigidbody>();
  body.setUseGravity(false);
  SwithCamras& hold = f.scene().createObject("SwithCamras").addComponent<SwithCamras>();
  f.frames(1);
  hold.respwnFunc();  // before the vehicle is found: no hold, still counts
  EXPECT_FALSE(body.isKinematic());
  EXPECT_EQ(hold.respCount, 1);
  // Long enough both for the vehicle to be found and for the three tenths after the first counted
  // press to pass, so the next press holds and counts.
  seconds(0.35f);
  ASSERT_TRUE(hold.current_car);
  hold.respwnFunc();
  seconds(0.1f);
  hold.respwnFunc();
  EXPECT_TRUE(body.isKinematic());
  EXPECT_EQ(hold.respCount, 2);
  EXPECT_EQ(logCount("responCount:2"), 1);
  // This is 0.35 s after the counted press. The press at 0.1 s has not prolonged the hold, or the
  // body would stay kinematic until 0.4 s.
  seconds(0.25f);  // the first hold's end
  EXPECT_FALSE(body.isKinematic());
  // Now 0.45 s after the counted press and 0.35 s after the uncounted one, so both three-tenths
  // windows are over and the next press counts.
  seconds(0.1f);
  hold.respwnFunc();
  EXPECT_EQ(hold.respCount, 3);
}

// The second rewarded-video service answers as the engine's settings say.
class VideoResultTest : public ::testing::TestWithParam<VideoOutcome> {};

TEST_P(VideoResultTest, AFinishedVideoRespawnsOnlyAtTheThirdRequestAndAlwaysStartsANewCycle) {
  EngineSettings settings;
  settings.ads.video = GetParam();
  SceneFixture f(settings);
  f.frameTime = 0.05f;
  Scene& s = f.load("level3", [](Scene& scene) { scene.createObject("LevelController").addComponent<UiController>(); });
  f.frames(1);
  // A level opens with time stopped; it is set running by hand because this bare scene has no
  // objective to dismiss.
  f.engine.time().timeScale = 1;
  UiController& c = *s.findObjectOfType<UiController>();
  GameObject& offer = s.createObject("watchVideoPanel");
  c.watchVideoPanel = offer;
  GameObject& car = s.createObject("car");
  car.tag = "Player";
  Playerrespawn& r = s.createObject("spawnPoints").addComponent<Playerrespawn>();
  GameObject& point = s.createObject("spawnPoint1");
  point.transform().setPosition({7, 0, 0});
  r.spawnPoints.emplace_back(point);
  f.frames(1);

  // Once while the offer shows after the third press, once after a fourth.
  for (int presses : {3, 4}) {
    SCOPED_TRACE(presses);
    c.respCount = 0;
    car.transform().setPosition({0, 0, 0});
    for (int i = 0; i < presses; ++i) c.respawn_count();
    // The first two presses respawn the car to x = 7, so it goes back to the origin before the
    // video; a move after this comes from the video's result.
    car.transform().setPosition({0, 0, 0});
    ASSERT_TRUE(offer.activeSelf());
    const int before = static_cast<int>(f.log().lines().size());
    c.ShowRewardedVexaADS();
    f.simulate(2.5f);  // a video that plays is on screen for 2 s
    const bool finished = GetParam() == VideoOutcome::Finished;
    // A finished video resets the count in both rounds, but after four presses respCount is 4, not
    // 3, so the car stays where it is and the offer stays up.
    const bool respawned = finished && presses == 3;
    EXPECT_EQ(car.transform().position(), respawned ? Vec3(7, 0, 0) : Vec3(0, 0, 0));
    EXPECT_EQ(offer.activeSelf(), !respawned);
    EXPECT_EQ(c.respCount, finished ? 0 : presses);
    const char* name = GetParam() == VideoOutcome::Finished ? "Finished"
                       : GetParam() == VideoOutcome::Skipped ? "Skipped"
                                                             : "Failed";
    // A video that was not ready gives no result line, only the failed fetch, so `name` is not
    // used for it.
    if (GetParam() == VideoOutcome::Unready) {
      EXPECT_EQ(f.log().count("VexaAD Failed to Fetch", before), 1);
    } else {
      EXPECT_EQ(f.log().count(name, before), 1);
      EXPECT_EQ(f.log().count(std::string("No award given. Result was :: ") + name, before), finished ? 0 : 1);
    }
  }
}

std::string outcomeName(const ::testing::TestParamInfo<VideoOutcome>& info) {
  // Indexed by the enum's value, so the order must follow VideoOutcome; GoogleTest also needs each
  // name to be unique and without spaces.
  static const char* const kNames[] = {"Finished", "Skipped", "Failed", "Unready"};
  return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EachResult, VideoResultTest,
                         ::testing::Values(VideoOutcome::Finished, VideoOutcome::Skipped, VideoOutcome::Failed,
                                           VideoOutcome::Unready),
                         outcomeName);

}  // namespace
}  // namespace offroad::testing
