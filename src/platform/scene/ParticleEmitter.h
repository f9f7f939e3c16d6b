#pragma once
// Billboard particles: smoke, dust, sparks, splashes. The simulation runs on the CPU every frame on game time
// (headless too, so scripts and tests see the particles), after the frame steps; the renderer only draws it.
// Emission is continuous at `emissionRate` per second while `emitting`, plus bursts from emit().
#include <cstdint>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Script.h"

namespace offroad {

struct Particle {
  /// World position, metres.
  Vec3 position;
  /// World velocity, metres per second.
  Vec3 velocity;
  /// Seconds since it was made, and how long it lives in all.
  float age = 0, lifetime = 1;
  /// Turn of the billboard about the view direction, degrees.
  float rotation = 0;
  /// 0 when made, 1 when it dies.
  float progress() const { return lifetime > 0 ? age / lifetime : 1; }
};

class ParticleEmitter : public Script {
 public:
  /// Continuous emission on or off; particles already made live on either way.
  bool emitting = true;
  /// Particles per second while emitting.
  float emissionRate = 10;
  /// Particles made at once when the emitter starts (a one-off effect such as sparks).
  int burstOnStart = 0;
  /// Seconds each particle lives.
  float lifetime = 1.5f;
  /// Metres per second along the emission direction.
  float startSpeed = 1;
  /// Random spread of the start speed, 0..1 of startSpeed.
  float speedVariation = 0.3f;
  /// Emission direction in the emitter's own space; particles leave within `spreadAngle` degrees of it.
  Vec3 direction{0, 1, 0};
  float spreadAngle = 25;
  /// Particles start anywhere within this distance of the emitter, metres.
  float startRadius = 0.1f;
  /// Billboard width at birth and at death, metres.
  float startSize = 0.3f, endSize = 1.2f;
  /// Colour at birth and at death (alpha fades them out).
  Color startColor{0.8f, 0.8f, 0.8f, 0.6f};
  Color endColor{0.8f, 0.8f, 0.8f, 0};
  /// World acceleration, metres per second squared (smoke rises slowly, sparks fall).
  Vec3 acceleration{0, 0.4f, 0};
  /// Fraction of speed lost per second (air drag), 0..1.
  float damping = 0.5f;
  /// Oldest particles are dropped to stay within this count.
  int maxParticles = 300;
  /// Blended additively (sparks, fire) instead of by alpha (smoke, dust).
  bool additive = false;
  /// Seed of this emitter's own random numbers, so runs repeat exactly.
  uint32_t seed = 7;

  /// Makes `count` particles now (also while not emitting).
  void emit(int count);
  /// Drops every particle.
  void clear() { particles_.clear(); }
  const std::vector<Particle>& particles() const { return particles_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  /// Billboard size and colour of a particle at its age.
  float sizeOf(const Particle& p) const;
  Color colorOf(const Particle& p) const;

  /// Advances the particles by `dt` seconds of game time (the engine calls this each frame).
  void simulate(float dt);

  void awake() override;
  void start() override;
  void lateUpdate() override;

 private:
  void spawnOne();
  std::vector<Particle> particles_;
  float pending_ = 0;  // fraction of a particle owed by continuous emission
  Random random_;
};

}  // namespace offroad
