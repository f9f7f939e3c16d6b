/*
 * Sets up particle emitters for water and dust. The three one-off effects pass a table of values
 * to a shared helper, which wraps them in a prefab whose function builds a fresh object on each
 * call. The tyre dust is instead built at once in the scene, as a child of the object it trails.
 */
#include "content/prefabs/Effects.h"

#include "platform/core/Scene.h"
#include "platform/scene/ParticleEmitter.h"

namespace offroad::effects {

namespace {

// Filled by position in the functions below, so a field added or moved here shifts the values in
// all three.
struct Burst {
  int count;
  float lifetime, speed, spread, startSize, endSize;
  Color start, end;
  Vec3 acceleration;
  float radius;
};

Prefab burstEffect(const std::string& name, const Burst& b) {
  // The name and settings are captured by value because the function runs long after this call has
  // returned.
  return Prefab{name, [name, b](Scene& s) -> GameObject& {
                  GameObject& o = s.createObject(name);
                  ParticleEmitter& e = o.addComponent<ParticleEmitter>();
                  e.emitting = false;
                  // Count and capacity are the same number, so the whole burst fits and nothing is
                  // left over.
                  e.burstOnStart = b.count;
                  e.maxParticles = b.count;
                  e.lifetime = b.lifetime;
                  e.startSpeed = b.speed;
                  e.speedVariation = 0.5f;
                  e.spreadAngle = b.spread;
                  e.startSize = b.startSize;
                  e.endSize = b.endSize;
                  e.startColor = b.start;
                  e.endColor = b.end;
                  e.acceleration = b.acceleration;
                  e.startRadius = b.radius;
                  e.damping = 0.8f;
                  return o;
                }};
}

}  // namespace

Prefab splash() {
  return burstEffect("waterSplash", {90, 1.6f, 9, 35, 0.5f, 1.6f, {0.85f, 0.93f, 1, 0.9f}, {0.4f, 0.6f, 0.85f, 0},
                                     {0, -9.81f, 0}, 1.2f});
}

Prefab stoneDust() {
  // The slight upward pull lets the dust drift instead of falling back as the water effects do.
  return burstEffect("stoneDust", {40, 2.5f, 2.5f, 80, 0.8f, 3.5f, {0.62f, 0.52f, 0.38f, 0.7f},
                                   {0.62f, 0.55f, 0.45f, 0}, {0, 0.3f, 0}, 0.8f});
}

Prefab waterSpray() {
  return burstEffect("waterSpray", {40, 1.0f, 5, 50, 0.3f, 1.0f, {0.9f, 0.95f, 1, 0.85f}, {0.5f, 0.7f, 0.9f, 0},
                                    {0, -9.81f, 0}, 0.5f});
}

GameObject& tyreDust(Scene& s, GameObject& parent, const std::string& name, const Vec3& localPosition) {
  GameObject& o = s.createObject(name, &parent);
  o.transform().setLocalPosition(localPosition);
  ParticleEmitter& e = o.addComponent<ParticleEmitter>();
  // Many small, faint puffs that grow and thin out read as a cloud of dust rather than as discs.
  e.emissionRate = 45;
  e.lifetime = 1.8f;
  e.startSpeed = 1.4f;
  e.speedVariation = 0.5f;
  e.direction = {0, 0.55f, -1};
  e.spreadAngle = 50;
  e.startSize = 0.35f;
  e.endSize = 2.8f;
  e.startColor = {0.72f, 0.62f, 0.47f, 0.3f};
  e.endColor = {0.75f, 0.68f, 0.56f, 0};
  e.acceleration = {0, 0.45f, 0};
  e.damping = 0.6f;
  // At 45 puffs a second living 1.8 s, about 81 exist at once, which stays under the cap of 110
  // below.
  e.startRadius = 0.3f;
  e.maxParticles = 110;
  o.setActive(false);
  return o;
}

}  // namespace offroad::effects
