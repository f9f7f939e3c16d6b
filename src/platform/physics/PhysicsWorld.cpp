#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Terrain.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/PhysicsState.h"

namespace offroad {

// ---------------------------------------------------------------------------------------------------------
// PhysicsWorldImpl

PhysicsWorldImpl::PhysicsWorldImpl(Scene& s) : scene(s) {
  world.setGravity(bt::vec(gravity));
  // Contact points are reported with their two colliders' part numbers; keep Bullet's own defaults
  // otherwise so that the same inputs give the same trajectory.
  world.getSolverInfo().m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS;
  // Bullet works out the box of only what may move in a step (awake bodies, kinematic ones, triggers); a
  // static collider's box is updated where it is placed (PhysicsSync.cpp), a sleeping body's when woken.
  world.setForceUpdateAllAabbs(false);
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
  // Components may outlive the world (scene teardown order): take everything out and forget them.
  for (ColliderState* cs : colliders)
    if (cs) {
      detachCollider(*cs);
      cs->world = nullptr;
    }
  for (BodyState* bs : bodies)
    if (bs) {
      removeBody(*bs);
      bs->world = nullptr;
    }
  for (WheelState* ws : wheels)
    if (ws) ws->world = nullptr;
  // Anything else still in the Bullet world (the benchmark's own vehicles) belongs to its creator.
  for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i)
    world.removeCollisionObject(world.getCollisionObjectArray()[i]);
}

void PhysicsWorldImpl::log(const std::string& line) {
  if (Engine::hasCurrent())
    Engine::current().log().warning(line);
  else
    scene.engine().log().warning(line);
}

// ---------------------------------------------------------------------------------------------------------
// PhysicsWorld

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<PhysicsWorldImpl>(scene)) {}

PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const {
  return impl_->gravity;
}

void PhysicsWorld::setGravity(const Vec3& g) {
  if (!g.isFinite()) return;
  impl_->gravity = g;
  impl_->world.setGravity(bt::vec(g));
  for (BodyState* bs : impl_->bodies)
    if (bs) bs->body->activate(true);
}

uint64_t PhysicsWorld::stepCount() const {
  return impl_->steps;
}

btDiscreteDynamicsWorld& PhysicsWorld::bulletWorld() {
  return impl_->world;
}

void PhysicsWorld::syncNow() {
  impl_->sync();
}

void PhysicsWorld::changed(Collider& c) {
  ColliderState& cs = *c.state_;
  if (!cs.world) {
    cs.world = this;
    cs.serial = impl_->nextSerial++;
    cs.terrainCollider = dynamic_cast<TerrainCollider*>(&c);
    impl_->colliders.push_back(&cs);
    cs.watched = &c.transform();
    cs.watched->addWatcher();
  }
  impl_->topologyDirty = true;
}

void PhysicsWorld::changed(Rigidbody& b) {
  BodyState& bs = *b.state_;
  if (!bs.world) {
    bs.world = this;
    bs.serial = impl_->nextSerial++;
    impl_->bodies.push_back(&bs);
    bs.watched = &b.transform();
    bs.watched->addWatcher();
  }
  bs.massDirty = true;
  impl_->topologyDirty = true;
}

void PhysicsWorld::changed(WheelCollider& w) {
  WheelState& ws = *w.state_;
  if (!ws.world) {
    ws.world = this;
    ws.serial = impl_->nextSerial++;
    impl_->wheels.push_back(&ws);
  }
}

void PhysicsWorld::terrainChanged(Terrain& t) {
  for (ColliderState* cs : impl_->colliders)
    if (cs)
      if (cs->terrainCollider && cs->terrainCollider->terrain() == &t) cs->shapeDirty = true;
  impl_->topologyDirty = true;
}

void PhysicsWorld::componentRemoved(Component& c) {
  if (auto* col = dynamic_cast<Collider*>(&c)) {
    ColliderState& cs = *col->state_;
    if (cs.world != this) return;
    impl_->detachCollider(cs);
    std::replace(impl_->colliders.begin(), impl_->colliders.end(), &cs, static_cast<ColliderState*>(nullptr));
    cs.world = nullptr;
    if (cs.watched) cs.watched->removeWatcher();
    cs.watched = nullptr;
    impl_->topologyDirty = true;
    impl_->listsHaveGaps = true;
  } else if (auto* rb = dynamic_cast<Rigidbody*>(&c)) {
    BodyState& bs = *rb->state_;
    if (bs.world != this) return;
    impl_->removeBody(bs);
    std::replace(impl_->bodies.begin(), impl_->bodies.end(), &bs, static_cast<BodyState*>(nullptr));
    bs.world = nullptr;
    if (bs.watched) bs.watched->removeWatcher();
    bs.watched = nullptr;
    impl_->topologyDirty = true;
    impl_->listsHaveGaps = true;
  } else if (auto* wc = dynamic_cast<WheelCollider*>(&c)) {
    WheelState& ws = *wc->state_;
    if (ws.world != this) return;
    std::replace(impl_->wheels.begin(), impl_->wheels.end(), &ws, static_cast<WheelState*>(nullptr));
    ws.world = nullptr;
    impl_->listsHaveGaps = true;
  }
}

namespace {

btTransform poseOf(const Transform& t) {
  return bt::transform(t.position(), t.rotation());
}

std::string nameOf(const Rigidbody& r) {
  return r.hasGameObject() ? r.gameObject().name : std::string("?");
}

// Puts a body whose state went non-finite back where it last was fine, at rest.
void resetBody(PhysicsWorldImpl& w, BodyState& bs, Transform& t) {
  bs.setObjectPose(bs.lastGood, true);
  bs.body->setLinearVelocity(btVector3(0, 0, 0));
  bs.body->setAngularVelocity(btVector3(0, 0, 0));
  bs.body->clearForces();
  // Its box too: Bullet updates only awake bodies' boxes itself.
  if (bs.inWorld) w.world.updateSingleAabb(bs.body.get());
  bs.force = bs.torque = bs.impulse = bs.angularImpulse = Vec3{};
  bs.hasMovePosition = bs.hasMoveRotation = false;
  bs.poisoned = false;
  t.setPositionAndRotation(bt::vec(bs.lastGood.getOrigin()), bt::quat(bs.lastGood.getRotation()));
  bs.seenVersion = t.version();
  w.log("physics: " + nameOf(bs.owner) +
        " got a non-finite position, velocity or force; put back at its last good placement at rest");
}

}  // namespace

void PhysicsWorld::fixedStep(Scene&, float dt) {
  PhysicsWorldImpl& w = *impl_;
  if (!(dt > 0) || !std::isfinite(dt)) return;
  w.sync();

  // Take over what scripts did to the bodies since the last step.
  const btVector3 g = bt::vec(w.gravity);
  for (BodyState* bs : w.bodies) {
    if (!bs || !bs->inWorld) continue;
    btRigidBody& b = *bs->body;
    Transform& t = bs->owner.transform();
    const bool moved = t.version() != bs->seenVersion;
    // A body left where it was is checked on its Bullet placement (the object's is that one moved by a
    // finite offset); one a script moved, on where it was put.
    const btTransform target = moved ? poseOf(t) : btTransform::getIdentity();
    const bool forcesFinite = bs->force.isFinite() && bs->torque.isFinite() && bs->impulse.isFinite() &&
                              bs->angularImpulse.isFinite();
    if (bs->poisoned || !bt::finite(moved ? target : b.getWorldTransform()) || !forcesFinite ||
        !bt::finite(b.getLinearVelocity()) || !bt::finite(b.getAngularVelocity())) {
      resetBody(w, *bs, t);
      continue;
    }
    if (moved) {
      bs->setObjectPose(target, true);
      b.activate(true);
      w.world.updateSingleAabb(&b);
      bs->seenVersion = t.version();
    }
    if (bs->owner.isKinematic()) {
      if (bs->hasMovePosition || bs->hasMoveRotation) {
        btTransform next = bs->objectPose();
        if (bs->hasMovePosition) next.setOrigin(bt::vec(bs->movePosition));
        if (bs->hasMoveRotation) next.setRotation(bt::quat(bs->moveRotation.normalized()));
        if (bt::finite(next)) bs->setObjectPose(next, false);
      }
      continue;
    }
    const Rigidbody& r = bs->owner;
    b.setGravity(r.useGravity() ? g : btVector3(0, 0, 0));
    if (r.drag() > 0) b.setLinearVelocity(b.getLinearVelocity() * (1.f / (1.f + r.drag() * dt)));
    if (r.angularDrag() > 0)
      b.setAngularVelocity(b.getAngularVelocity() * (1.f / (1.f + r.angularDrag() * dt)));
    bs->preVelocity = b.getLinearVelocity();
    bs->preAngularVelocity = b.getAngularVelocity();
  }

  w.stepWheels(dt);

  for (BodyState* bs : w.bodies) {
    if (!bs || !bs->inWorld || bs->owner.isKinematic()) continue;
    btRigidBody& b = *bs->body;
    if (bs->force != Vec3{}) b.applyCentralForce(bt::vec(bs->force));
    if (bs->torque != Vec3{}) b.applyTorque(bt::vec(bs->torque));
    if (bs->impulse != Vec3{}) b.applyCentralImpulse(bt::vec(bs->impulse));
    if (bs->angularImpulse != Vec3{}) b.applyTorqueImpulse(bt::vec(bs->angularImpulse));
    bs->force = bs->torque = bs->impulse = bs->angularImpulse = Vec3{};
  }

  w.world.stepSimulation(dt, 0, dt);
  ++w.steps;

  // Write the simulated placements back.
  for (BodyState* bs : w.bodies) {
    if (!bs || !bs->inWorld) continue;
    btRigidBody& b = *bs->body;
    Transform& t = bs->owner.transform();
    if (bs->owner.isKinematic()) {
      if (bs->hasMovePosition || bs->hasMoveRotation) {
        const btTransform pose = bs->objectPose();
        t.setPositionAndRotation(bt::vec(pose.getOrigin()), bt::quat(pose.getRotation()));
        bs->hasMovePosition = bs->hasMoveRotation = false;
      }
      bs->seenVersion = t.version();
      bs->lastGood = bs->objectPose();
      for (ColliderState* p : bs->parts) {
        p->seenVersion = p->owner.transform().version();
        p->boundsStale = true;
      }
      continue;
    }
    if (!bt::finite(b.getWorldTransform()) || !bt::finite(b.getLinearVelocity()) ||
        !bt::finite(b.getAngularVelocity())) {
      resetBody(w, *bs, t);
      continue;
    }
    const float maxSpin = bs->owner.maxAngularVelocity();
    const btVector3 spin = b.getAngularVelocity();
    if (spin.length2() > maxSpin * maxSpin) b.setAngularVelocity(spin * (maxSpin / spin.length()));
    if (b.getActivationState() == ISLAND_SLEEPING && t.version() == bs->seenVersion) continue;
    const btTransform pose = bs->objectPose();
    t.setPositionAndRotation(bt::vec(pose.getOrigin()), bt::quat(pose.getRotation()));
    bs->seenVersion = t.version();
    bs->lastGood = pose;
    // The parts moved with the body only: nothing about them to look at again but their bounds.
    for (ColliderState* p : bs->parts) {
      p->seenVersion = p->owner.transform().version();
      p->boundsStale = true;
    }
  }

  // Triggers follow their objects (which may just have been moved by their bodies).
  for (ColliderState* cs : w.colliders) {
    if (!cs || cs->role != ColliderState::Role::Trigger) continue;
    Transform& t = cs->owner.transform();
    if (t.version() == cs->seenVersion) continue;
    btTransform pose = poseOf(t);
    pose.setOrigin(pose.getOrigin() + pose.getBasis() * bt::vec(cs->owner.shapeOffset(cs->builtScale)));
    cs->object->setWorldTransform(pose);
    w.world.updateSingleAabb(cs->object.get());
    cs->seenVersion = t.version();
  }
  // The moves above were the physics' own, and it has taken them in: the next sync need not look at every
  // collider unless a script moves one.
  w.seenWatchedMoves = Transform::watchedChanges();

  w.sendEvents();
}

}  // namespace offroad
