// Bringing the scene's physics components into the Bullet world: which collider is static, a trigger or
// part of which body, shapes rebuilt when their size or scale changes, bodies added and removed as their
// objects switch on and off.
#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Terrain.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/PhysicsState.h"

namespace offroad {

namespace {

bool near(const btTransform& a, const btTransform& b) {
  if ((a.getOrigin() - b.getOrigin()).length2() > 1e-12f) return false;
  const btQuaternion qa = a.getRotation(), qb = b.getRotation();
  return std::fabs(std::fabs(qa.dot(qb)) - 1.f) < 1e-7f;
}

bool sameScale(const Vec3& a, const Vec3& b) {
  return std::fabs(a.x - b.x) < 1e-6f && std::fabs(a.y - b.y) < 1e-6f && std::fabs(a.z - b.z) < 1e-6f;
}

// World placement of a static or trigger collider's Bullet object.
btTransform worldPoseOf(const Collider& c, const Vec3& offset, bool isTerrain) {
  const Transform& t = c.transform();
  if (isTerrain) return btTransform(btQuaternion::getIdentity(), bt::vec(t.position() + offset));
  btTransform pose = bt::transform(t.position(), t.rotation());
  pose.setOrigin(pose.getOrigin() + pose.getBasis() * bt::vec(offset));
  return pose;
}

// Placement of a body part's shape relative to the body object's origin, in world units along its axes.
// Built from the local placements between the two objects, so that it stays exactly the same while only
// the body moves.
btTransform partPoseOf(const Collider& c, const Transform& bodyObject, const Vec3& offset) {
  Mat4 chain = Mat4::identity();
  Quat rotation = Quat::identity();
  for (const Transform* t = &c.transform(); t && t != &bodyObject; t = t->parent()) {
    chain = Mat4::trs(t->localPosition(), t->localRotation(), t->localScale()) * chain;
    rotation = t->localRotation() * rotation;
  }
  const Vec3 rel = scale(chain.multiplyPoint(Vec3{}), bodyObject.lossyScale());
  btTransform pose = bt::transform(rel, rotation.normalized());
  pose.setOrigin(pose.getOrigin() + pose.getBasis() * bt::vec(offset));
  return pose;
}

void setSurface(btCollisionObject& o, const Collider& c) {
  const auto& m = c.sharedMaterial();
  o.setFriction(std::sqrt(m ? std::max(0.f, m->friction) : 0.6f));
  o.setRestitution(std::sqrt(m ? std::clamp(m->bounciness, 0.f, 1.f) : 0.f));
}

}  // namespace

void PhysicsWorldImpl::updateBounds(ColliderState& cs) {
  if (!cs.shape) return;
  btTransform pose;
  if (cs.object) {
    pose = cs.object->getWorldTransform();
  } else if (cs.body) {
    pose = cs.body->objectPose() * cs.localPose;
  } else {
    return;
  }
  btVector3 lo, hi;
  cs.shape->getAabb(pose, lo, hi);
  cs.worldBounds = Bounds::fromMinMax(bt::vec(lo), bt::vec(hi));
  cs.boundsStale = false;
}

void PhysicsWorldImpl::detachCollider(ColliderState& cs) {
  switch (cs.role) {
    case ColliderState::Role::BodyPart:
      if (BodyState* bs = cs.body) {
        bs->parts.erase(std::remove(bs->parts.begin(), bs->parts.end(), &cs), bs->parts.end());
        // Neither the body nor its compound may point at a shape that is about to go: take it out right away.
        if (bs->body->getCollisionShape() == cs.shape.get()) useShape(*bs, &bs->compound);
        bs->compound.removeChildShape(cs.shape.get());
        bs->compoundDirty = true;
        bs->massDirty = true;
      }
      break;
    case ColliderState::Role::Static:
    case ColliderState::Role::Trigger:
      if (cs.object) world.removeCollisionObject(cs.object.get());
      cs.object.reset();
      break;
    case ColliderState::Role::None:
      break;
  }
  cs.role = ColliderState::Role::None;
  cs.body = nullptr;
  cs.childIndex = -1;
  cs.attached = nullptr;
}

void PhysicsWorldImpl::useShape(BodyState& bs, btCollisionShape* shape) {
  btRigidBody& b = *bs.body;
  if (b.getCollisionShape() == shape) return;
  // Pairs of the broadphase keep collision algorithms made for the old shape.
  if (bs.inWorld && b.getBroadphaseHandle())
    world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(b.getBroadphaseHandle(),
                                                                           world.getDispatcher());
  b.setCollisionShape(shape);
  if (bs.inWorld) world.updateSingleAabb(&b);
}

void PhysicsWorldImpl::chooseShape(BodyState& bs) {
  // A body of one part centred on its centre of mass collides with that part's shape itself: Bullet's
  // compound adds a layer to every contact test.
  btCollisionShape* direct = nullptr;
  if (bs.parts.size() == 1 && bs.compound.getNumChildShapes() == 1) {
    const btTransform& child = bs.compound.getChildTransform(0);
    const btQuaternion q = child.getRotation();
    if (child.getOrigin().length2() < 1e-12f && std::fabs(std::fabs(q.getW()) - 1) < 1e-7f)
      direct = bs.compound.getChildShape(0);
  }
  useShape(bs, direct ? direct : &bs.compound);
  bs.sweepDistance = SweptDynamicsWorld::sweepDistance(*bs.body->getCollisionShape());
}

void PhysicsWorldImpl::removeBody(BodyState& bs) {
  if (bs.inWorld) world.removeRigidBody(bs.body.get());
  bs.inWorld = false;
  for (ColliderState* p : std::vector<ColliderState*>(bs.parts)) detachCollider(*p);
  bs.parts.clear();
  while (bs.compound.getNumChildShapes() > 0)
    bs.compound.removeChildShapeByIndex(bs.compound.getNumChildShapes() - 1);
  bs.compoundDirty = true;
  bs.massDirty = true;
  topologyDirty = true;
}

void PhysicsWorldImpl::sync() {
  if (listsHaveGaps) {
    std::erase(colliders, nullptr);
    std::erase(bodies, nullptr);
    std::erase(wheels, nullptr);
    listsHaveGaps = false;
  }

  // Bodies whose object switched off, or whose kinematic switch flipped, leave the world first (both mark
  // the topology changed).
  if (topologyDirty)
    for (BodyState* bs : bodies) {
      const Rigidbody& r = bs->owner;
      const bool wanted = r.hasGameObject() && !r.isRemoved() && r.gameObject().activeInHierarchy();
      if (bs->inWorld && (!wanted || bs->addedKinematic != r.isKinematic())) {
        removeBody(*bs);
      }
    }

  // Colliders are looked at only when something about them may have changed: the topology, or the
  // transform of any collider or body (scripts moving them between steps).
  const uint64_t watchedMoves = Transform::watchedChanges();
  const bool collidersMayHaveMoved = topologyDirty || watchedMoves != seenWatchedMoves;
  seenWatchedMoves = watchedMoves;
  for (ColliderState* cs : colliders) {
    if (!collidersMayHaveMoved) break;
    Collider& c = cs->owner;
    const Transform& t = c.transform();
    const Terrain* terrain = cs->terrainCollider ? cs->terrainCollider->terrain() : nullptr;
    const uint64_t sourceVersion = terrain ? terrain->version() : 0;
    const bool shapeStale = cs->shapeDirty || sourceVersion != cs->builtSourceVersion;
    if (!topologyDirty && !shapeStale && cs->seenVersion == t.version()) continue;

    const bool active = c.isActiveAndEnabled();
    Rigidbody* rb = active ? c.gameObject().getComponentInParent<Rigidbody>() : nullptr;
    BodyState* bs = rb && rb->state_->world ? rb->state_.get() : nullptr;
    ColliderState::Role role = ColliderState::Role::None;
    if (active) {
      if (c.isTrigger())
        role = ColliderState::Role::Trigger;
      else if (bs && !terrain)
        role = ColliderState::Role::BodyPart;
      else
        role = ColliderState::Role::Static;
    }
    const Vec3 scale = t.lossyScale();
    const bool convexOnly = role == ColliderState::Role::BodyPart && !rb->isKinematic();
    const bool rebuild = shapeStale || !sameScale(scale, cs->builtScale) || convexOnly != cs->builtConvexOnly;
    const BodyState* currentBody = cs->role == ColliderState::Role::BodyPart ? cs->body : nullptr;
    const BodyState* wantedBody = role == ColliderState::Role::BodyPart ? bs : nullptr;

    if (role != cs->role || currentBody != wantedBody || (rebuild && role != ColliderState::Role::None)) {
      detachCollider(*cs);
      if (rebuild && role != ColliderState::Role::None) {
        cs->shape = c.buildShape(scale, convexOnly);
        cs->builtScale = scale;
        cs->builtConvexOnly = convexOnly;
        cs->builtSourceVersion = sourceVersion;
        cs->shapeDirty = false;
        cs->volume = cs->shape ? std::max(0.f, c.volume(scale)) : 0.f;
      }
      if (role != ColliderState::Role::None && cs->shape) {
        const Vec3 offset = c.shapeOffset(scale);
        if (role == ColliderState::Role::BodyPart) {
          cs->role = role;
          cs->body = bs;
          cs->localPose = partPoseOf(c, rb->transform(), offset);
          bs->parts.push_back(cs);
          bs->compoundDirty = true;
          bs->massDirty = true;
        } else {
          cs->role = role;
          cs->object = std::make_unique<btCollisionObject>();
          cs->object->setCollisionShape(cs->shape.get());
          cs->object->setWorldTransform(worldPoseOf(c, offset, terrain != nullptr));
          cs->object->setUserIndex(kColliderObject);
          cs->object->setUserPointer(cs);
          setSurface(*cs->object, c);
          if (role == ColliderState::Role::Static) {
            cs->object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            world.addCollisionObject(cs->object.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            // Resting, as Bullet keeps its own static bodies: its box is worked out when the collider is
            // placed or moved (above, and in the update below), not again on every step.
            cs->object->setActivationState(ISLAND_SLEEPING);
          } else {
            // Triggers make no pairs in the broadphase; their overlaps are tested one by one each step.
            cs->object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                          btCollisionObject::CF_KINEMATIC_OBJECT);
            cs->object->setActivationState(DISABLE_DEACTIVATION);
            world.addCollisionObject(cs->object.get(), btBroadphaseProxy::SensorTrigger, 0);
          }
        }
        cs->attached = role == ColliderState::Role::Static ? nullptr : rb;
      }
    } else if (role != ColliderState::Role::None) {
      const Vec3 offset = c.shapeOffset(scale);
      cs->attached = role == ColliderState::Role::Static ? nullptr : rb;
      if (role == ColliderState::Role::BodyPart) {
        const btTransform pose = partPoseOf(c, rb->transform(), offset);
        // A changed placement moves the centre of mass; a changed material the body's surface.
        if (!near(pose, cs->localPose) || topologyDirty) {
          cs->localPose = pose;
          bs->massDirty = true;
        }
      } else {
        const btTransform pose = worldPoseOf(c, offset, terrain != nullptr);
        if (!near(pose, cs->object->getWorldTransform())) {
          cs->object->setWorldTransform(pose);
          world.updateSingleAabb(cs->object.get());
        }
        setSurface(*cs->object, c);
      }
    }
    cs->seenVersion = t.version();
    cs->boundsStale = true;
  }

  for (BodyState* bs : bodies) {
    if (!topologyDirty && bs->inWorld && !bs->compoundDirty && !bs->massDirty) continue;
    Rigidbody& r = bs->owner;
    const bool wanted = r.hasGameObject() && !r.isRemoved() && r.gameObject().activeInHierarchy();
    if (bs->compoundDirty) {
      while (bs->compound.getNumChildShapes() > 0)
        bs->compound.removeChildShapeByIndex(bs->compound.getNumChildShapes() - 1);
      for (size_t i = 0; i < bs->parts.size(); ++i) {
        bs->parts[i]->childIndex = static_cast<int>(i);
        bs->compound.addChildShape(bs->parts[i]->localPose, bs->parts[i]->shape.get());
      }
      bs->compoundDirty = false;
      bs->massDirty = true;
    }
    if (!wanted) continue;
    if (!bs->inWorld) {
      const Transform& t = r.transform();
      const btTransform pose = bt::transform(t.position(), t.rotation());
      bs->applyMassProperties();
      chooseShape(*bs);
      bs->setObjectPose(bt::finite(pose) ? pose : btTransform::getIdentity(), true);
      bs->lastGood = bs->objectPose();
      bs->seenVersion = t.version();
      btRigidBody& b = *bs->body;
      b.setCollisionFlags(r.isKinematic() ? btCollisionObject::CF_KINEMATIC_OBJECT : 0);
      b.forceActivationState(r.isKinematic() ? DISABLE_DEACTIVATION : ACTIVE_TAG);
      b.setGravity(r.useGravity() ? bt::vec(gravity) : btVector3(0, 0, 0));
      world.addRigidBody(&b);
      // addRigidBody sets the world's gravity on the body; ours may differ.
      b.setGravity(r.useGravity() ? bt::vec(gravity) : btVector3(0, 0, 0));
      bs->addedKinematic = r.isKinematic();
      bs->inWorld = true;
    } else if (bs->massDirty) {
      bs->applyMassProperties();
      chooseShape(*bs);
      world.updateSingleAabb(bs->body.get());
    }
    for (ColliderState* p : bs->parts) p->boundsStale = true;
  }
  if (topologyDirty) ++topologyEpoch;
  topologyDirty = false;
}

}  // namespace offroad
