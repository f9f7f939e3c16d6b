/*
 * Keeps a pool of particles that move in world space. awake seeds the random numbers, so the burst
 * from start already follows that seed; lateUpdate then passes the frame's game time to simulate.
 * simulate ages, moves and removes particles before emit adds new ones through spawnOne. Size and
 * colour are not stored but worked out from age when asked for.
 */
#include "platform/scene/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/math/MathUtil.h"

namespace offroad {
namespace {

const ClassRegistration<ParticleEmitter> kRegistration("ParticleEmitter", [](ClassBuilder<ParticleEmitter>& c) {
  c.field("emitting", &ParticleEmitter::emitting);
  c.field("emissionRate", &ParticleEmitter::emissionRate);
  c.field("burstOnStart", &ParticleEmitter::burstOnStart);
  c.field("lifetime", &ParticleEmitter::lifetime);
  c.field("startSpeed", &ParticleEmitter::startSpeed);
  c.field("direction", &ParticleEmitter::direction);
  c.field("spreadAngle", &ParticleEmitter::spreadAngle);
  c.field("startSize", &ParticleEmitter::startSize);
  c.field("endSize", &ParticleEmitter::endSize);
  c.field("acceleration", &ParticleEmitter::acceleration);
  c.field("maxParticles", &ParticleEmitter::maxParticles);
  c.readOnly<int>("particleCount", [](const ParticleEmitter& e) { return e.particleCount(); });
});

Color mix(const Color& a, const Color& b, float t) {
  return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

}  // namespace

void ParticleEmitter::awake() { random_.reseed(seed); }

void ParticleEmitter::start() {
  if (burstOnStart > 0) emit(burstOnStart);
}

void ParticleEmitter::lateUpdate() { simulate(engine().time().deltaTime()); }

void ParticleEmitter::emit(int count) {
  for (int i = 0; i < count; ++i) spawnOne();
}

void ParticleEmitter::spawnOne() {
  if (maxParticles <= 0) return;
  // The front is the oldest particle, since spawnOne appends at the back and erase_if keeps the
  // order.
  if (static_cast<int>(particles_.size()) >= maxParticles) particles_.erase(particles_.begin());
  Particle p;
  const Transform* t = hasGameObject() ? &transform() : nullptr;
  const Vec3 origin = t ? t->position() : Vec3{};
  const Quat turn = t ? t->rotation() : Quat::identity();
  // A direction inside the cone: tip the axis by a random angle within the spread, about a random roll.
  const Vec3 axis = direction.normalized() == Vec3::zero() ? Vec3::up() : direction.normalized();
  // An axis close to vertical has almost no cross product with up, so right stands in there to
  // keep side usable as a rotation axis.
  const Vec3 side = std::fabs(axis.y) < 0.9f ? cross(axis, Vec3::up()).normalized() : Vec3::right();
  const float tip = random_.range(0, std::clamp(spreadAngle, 0.f, 180.f));
  const float roll = random_.range(0, 360);
  const Vec3 local = Quat::angleAxis(roll, axis) * (Quat::angleAxis(tip, side) * axis);
  const float speed = startSpeed * (1 + random_.range(-1, 1) * clamp01(speedVariation));
  p.velocity = turn * local * speed;
  const Vec3 jitter{random_.range(-1, 1), random_.range(-1, 1), random_.range(-1, 1)};
  p.position = origin + jitter * startRadius;
  p.lifetime = std::max(lifetime, 0.01f);
  p.rotation = random_.range(0, 360);
  particles_.push_back(p);
}

void ParticleEmitter::simulate(float dt) {
  if (dt <= 0) return;
  // With damping 0.5 and dt 0.1, keep is 0.95; the floor at 0 stops a long step from reversing the
  // velocity.
  const float keep = std::max(0.f, 1 - clamp01(damping) * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + acceleration * dt) * keep;
    p.position += p.velocity * dt;
  }
  // Removal comes before emission, so expired particles take no room under maxParticles, and new
  // ones first move on the next step.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (emitting && emissionRate > 0) {
    // A rate of 10 and a dt of 0.25 owe 2.5: two are made now and 0.5 carries over, so short
    // frames still add up to whole particles.
    pending_ += emissionRate * dt;
    const int due = static_cast<int>(pending_);
    pending_ -= static_cast<float>(due);
    emit(due);
  } else {
    // Nothing stays owed while emission is off, so switching it on brings no leftover.
    pending_ = 0;
  }
}

float ParticleEmitter::sizeOf(const Particle& p) const { return lerp(startSize, endSize, p.progress()); }

Color ParticleEmitter::colorOf(const Particle& p) const { return mix(startColor, endColor, p.progress()); }

}  // namespace offroad
