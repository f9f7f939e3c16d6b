// Particles simulate headless on game time, so scripts and tests see what the window would draw.
#include <gtest/gtest.h>

#include "platform/core/Registry.h"
#include "platform/scene/ParticleEmitter.h"
#include "support/SceneFixture.h"

using namespace offroad;
using offroad::testing::SceneFixture;

namespace {

// Steps emitters through game time and reads their particles back to check count, motion, fading
// and repeatability. Tests either let the emission rate produce particles over simulated seconds,
// or switch emission off and call emit, which gives an exact number that can be examined before
// any time passes. The seed test loads a scene of its own, because seed and burst must be set
// before the emitters start. The last test goes through the class registry instead of the members.
class ParticleEmitterTest : public ::testing::Test {
 protected:
  ParticleEmitter& emitter(const std::string& name = "smoke", const Vec3& at = {}) {
    GameObject& o = scene->createObject(name);
    o.transform().setPosition(at);
    return o.addComponent<ParticleEmitter>();
  }
  SceneFixture f;
  Scene* scene = &f.load("particles", [](Scene&) {});
};

TEST_F(ParticleEmitterTest, EmitsAtItsRateWhileOnAndLetsParticlesDieWhenOff) {
  ParticleEmitter& e = emitter();
  e.emissionRate = 15;  // the exhaust's rate with the throttle open
  // Long enough that nothing dies during the first 3 s, so the count is simply rate times time: 15
  // * 2 = 30.
  e.lifetime = 10;
  f.simulate(2);
  EXPECT_NEAR(e.particleCount(), 30, 1);

  e.emitting = false;
  f.simulate(1);
  EXPECT_NEAR(e.particleCount(), 30, 1);  // no new ones, the old ones live on
  e.lifetime = 0.5f;                      // applies to new particles only
  // The youngest particles left the emitter at about 2 s and live 10 s, so the last of them is
  // gone at 12 s, where this step ends.
  f.simulate(9);
  EXPECT_EQ(e.particleCount(), 0);

  e.emitting = true;
  e.emissionRate = 4;
  f.simulate(1);
  EXPECT_NEAR(e.particleCount(), 2, 1);  // at most half a second old
}

TEST_F(ParticleEmitterTest, StandsStillWhileGameTimeIsStopped) {
  ParticleEmitter& e = emitter();
  // A particle with speed would show any leaked time in its position, not just in its age.
  e.startSpeed = 3;
  f.simulate(0.5f);
  ASSERT_GT(e.particleCount(), 0);
  const int count = e.particleCount();
  const Vec3 where = e.particles().front().position;
  f.engine.time().timeScale = 0;
  f.simulate(2);
  EXPECT_EQ(e.particleCount(), count);
  EXPECT_EQ(e.particles().front().position, where);
}

TEST_F(ParticleEmitterTest, LeavesAlongItsTurnedDirectionFromWhereItIs) {
  ParticleEmitter& e = emitter("spark", {5, 1, 0});
  e.gameObject().transform().setEulerAngles({0, 0, 90});  // its up now points along world -x
  e.emitting = false;
  // With spread, speed variation, start radius, acceleration and damping all zero, each particle
  // follows start plus velocity times time, which makes the exact checks below possible.
  e.spreadAngle = 0;
  e.speedVariation = 0;
  e.startRadius = 0;
  e.startSpeed = 4;
  e.acceleration = {};
  e.damping = 0;
  e.emit(5);
  ASSERT_EQ(e.particleCount(), 5);
  for (const Particle& p : e.particles()) {
    EXPECT_NEAR(distance(p.position, {5, 1, 0}), 0, 1e-5f);
    EXPECT_NEAR(distance(p.velocity, {-4, 0, 0}), 0, 1e-4f);
  }
  // 30 frames count as half a second, so x goes from 5 to 5 - 4 * 0.5 = 3.
  f.frames(30);
  for (const Particle& p : e.particles()) EXPECT_NEAR(p.position.x, 5 - 4 * 0.5f, 1e-3f);
}

TEST_F(ParticleEmitterTest, StaysWithinItsCountAndConeAndFades) {
  ParticleEmitter& e = emitter();
  e.emitting = false;
  e.maxParticles = 20;
  e.spreadAngle = 30;
  e.startSpeed = 1;
  e.speedVariation = 0;
  e.emit(50);
  EXPECT_EQ(e.particleCount(), 20);
  for (const Particle& p : e.particles()) EXPECT_LE(angleBetween(p.velocity, Vec3::up()), 30.01f);

  const Particle& p = e.particles().front();
  // A copy aged to its full lifetime gives the end of the fade without simulating; p itself has
  // seen no frame yet and gives the start.
  Particle old = p;
  old.age = old.lifetime;
  EXPECT_FLOAT_EQ(e.sizeOf(p), e.startSize);
  EXPECT_FLOAT_EQ(e.sizeOf(old), e.endSize);
  EXPECT_FLOAT_EQ(e.colorOf(p).a, e.startColor.a);
  EXPECT_FLOAT_EQ(e.colorOf(old).a, e.endColor.a);
}

TEST_F(ParticleEmitterTest, ABurstOnStartAndTheSameSeedGiveTheSameParticles) {
  // Built in a scene, as content does, so the seed is in place when the emitters wake.
  f.load("seeded", [](Scene& s) {
    const std::pair<const char*, uint32_t> emitters[] = {{"a", 99}, {"b", 99}, {"c", 1234}};
    for (const auto& [name, seed] : emitters) {
      auto& e = s.createObject(name).addComponent<ParticleEmitter>();
      e.emitting = false;
      e.burstOnStart = 12;
      e.seed = seed;
    }
  });
  f.frames(3);
  // Looked up through f.scene() because the member scene was set from the first load, not from
  // this one.
  const ParticleEmitter& a = *f.scene().find("a")->getComponent<ParticleEmitter>();
  const ParticleEmitter& b = *f.scene().find("b")->getComponent<ParticleEmitter>();
  const ParticleEmitter& c = *f.scene().find("c")->getComponent<ParticleEmitter>();
  ASSERT_EQ(a.particleCount(), 12);
  ASSERT_EQ(b.particleCount(), 12);
  ASSERT_EQ(c.particleCount(), 12);
  int sameAsOtherSeed = 0;
  for (int i = 0; i < 12; ++i) {
    // Exact equality holds for positions only because both objects stand at the same default
    // place.
    EXPECT_EQ(a.particles()[i].position, b.particles()[i].position) << i;
    EXPECT_EQ(a.particles()[i].velocity, b.particles()[i].velocity) << i;
    sameAsOtherSeed += a.particles()[i].velocity == c.particles()[i].velocity;
  }
  EXPECT_EQ(sameAsOtherSeed, 0) << "another seed gave the same particles: the seed does not reach them";
}

TEST_F(ParticleEmitterTest, ScriptsAndScenarioFilesReachItsFieldsByName) {
  ParticleEmitter& e = emitter();
  const ClassInfo* info = Registry::instance().find("ParticleEmitter");
  ASSERT_NE(info, nullptr);
  const FieldInfo* rate = info->field("emissionRate");
  const FieldInfo* on = info->field("emitting");
  ASSERT_NE(rate, nullptr);
  ASSERT_NE(on, nullptr);
  rate->set(e, FieldValue(4.f));
  on->set(e, FieldValue(false));
  EXPECT_FLOAT_EQ(e.emissionRate, 4);
  EXPECT_FALSE(e.emitting);
  // A direct emit works although emitting is off. std::get<int> below throws if the field holds
  // another type, so the type is checked along with the count.
  e.emit(3);
  EXPECT_EQ(std::get<int>(info->field("particleCount")->get(e)), 3);
}

}  // namespace
