#pragma once
// Bullet's dynamics world, with our own guard against fast bodies passing through the level: a body whose
// step would carry it further than its own sweep distance (a fraction of its thinnest side) first sweeps
// its own shape along the step against the static and kinematic objects, and stops just inside the first
// one it meets head-on, keeping its velocity; the next step's contacts take the impact (and report it). Bullet's own continuous
// collision sweeps a sphere round the centre, which for a vehicle's long body lets the nose through a
// wall. Physics sources only.
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace offroad {

class SweptDynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  /// Metres a body may move in one step before it sweeps: half its shape's thinnest half-extent. 0 for
  /// shapes it cannot sweep (not convex).
  static float sweepDistance(const btCollisionShape& shape);

 protected:
  void integrateTransforms(btScalar timeStep) override;

 private:
  /// Moves `body` along its step, up to the first obstacle it meets head-on.
  void sweepStep(btRigidBody& body, btScalar timeStep);

  std::vector<btRigidBody*> unswept_;
  std::vector<const btCollisionObject*> near_;
};

}  // namespace offroad
