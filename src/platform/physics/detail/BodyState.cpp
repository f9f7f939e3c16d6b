// A Rigidbody's Bullet side: its body, its compound of parts and its mass properties.
#include <algorithm>
#include <cmath>

#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/PhysicsState.h"

namespace offroad {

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
  // The material keeps its velocity when the centre moves: the centre's own velocity changes with it.
  const btVector3 shift = pose.getBasis() * bt::vec(com - appliedCom);
  if (shift.length2() > 0)
    body->setLinearVelocity(body->getLinearVelocity() + body->getAngularVelocity().cross(shift));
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

}  // namespace offroad
