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
// BodyState

BodyState::BodyState(Rigidbody& r) : owner(r) {
  btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, &compound, btVector3(1, 1, 1));
  info.m_linearDamping = 0;
  info.m_angularDamping = 0;
  body = std::make_unique<btRigidBody>(info);
  body->setUserIndex(kBodyObject);
  body->setUserPointer(this);
  // Drag is ours (Rigidbody::drag); Bullet's sleeping thresholds are kept.
  body->setDamping(0, 0);
}

BodyState::~BodyState() = default;

btTransform BodyState::objectPose() const {
  const btTransform& t = body->getWorldTransform();
  return btTransform(t.getBasis(), t.getOrigin() - t.getBasis() * bt::vec(appliedCom));
}

void BodyState::setObjectPose(const btTransform& pose, bool teleport) {
  const btTransform t(pose.getBasis(), pose.getOrigin() + pose.getBasis() * bt::vec(appliedCom));
  body->setWorldTransform(t);
  if (teleport) body->setInterpolationWorldTransform(t);
  body->updateInertiaTensor();
}

void BodyState::applyMassProperties() {
  const btTransform pose = objectPose();
  const float mass = owner.mass();
  float totalVolume = 0;
  for (const ColliderState* p : parts) totalVolume += p->volume;
  auto shareOf = [&](const ColliderState* p) {
    return totalVolume > 0 ? mass * p->volume / totalVolume : mass / static_cast<float>(parts.size());
  };
  if (!comUserSet) {
    btVector3 sum(0, 0, 0);
    for (const ColliderState* p : parts) sum += p->localPose.getOrigin() * shareOf(p);
    com = parts.empty() ? Vec3{} : bt::vec(sum / mass);
  }
  appliedCom = com;
  // Inertia of every part about the centre of mass, in the body's axes; the diagonal is kept.
  btMatrix3x3 total(0, 0, 0, 0, 0, 0, 0, 0, 0);
  const btVector3 c = bt::vec(com);
  for (const ColliderState* p : parts) {
    const float m = shareOf(p);
    btVector3 local(0, 0, 0);
    p->shape->calculateLocalInertia(m, local);
    const btMatrix3x3& r = p->localPose.getBasis();
    const btMatrix3x3 diag(local.x(), 0, 0, 0, local.y(), 0, 0, 0, local.z());
    const btMatrix3x3 rotated = r * diag * r.transpose();
    const btVector3 d = p->localPose.getOrigin() - c;
    const float d2 = d.length2();
    const btMatrix3x3 shift(m * (d2 - d.x() * d.x()), -m * d.x() * d.y(), -m * d.x() * d.z(),  //
                            -m * d.y() * d.x(), m * (d2 - d.y() * d.y()), -m * d.y() * d.z(),  //
                            -m * d.z() * d.x(), -m * d.z() * d.y(), m * (d2 - d.z() * d.z()));
    for (int i = 0; i < 3; ++i) total[i] = total[i] + rotated[i] + shift[i];
  }
  Vec3 diag{total[0][0], total[1][1], total[2][2]};
  const float fallback = 0.1f * mass;  // a solid ball of radius 0.5 m
  auto sane = [&](float v) { return std::isfinite(v) && v > 1e-6f * mass ? v : fallback; };
  inertia = {sane(diag.x), sane(diag.y), sane(diag.z)};

  for (size_t i = 0; i < parts.size(); ++i) {
    btTransform child = parts[i]->localPose;
    child.setOrigin(child.getOrigin() - c);
    compound.updateChildTransform(static_cast<int>(i), child, false);
  }
  compound.recalculateLocalAabb();

  if (owner.isKinematic()) {
    body->setMassProps(0, btVector3(0, 0, 0));
  } else {
    body->setMassProps(mass, bt::vec(inertia));
  }
  body->setAngularFactor(owner.freezeRotation() ? 0.f : 1.f);
  body->updateInertiaTensor();
  // Fast bodies sweep a sphere so that they do not pass through thin walls in one step.
  btVector3 lo, hi;
  compound.getAabb(btTransform::getIdentity(), lo, hi);
  const btVector3 ext = (hi - lo) * 0.5f;
  const float smallest = parts.empty() ? 0.f : std::max(0.f, std::min({ext.x(), ext.y(), ext.z()}));
  body->setCcdMotionThreshold(smallest > 0 ? smallest : 0.f);
  body->setCcdSweptSphereRadius(smallest * 0.5f);
  if (!parts.empty()) {
    const auto& m = parts.front()->owner.sharedMaterial();
    body->setFriction(std::sqrt(m ? std::max(0.f, m->friction) : 0.6f));
    body->setRestitution(std::sqrt(m ? std::clamp(m->bounciness, 0.f, 1.f) : 0.f));
  }
  setObjectPose(pose, true);
  massDirty = false;
}

// ---------------------------------------------------------------------------------------------------------
// PhysicsWorldImpl

PhysicsWorldImpl::PhysicsWorldImpl(Scene& s) : scene(s) {
  world.setGravity(bt::vec(gravity));
  // Contact points are reported with their two colliders' part numbers; keep Bullet's own defaults
  // otherwise so that the same inputs give the same trajectory.
  world.getSolverInfo().m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS;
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
  if (Engine::hasCurrent()) Engine::current().log().warning(line);
  else scene.engine().log().warning(line);
}

// ---------------------------------------------------------------------------------------------------------
// PhysicsWorld

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<PhysicsWorldImpl>(scene)) {}

PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::setGravity(const Vec3& g) {
  if (!g.isFinite()) return;
  impl_->gravity = g;
  impl_->world.setGravity(bt::vec(g));
  for (BodyState* bs : impl_->bodies)
    if (bs) bs->body->activate(true);
}

uint64_t PhysicsWorld::stepCount() const { return impl_->steps; }

btDiscreteDynamicsWorld& PhysicsWorld::bulletWorld() { return impl_->world; }

void PhysicsWorld::syncNow() { impl_->sync(); }

void PhysicsWorld::changed(Collider& c) {
  ColliderState& cs = *c.state_;
  if (!cs.world) {
    cs.world = this;
    cs.serial = impl_->nextSerial++;
    impl_->colliders.push_back(&cs);
  }
  impl_->topologyDirty = true;
}

void PhysicsWorld::changed(Rigidbody& b) {
  BodyState& bs = *b.state_;
  if (!bs.world) {
    bs.world = this;
    bs.serial = impl_->nextSerial++;
    impl_->bodies.push_back(&bs);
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
      if (auto* tc = dynamic_cast<TerrainCollider*>(&cs->owner); tc && tc->terrain() == &t) cs->shapeDirty = true;
  impl_->topologyDirty = true;
}

void PhysicsWorld::componentRemoved(Component& c) {
  if (auto* col = dynamic_cast<Collider*>(&c)) {
    ColliderState& cs = *col->state_;
    if (cs.world != this) return;
    impl_->detachCollider(cs);
    std::replace(impl_->colliders.begin(), impl_->colliders.end(), &cs, static_cast<ColliderState*>(nullptr));
    cs.world = nullptr;
    impl_->topologyDirty = true;
  } else if (auto* rb = dynamic_cast<Rigidbody*>(&c)) {
    BodyState& bs = *rb->state_;
    if (bs.world != this) return;
    impl_->removeBody(bs);
    std::replace(impl_->bodies.begin(), impl_->bodies.end(), &bs, static_cast<BodyState*>(nullptr));
    bs.world = nullptr;
    impl_->topologyDirty = true;
  } else if (auto* wc = dynamic_cast<WheelCollider*>(&c)) {
    WheelState& ws = *wc->state_;
    if (ws.world != this) return;
    std::replace(impl_->wheels.begin(), impl_->wheels.end(), &ws, static_cast<WheelState*>(nullptr));
    ws.world = nullptr;
  }
}

namespace {

btTransform poseOf(const Transform& t) { return bt::transform(t.position(), t.rotation()); }

std::string nameOf(const Rigidbody& r) { return r.hasGameObject() ? r.gameObject().name : std::string("?"); }

// Puts a body whose state went non-finite back where it last was fine, at rest.
void resetBody(PhysicsWorldImpl& w, BodyState& bs, Transform& t) {
  bs.setObjectPose(bs.lastGood, true);
  bs.body->setLinearVelocity(btVector3(0, 0, 0));
  bs.body->setAngularVelocity(btVector3(0, 0, 0));
  bs.body->clearForces();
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
    const btTransform target = moved ? poseOf(t) : bs->objectPose();
    const bool forcesFinite = bs->force.isFinite() && bs->torque.isFinite() && bs->impulse.isFinite() &&
                              bs->angularImpulse.isFinite();
    if (bs->poisoned || !bt::finite(target) || !forcesFinite || !bt::finite(b.getLinearVelocity()) ||
        !bt::finite(b.getAngularVelocity())) {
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
    if (r.angularDrag() > 0) b.setAngularVelocity(b.getAngularVelocity() * (1.f / (1.f + r.angularDrag() * dt)));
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
      continue;
    }
    if (!bt::finite(b.getWorldTransform()) || !bt::finite(b.getLinearVelocity()) || !bt::finite(b.getAngularVelocity())) {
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

  w.sendEvents();
}

}  // namespace offroad
