// The vehicle's sounds: the loudness and pitch rules on plain numbers, then the vehicles themselves on the
// test track (the five loops, the "Sound" switch, crashes, the ground surface under the wheels) and on a
// terrain told apart by its texture layers.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "content/TestTrack.h"
#include "content/VehiclePrefab.h"
#include "content/VehicleTuningFile.h"
#include "level/vehicle/VehicleFixture.h"
#include "level/vehicle/VehicleSounds.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/GameSounds.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Terrain.h"
#include "platform/physics/TerrainCollider.h"
#include "state/SaveKeys.h"
#include "support/SceneFixture.h"

using namespace offroad;
using offroad::testing::SceneFixture;
using offroad::testing::VehicleFixture;

namespace {

using S = VehicleSounds;

// ---- rules on plain numbers -----------------------------------------------------------------------------

// Defaults of the controller: pitch 0.75..1.75, loudness 0.05..0.85, red line 8000 rpm.
struct EngineCase {
  const char* what;
  float pedal, rpm;
  bool running;
  // Targets, not the values after a frame: the loudness of the throttle-on loop, that of the
  // throttle-off loop, and the pitch the two share.
  float onVolume, offVolume, pitch;
};
const EngineCase kEngineCases[] = {
    {"full throttle", 1, 4000, true, 0.85f, 0.05f, 1.25f},
    {"no throttle", 0, 4000, true, 0.05f, 0.5f, 1.25f},
    {"half throttle", 0.5f, 4000, true, 0.5f, 0.5f, 1.25f},
    {"idle rpm", 0.3f, 1000, true, 0.3f, 0.5f, 0.875f},
    {"above the red line", 1, 9500, true, 0.85f, 0.05f, 1.75f},
    {"engine stopped", 1, 4000, false, 0.85f, 0.05f, 0},
};

TEST(VehicleSoundRules, EngineLoopTargets) {
  for (const EngineCase& k : kEngineCases) {
    SCOPED_TRACE(k.what);
    EXPECT_FLOAT_EQ(S::engineOnVolumeTarget(k.pedal, 0.05f, 0.85f), k.onVolume);
    EXPECT_FLOAT_EQ(S::engineOffVolumeTarget(k.pedal, 0.05f), k.offVolume);
    EXPECT_FLOAT_EQ(S::enginePitchTarget(0.75f, 1.75f, k.rpm, 8000, k.running), k.pitch);
  }
  // Bad vehicle data gives a usable pitch rather than a division by zero.
  EXPECT_FLOAT_EQ(S::enginePitchTarget(0.75f, 1.75f, 3000, 0, true), 1.75f);
}

// The step is the remaining distance times 50 x frame time, capped at the whole distance: from 1
// to 0 in 0.01 s it covers half. Without the cap a 0.1 s frame would go five times too far.
TEST(VehicleSoundRules, MovesTowardsByFiftyTimesTheFrameTime) {
  EXPECT_FLOAT_EQ(S::towards(1, 0, 0.01f), 0.5f);
  EXPECT_FLOAT_EQ(S::towards(0.2f, 1, 0.02f), 1) << "a 1/50 s frame goes the whole way";
  EXPECT_FLOAT_EQ(S::towards(0.2f, 1, 0.1f), 1) << "never overshoots";
  EXPECT_FLOAT_EQ(S::towards(0.7f, 0, 0), 0.7f) << "stopped time holds it";

  // A stopped engine's pitch is gone within a fraction of a second at 100 frames a second.
  float pitch = 1.75f;
  // Each 0.01 s frame halves the pitch, as the target of a stopped engine is 0: 1.75 / 2^10 is
  // about 0.0017, just under the limit checked below.
  for (int frame = 0; frame < 10; ++frame)
    pitch = S::towards(pitch, S::enginePitchTarget(0.75f, 1.75f, 6000, 8000, false), 0.01f);
  EXPECT_LT(pitch, 0.002f);
}

// Wind grows in proportion to speed over top speed and stops at its full loudness: 110 of 220
// gives half of 0.25. The brake multiplies its loudness by the pedal and by a wheel factor that is
// one half at 25 and full at 100, so half a pedal at 25 gives a quarter.
TEST(VehicleSoundRules, WindAndBrake) {
  EXPECT_FLOAT_EQ(S::windVolume(0.25f, 110, 220), 0.125f);
  EXPECT_FLOAT_EQ(S::windVolume(0.25f, 300, 220), 0.25f);
  EXPECT_FLOAT_EQ(S::windVolume(0.25f, 50, 0), 0) << "no top speed";
  EXPECT_FLOAT_EQ(S::brakeVolume(0.35f, 1, 100, false), 0.35f);
  EXPECT_FLOAT_EQ(S::brakeVolume(0.35f, 0.5f, 25, false), 0.35f * 0.5f * 0.5f);
  EXPECT_FLOAT_EQ(S::brakeVolume(0.35f, 1, -80, false), 0) << "wheel turning backwards";
  EXPECT_FLOAT_EQ(S::brakeVolume(0.35f, 1, 100, true), 0) << "the brake is the throttle while reversing";
}

struct SkidCase {
  const char* what;
  GroundMaterial ground;
  float current;
  // In order: front sideways, rear sideways, front forward and rear forward slip, then two speeds.
  // The first speed decides whether the loop may sound, the second sets the floor on sand and
  // grass.
  S::SkidInputs in;
  float dt;
  float expected;
};
// On asphalt a slip up to 0.25 sideways or 0.7 forwards stays silent. Above that, front sideways
// counts in full, rear sideways a tenth and rear forward half (0.8 gives 0.4). Otherwise the loop
// loses 1.5 per second, as from 0.6 to 0.45 in 0.1 s. On sand and grass the floor is 0.35 x
// min(speed / 35, 1), so 30 gives 0.3, and fading is slower: 0.5 takes 0.4 s to reach silence.
const SkidCase kSkidCases[] = {
    {"asphalt, front sideways slip at 3 m/s", GroundMaterial::Asphalt, 0, {0.3f, 0, 0, 0, 3, 9}, 0.02f, 0.3f},
    {"asphalt, same slip at 0.5 m/s fades",
     GroundMaterial::Asphalt,
     0.6f,
     {0.3f, 0, 0, 0, 0.5f, 1.5f},
     0.1f,
     0.45f},
    {"asphalt, rear sideways slip counts a tenth",
     GroundMaterial::Asphalt,
     0,
     {0, 0.3f, 0, 0, 3, 9},
     0.02f,
     0.03f},
    {"asphalt, slips below the limits fade",
     GroundMaterial::Asphalt,
     0.2f,
     {0.25f, 0.25f, 0.7f, 0.7f, 10, 30},
     0.1f,
     0.05f},
    {"asphalt, signs ignored and capped at 1",
     GroundMaterial::Asphalt,
     0,
     {-0.5f, 0, -0.8f, 0, 10, 30},
     0.02f,
     1},
    {"asphalt, fade stops at 0", GroundMaterial::Asphalt, 0.1f, {}, 1, 0},
    {"asphalt, forward spin of the rear wheel",
     GroundMaterial::Asphalt,
     0,
     {0, 0, 0, 0.8f, 2, 6},
     0.02f,
     0.4f},
    {"sand at 10 m/s without slip", GroundMaterial::Sand, 0, {0, 0, 0, 0, 10, 30}, 0.02f, 0.3f},
    {"grass at 20 m/s: floor held at 0.35", GroundMaterial::Grass, 0, {0, 0, 0, 0, 20, 60}, 0.02f, 0.35f},
    {"grass, sideways slips count a tenth", GroundMaterial::Grass, 0, {0.3f, 0.3f, 0, 0, 2, 6}, 0.02f, 0.06f},
    {"grass at 3 m/s without slip fades", GroundMaterial::Grass, 0.5f, {0, 0, 0, 0, 3, 9}, 0.2f, 0.25f},
    {"sand, slipping but nearly standing fades",
     GroundMaterial::Sand,
     0.5f,
     {0.5f, 0, 0, 0, 0.8f, 2.4f},
     0.4f,
     0},
};

TEST(VehicleSoundRules, SkidLoudness) {
  for (const SkidCase& k : kSkidCases) {
    SCOPED_TRACE(k.what);
    EXPECT_NEAR(S::nextSkidVolume(k.ground, k.current, k.in, k.dt), k.expected, 1e-5f);
  }
}

TEST(VehicleSoundRules, GroundSurfaceFromLayersAndMaterials) {
  using G = GroundMaterial;
  // Weights come in the order asphalt, sand, grass, and a layer must exceed one half to win. A tie
  // at 0.5, weights that are too low and an empty list name no surface, which on a terrain leaves
  // the present one in place.
  const std::pair<std::vector<float>, std::optional<G>> layers[] = {
      {{0.6f, 0.4f, 0}, G::Asphalt},
      {{0.2f, 0.7f, 0.1f}, G::Sand},
      {{0.1f, 0.1f, 0.8f}, G::Grass},
      {{0.5f, 0.5f, 0}, std::nullopt},
      {{0.4f, 0.3f, 0.3f}, std::nullopt},
      {{0.2f}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const auto& [weights, expected] : layers) EXPECT_EQ(S::surfaceFromLayers(weights), expected);

  // A match needs the material's own name followed by " (Instance)". Other names fall back to
  // asphalt, and so does a matching name when there are no grass and sand materials to compare
  // with.
  const PhysicMaterial grass("Grass"), sand("Sand");
  EXPECT_EQ(S::surfaceFromMaterialName("Grass (Instance)", &grass, &sand), G::Grass);
  EXPECT_EQ(S::surfaceFromMaterialName("Sand (Instance)", &grass, &sand), G::Sand);
  EXPECT_EQ(S::surfaceFromMaterialName("Grass", &grass, &sand), G::Asphalt) << "only the instance name";
  EXPECT_EQ(S::surfaceFromMaterialName("Mud (Instance)", &grass, &sand), G::Asphalt);
  EXPECT_EQ(S::surfaceFromMaterialName("", &grass, &sand), G::Asphalt) << "a collider without material";
  EXPECT_EQ(S::surfaceFromMaterialName("Sand (Instance)", nullptr, nullptr), G::Asphalt);
}

// ---- the vehicles ---------------------------------------------------------------------------------------

std::vector<AudioSource*> soundsOf(VehicleController& c) {
  return c.gameObject().getComponentsInChildren<AudioSource>(true);
}

// Counts one-shot sounds by the name of their object. Objects already marked for removal are
// skipped, since they may still hang in the hierarchy after their sound has ended.
int oneShotsNamed(VehicleController& c, const std::string& name) {
  int n = 0;
  for (AudioSource* s : soundsOf(c))
    if (s->gameObject().name == name && !s->gameObject().isBeingRemoved()) ++n;
  return n;
}

TEST(VehicleSounds, FiveSilentSpatialLoopsAndTheEngineStart) {
  VehicleFixture v;
  VehicleController& c = v.openTestTrack(110);
  const VehicleSounds& s = c.sounds();
  const std::pair<AudioSource*, AudioClipRef> loops[] = {
      {s.engineOnSource(), GameSounds::engineOn()}, {s.engineOffSource(), GameSounds::engineOff()},
      {s.skidSource(), GameSounds::asphaltSkid()},  {s.windSource(), GameSounds::wind()},
      {s.brakeSource(), GameSounds::brake()},
  };
  for (const auto& [source, clip] : loops) {
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip, clip);
    EXPECT_TRUE(source->loop);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->spatial);
    EXPECT_FLOAT_EQ(source->minDistance, 5);
    EXPECT_EQ(source->transform().parent(), &c.transform());
  }
  EXPECT_FLOAT_EQ(s.brakeSource()->volume, 0) << "silent while standing";
  EXPECT_EQ(oneShotsNamed(c, "Engine Start Sound"), 1) << "the engine starts by itself";
  // The clip's own length plus a margin of 0.2 s, so the test still holds if the clip is replaced
  // by a longer or shorter one.
  v.f.simulate(static_cast<float>(GameSounds::engineStart()->length()) + 0.2f);
  EXPECT_EQ(oneShotsNamed(c, "Engine Start Sound"), 0) << "removed once played out";
}

TEST(VehicleSounds, EnginePitchRisesWithSpeedAndFollowsTheThrottle) {
  VehicleFixture v;
  VehicleController& c = v.openTestTrack(110);
  // `until` gives the time taken, or a negative number when the limit (3 s here) passes first.
  // Measuring before the start-up is over would not give the idle pitch.
  ASSERT_GE(v.until([&] { return c.engineRunning && !c.engineStarting; }, 3), 0);
  v.f.simulate(1);
  AudioSource& on = *c.sounds().engineOnSource();
  AudioSource& off = *c.sounds().engineOffSource();
  const float idlePitch = on.pitch;
  EXPECT_NEAR(off.pitch, idlePitch, 1e-4f) << "both loops share the pitch";
  EXPECT_NEAR(on.volume, 0.05f, 1e-3f);
  EXPECT_NEAR(off.volume, 0.5f, 1e-3f);

  v.axis("Vertical", 1);
  // The highest pitch is kept frame by frame because the pitch can drop once the next gear
  // engages; reading it after the wait could miss the climb.
  float highest = 0;
  v.until(
      [&] {
        highest = std::max(highest, on.pitch);
        return c.currentGear > 0;
      },
      10);
  EXPECT_GT(c.speed, 10) << "it pulled away";
  EXPECT_GT(highest, idlePitch + 0.2f) << "the engine note climbs through first gear";
  EXPECT_LE(highest, c.maxEngineSoundPitch + 1e-4f);
  // Once the throttle is back on fully after the gear change.
  ASSERT_GE(v.until([&] { return !c.changingGear && c.gasInput >= 1; }, 3), 0);
  // One more frame lets the sounds see the full throttle that ended the wait.
  v.f.frames(1);
  EXPECT_NEAR(on.volume, 0.85f, 1e-3f);
  EXPECT_NEAR(off.volume, 0.05f, 1e-3f);
  EXPECT_GT(c.sounds().windSource()->volume, 0) << "wind grows with speed";

  // Engine switched off: both loops drop to pitch 0.
  c.KillOrStartEngine();
  v.f.simulate(0.3f);
  EXPECT_FALSE(c.engineRunning);
  EXPECT_LT(on.pitch, 0.01f);
  EXPECT_LT(off.pitch, 0.01f);
}

struct CrashCase {
  const char* what;
  const char* sound;
  // Closing speed in m/s; 5 itself already sounds, 4.9 does not.
  float relativeSpeed;
  bool hitsParent;
  bool sounds;
};
const CrashCase kCrashCases[] = {
    {"hard impact", "On", 8, false, true},           {"exactly the threshold", "On", 5, false, true},
    {"soft touch", "On", 4.9f, false, false},        {"its own parent", "On", 20, true, false},
    {"sound switched off", "Off", 20, false, false},
};

TEST(VehicleSounds, CrashSound) {
  for (const CrashCase& k : kCrashCases) {
    SCOPED_TRACE(k.what);
    // A fresh vehicle per case, so that a crash sound of the case before is not counted again.
    VehicleFixture v;
    VehicleController& c = v.openTestTrack(110);
    // Written after the vehicle has opened: the crash rule has to read the setting at the moment
    // of impact, not remember it from the start.
    v.f.engine.save().setString(save_keys::kSound, k.sound);
    GameObject& carrier = v.f.scene().createObject("Carrier");
    GameObject& wall = v.f.scene().createObject("Wall");
    if (k.hitsParent) c.transform().setParent(&carrier.transform());
    Collision hit;
    hit.relativeVelocity = Vec3{0, 0, -k.relativeSpeed};
    hit.gameObject = k.hitsParent ? &carrier : &wall;
    hit.transform = &hit.gameObject->transform();
    // The handler is called directly with a hand-made collision, so the case depends on these
    // values and not on what a physics step would report.
    c.onCollisionEnter(hit);
    EXPECT_EQ(oneShotsNamed(c, "Crash Sound"), k.sounds ? 1 : 0);
  }
}

TEST(VehicleSounds, SoundOffMakesNoSourcesAtAll) {
  VehicleFixture v;
  v.f.engine.save().setString(save_keys::kSound, "Off");
  VehicleController& c = v.openTestTrack(110);
  v.axis("Vertical", 1);
  ASSERT_GE(v.until([&] { return c.currentGear > 0; }, 10), 0) << "a gear change, which would sound";
  Collision hit;
  hit.relativeVelocity = Vec3{0, 0, 30};
  c.onCollisionEnter(hit);
  EXPECT_FALSE(c.sounds().hasLoops());
  EXPECT_TRUE(soundsOf(c).empty()) << "no loops, no engine start, no gear change, no crash";

  // The surface check belongs to the skid loop, so without it the ground reads as asphalt even on sand.
  v.place().setPositionAndRotation(test_track::kSandCentre + Vec3{0, 1, 0}, Quat::identity());
  // Speed left over from the drive would carry the vehicle away from the patch during the half
  // second that follows.
  v.body().setVelocity({});
  v.f.simulate(0.5f);
  EXPECT_EQ(c._groundMaterial, GroundMaterial::Asphalt);
}

TEST(VehicleSounds, SkidLoopFollowsTheGroundUnderTheFrontRightWheel) {
  VehicleFixture v;
  VehicleController& c = v.openTestTrack(120);
  AudioSource& skid = *c.sounds().skidSource();
  const struct {
    const char* what;
    Vec3 at;
    GroundMaterial ground;
    AudioClipRef clip;
  } places[] = {
      {"sand patch", test_track::kSandCentre, GroundMaterial::Sand, GameSounds::sandSkid()},
      {"grass patch", test_track::kGrassCentre, GroundMaterial::Grass, GameSounds::grassSkid()},
      {"road", test_track::kSpawn + Vec3{0, 0, 60}, GroundMaterial::Asphalt, GameSounds::asphaltSkid()},
      {"sand again", test_track::kSandCentre, GroundMaterial::Sand, GameSounds::sandSkid()},
      // Off the edge of the world: nothing below the wheel.
      {"in the air", Vec3{400, 50, 0}, GroundMaterial::Asphalt, GameSounds::asphaltSkid()},
  };
  // The places run in order on one vehicle, so a clip has to replace the one before it: sand comes
  // up twice, at the start and again after the road. Clearing both velocities keeps the fall or
  // spin from one place out of the next.
  for (const auto& p : places) {
    SCOPED_TRACE(p.what);
    v.place().setPositionAndRotation(p.at + Vec3{0, 1, 0}, Quat::identity());
    v.body().setVelocity({});
    v.body().setAngularVelocity({});
    v.f.frames(5);
    EXPECT_EQ(c._groundMaterial, p.ground);
    EXPECT_EQ(skid.clip, p.clip);
    EXPECT_TRUE(skid.isPlaying());
  }

  // Driving across the sand faster than 5 m/s the loop sounds by itself.
  v.place().setPositionAndRotation(test_track::kSandCentre + Vec3{0, 1, -15}, Quat::identity());
  // 8 m/s is above the 5 m/s from which sand sounds without slip, and starting 15 m before the
  // centre leaves room for the ten frames.
  v.body().setVelocity({0, 0, 8});
  v.f.frames(10);
  ASSERT_EQ(c._groundMaterial, GroundMaterial::Sand);
  EXPECT_GE(skid.volume, 0.35f * std::min(c.speed / 35, 1.f) - 1e-4f);
  EXPECT_GT(skid.volume, 0.1f);
  // Its slips are small, so the loop sits on its floor: 0.35 from 35 km/h up, in proportion below it, which
  // is a hundredth of the speed in km/h; the vehicle still does about 24.5 km/h here (measured 24.53).
  EXPECT_NEAR(skid.volume, c.speed / 100, 0.005f);
  // The check above follows whatever speed the vehicle has; this one also pins the speed, to
  // roughly 22..27 km/h, so a change in how the vehicle slows on sand shows up.
  EXPECT_NEAR(skid.volume, 0.245f, 0.025f);
}

// A vehicle on a terrain whose every alphamap cell has the same layer weights.
class TerrainSurface : public ::testing::Test {
 protected:
  VehicleController& open(const std::vector<float>& weights, bool useSplatMap) {
    f.frameTime = 0.02f;
    // A scene name per case: a registered scene keeps its first build.
    f.load("terrain" + std::to_string(++scenes_), [=](Scene& s) {
      if (!offroad::testing::addUniformTerrain(s, weights)) return;
      if (VehicleController* c = offroad::testing::addFirstVehicle(s)) c->UseTerrainSplatMapForGroundPhysic = useSplatMap;
    });
    f.frames(1);
    return *f.scene().findObjectOfType<VehicleController>();
  }
  SceneFixture f;

 private:
  // Counts up with each `open`, which several cases of one test call on the same fixture.
  int scenes_ = 0;
};

TEST_F(TerrainSurface, LayersPickTheSurfaceOrLeaveTheLoopAlone) {
  const struct {
    std::vector<float> weights;
    bool splat;
    GroundMaterial ground;
  } cases[] = {
      {{0.8f, 0.2f, 0}, true, GroundMaterial::Asphalt},
      {{0.1f, 0.9f, 0}, true, GroundMaterial::Sand},
      {{0, 0.3f, 0.7f}, true, GroundMaterial::Grass},
      // No layer above one half: the surface and the clip stay as they were (set to grass here).
      {{0.4f, 0.3f, 0.3f}, true, GroundMaterial::Grass},
      // Without the splat map, a terrain without a surface material is asphalt.
      {{0, 0.9f, 0}, false, GroundMaterial::Asphalt},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.ground));
    VehicleController& c = open(k.weights, k.splat);
    // Grass is forced on both the surface and the clip first. A case that expects asphalt or sand
    // then proves a change, and the undecided one proves that nothing was touched.
    c._groundMaterial = GroundMaterial::Grass;
    c.sounds().skidSource()->clip = c.grassSkidClip;
    f.frames(3);
    EXPECT_EQ(c._groundMaterial, k.ground);
    EXPECT_EQ(c.sounds().skidSource()->clip, k.ground == GroundMaterial::Grass  ? c.grassSkidClip
                                             : k.ground == GroundMaterial::Sand ? c.sandSkidClip
                                                                                : c.asphaltSkidClip);
  }
}

}  // namespace
