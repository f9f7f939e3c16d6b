#pragma once
// The physics of one scene: a Bullet world holding its bodies, colliders and wheels. Made by the scene on
// first use (scene.system<PhysicsWorld>()); components register themselves. Each physics step (after the
// scripts' fixedUpdate): script moves are taken over, wheels push their bodies, the world is simulated,
// placements are written back, then collision and trigger events go to the scripts (to the scripts on
// each collider's object and on its body's object, when those are enabled, active and started).
//
// Events: a collision pair (two non-trigger colliders, at least one on a moving body) and a trigger pair
// (a trigger and any other collider not on the same body) begin, go on every step and end; a pair also
// ends when one side is switched off, and simply disappears when one side is destroyed.
#include <cstdint>
#include <memory>

#include "platform/core/SceneSystem.h"
#include "platform/math/Vector.h"

class btDiscreteDynamicsWorld;

namespace offroad {

class Collider;
class Rigidbody;
class Scene;
class Terrain;
class WheelCollider;
struct PhysicsWorldImpl;

class PhysicsWorld final : public SceneSystem {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  /// Metres per second squared; default (0, -9.81, 0).
  Vec3 gravity() const;
  void setGravity(const Vec3& g);
  /// Physics steps simulated so far.
  uint64_t stepCount() const;

  void fixedStep(Scene& scene, float dt) override;
  void componentRemoved(Component& c) override;

  /// Brings pending additions, removals and shape changes into the Bullet world now (queries do this).
  void syncNow();
  /// The Bullet world itself, for platform code (benchmarks, debug drawing). Game code never uses it.
  btDiscreteDynamicsWorld& bulletWorld();
  PhysicsWorldImpl& impl() { return *impl_; }

  // Registration, called by the components themselves.
  void changed(Collider& c);
  void changed(Rigidbody& b);
  void changed(WheelCollider& w);
  void terrainChanged(Terrain& t);

 private:
  std::unique_ptr<PhysicsWorldImpl> impl_;
};

}  // namespace offroad
