#include "platform/physics/detail/SweptDynamicsWorld.h"

#include <algorithm>

#include "platform/physics/detail/BoxSweep.h"
#include "platform/physics/detail/PhysicsState.h"
#include "platform/physics/detail/RayQuery.h"
#include "platform/physics/detail/TerrainShape.h"

namespace offroad {
namespace {

// A hit counts when the obstacle faces the motion at more than about 11 degrees: sliding along the ground
// or a wall is the contacts' business, not the sweep's.
constexpr btScalar kHeadOn = 0.2f;
// The body stops this far into the obstacle, metres: deep enough for the next step's contacts to see it,
// well within what the solver pushes out softly.
constexpr btScalar kDepth = 0.02f;

// The nearest head-on hit of the body's shape against static and kinematic objects that collide with it.
struct HeadOnHit final : btCollisionWorld::ClosestConvexResultCallback {
  HeadOnHit(const btRigidBody& body, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), self(&body), direction((to - from).normalized()) {
    const btBroadphaseProxy* proxy = body.getBroadphaseHandle();
    m_collisionFilterGroup = proxy ? proxy->m_collisionFilterGroup : btBroadphaseProxy::DefaultFilter;
    m_collisionFilterMask = proxy ? proxy->m_collisionFilterMask : btBroadphaseProxy::AllFilter;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (other == self || !other->hasContactResponse() || !other->isStaticOrKinematicObject()) return false;
    return ClosestConvexResultCallback::needsCollision(proxy);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const btVector3 normal = normalInWorldSpace
                                 ? r.m_hitNormalLocal
                                 : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (normal.dot(direction) > -kHeadOn) return 1;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  const btRigidBody* self;
  btVector3 direction;
};

// Whether anything the body could meet lies in the box its step sweeps: a static or kinematic object with
// contact response, other than a terrain whose surface stays below the box there. Cheaper than a sweep,
// and most fast steps (down a road, over the land) meet nothing.
bool anythingInTheWay(btCollisionWorld& world, const btRigidBody& body, const btVector3& lo, const btVector3& hi,
                      std::vector<const btCollisionObject*>& near) {
  objectsInBox(world, lo, hi, near);
  for (const btCollisionObject* o : near) {
    if (o == &body || !o->hasContactResponse() || !o->isStaticOrKinematicObject()) continue;
    const btCollisionShape& shape = *o->getCollisionShape();
    if (shape.getUserIndex() == TerrainShape::kUserIndex) {
      const btTransform& pose = o->getWorldTransform();
      const btMatrix3x3& basis = pose.getBasis();
      if (basis[0][0] == 1 && basis[1][1] == 1 && basis[2][2] == 1) {
        const btVector3 origin = pose.getOrigin();
        const float top = static_cast<const TerrainShape&>(shape).highestIn(lo - origin, hi - origin);
        if (top + origin.y() < lo.y()) continue;
      }
    }
    return true;
  }
  return false;
}

}  // namespace

float SweptDynamicsWorld::sweepDistance(const btCollisionShape& shape) {
  if (shape.isCompound()) {
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    float least = 0;
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
      const float d = sweepDistance(*compound.getChildShape(i));
      if (d > 0) least = least > 0 ? std::min(least, d) : d;
    }
    return least;
  }
  if (!shape.isConvex()) return 0;
  btVector3 lo, hi;
  shape.getAabb(btTransform::getIdentity(), lo, hi);
  const btVector3 half = (hi - lo) * 0.5f;
  return 0.5f * std::min({half.x(), half.y(), half.z()});
}

void SweptDynamicsWorld::integrateTransforms(btScalar timeStep) {
  unswept_.clear();
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    body->setHitFraction(1);
    if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
    float distance = 0;
    if (body->getUserIndex() == kBodyObject)
      distance = static_cast<const BodyState*>(body->getUserPointer())->sweepDistance;
    // The centre of mass moves by its velocity times the step.
    if (distance > 0 && body->getLinearVelocity().length2() * timeStep * timeStep > distance * distance) {
      sweepStep(*body, timeStep);
      continue;
    }
    unswept_.push_back(body);
  }
  if (!unswept_.empty()) integrateTransformsInternal(unswept_.data(), static_cast<int>(unswept_.size()), timeStep);
}

void SweptDynamicsWorld::sweepStep(btRigidBody& body, btScalar timeStep) {
  btTransform predicted;
  body.predictIntegratedTransform(timeStep, predicted);
  const btTransform& now = body.getWorldTransform();
  const btVector3 move = predicted.getOrigin() - now.getOrigin();
  const btScalar travel = move.length();
  btVector3 lo, hi;
  body.getCollisionShape()->getAabb(now, lo, hi);
  lo.setMin(lo + move);
  hi.setMax(hi + move);
  if (!anythingInTheWay(*this, body, lo, hi, near_)) {
    body.proceedToTransform(predicted);
    return;
  }
  // Each convex part moves as it stands now (Bullet's sweeps move a shape, they do not turn it), against each
  // object found in the way: a box against a box exactly, anything else by Bullet's sweep of the pair.
  btScalar fraction = 1;
  auto sweep = [&](const btCollisionShape& shape, const btTransform& pose) {
    if (!shape.isConvex()) return;
    const btTransform to(pose.getBasis(), pose.getOrigin() + move);
    HeadOnHit hit(body, pose.getOrigin(), to.getOrigin());
    const bool box = shape.getShapeType() == BOX_SHAPE_PROXYTYPE;
    for (const btCollisionObject* o : near_) {
      if (!hit.needsCollision(const_cast<btBroadphaseProxy*>(o->getBroadphaseHandle()))) continue;
      const btCollisionShape& other = *o->getCollisionShape();
      if (box && other.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        BoxSweepHit touch;
        if (!sweepBoxAgainstBox(pose, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), move,
                                o->getWorldTransform(),
                                static_cast<const btBoxShape&>(other).getHalfExtentsWithMargin(), touch) ||
            touch.fraction >= hit.m_closestHitFraction)
          continue;
        btCollisionWorld::LocalConvexResult r(o, nullptr, touch.normal, pose.getOrigin() + move * touch.fraction,
                                              touch.fraction);
        hit.addSingleResult(r, true);
        continue;
      }
      objectQuerySingle(static_cast<const btConvexShape*>(&shape), pose, to, const_cast<btCollisionObject*>(o),
                        &other, o->getWorldTransform(), hit, 0);
    }
    if (hit.hasHit()) fraction = std::min(fraction, hit.m_closestHitFraction);
  };
  const btCollisionShape& shape = *body.getCollisionShape();
  if (shape.isCompound()) {
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
      sweep(*compound.getChildShape(i), now * compound.getChildTransform(i));
  } else {
    sweep(shape, now);
  }
  if (fraction >= 1) {
    body.proceedToTransform(predicted);
    return;
  }
  fraction = std::min<btScalar>(1, fraction + kDepth / travel);
  btTransform stopped;
  body.predictIntegratedTransform(timeStep * fraction, stopped);
  body.setHitFraction(fraction);
  body.proceedToTransform(stopped);
}

}  // namespace offroad
