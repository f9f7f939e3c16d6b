/*
 * Stores position, rotation and scale relative to the parent and works out world values on demand.
 * Setters end in touch(), which marks the transform and its whole subtree stale; getters refresh
 * the cached values when they find them stale. setParent() moves a transform between child lists
 * and can keep its place in the world.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "platform/core/GameObject.h"

namespace offroad {

namespace {
// Relaxed: a counter that only ever grows; several scenes may be stepped on worker threads.
std::atomic<uint64_t> gWatchedChanges{0};
}  // namespace

uint64_t Transform::watchedChanges() { return gWatchedChanges.load(std::memory_order_relaxed); }

void Transform::touch() {
  ++version_;
  worldStale_ = true;
  inverseStale_ = true;
  if (watchers_ > 0) gWatchedChanges.fetch_add(1, std::memory_order_relaxed);
  // Goes down even into children that are already stale, because their versions must rise with
  // each change.
  for (Transform* c : children_) c->touch();
}

void Transform::refreshWorld() const {
  const Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
  if (parent_) {
    // The parent comes first, as its world values are used below. The climb ends at the first
    // ancestor whose cache is fresh.
    if (parent_->worldStale_) parent_->refreshWorld();
    world_ = parent_->world_ * local;
    worldPosition_ = parent_->world_.multiplyPoint(localPosition_);
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    worldScale_ = scale(parent_->worldScale_, localScale_);
  } else {
    world_ = local;
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  // The inverse keeps its own flag, so its cost is paid only when worldToLocal() is asked for.
  worldStale_ = false;
}

void Transform::setLocalPosition(const Vec3& p) {
  localPosition_ = p;
  touch();
}
void Transform::setLocalRotation(const Quat& q) {
  localRotation_ = q.normalized();
  touch();
}
void Transform::setLocalScale(const Vec3& s) {
  localScale_ = s;
  touch();
}

Vec3 Transform::position() const {
  // Without a parent, local and world values are the same and the cache isn't needed.
  if (!parent_) return localPosition_;
  if (worldStale_) refreshWorld();
  return worldPosition_;
}

Quat Transform::rotation() const {
  if (!parent_) return localRotation_;
  if (worldStale_) refreshWorld();
  return worldRotation_;
}

Vec3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  if (worldStale_) refreshWorld();
  return worldScale_;
}

void Transform::setPosition(const Vec3& p) {
  // Turns the world point into the parent's space: under an unrotated, unscaled parent at (10, 0,
  // 0), the point (12, 0, 0) is stored as (2, 0, 0).
  localPosition_ = parent_ ? parent_->worldToLocal().multiplyPoint(p) : p;
  touch();
}

void Transform::setRotation(const Quat& q) {
  // Solves parent rotation * local = q for the local part, normalized so that rounding errors
  // don't build up.
  localRotation_ = (parent_ ? parent_->rotation().inverse() * q : q).normalized();
  touch();
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
  // One change, not two: children are marked stale and versions bumped once.
  if (parent_) {
    localPosition_ = parent_->worldToLocal().multiplyPoint(p);
    localRotation_ = (parent_->rotation().inverse() * q).normalized();
  } else {
    localPosition_ = p;
    localRotation_ = q.normalized();
  }
  touch();
}

Mat4 Transform::localToWorld() const {
  if (worldStale_) refreshWorld();
  return world_;
}

Mat4 Transform::worldToLocal() const {
  if (inverseStale_) {
    inverseWorld_ = localToWorld().inverse();
    inverseStale_ = false;
  }
  return inverseWorld_;
}

void Transform::lookAt(const Vec3& worldPoint, const Vec3& up) {
  const Vec3 dir = worldPoint - position();
  // A point closer than about 1e-6 gives no usable direction, so the rotation stays as it was.
  if (dir.sqrLength() < 1e-12f) return;
  setRotation(Quat::lookRotation(dir, up));
}

void Transform::setParent(Transform* newParent, bool keepWorld) {
  if (newParent == parent_ || newParent == this) return;
  // A transform put under its own descendant would form a loop, and touch() and root() would never
  // end.
  assert(!newParent || !newParent->isChildOf(*this));
  const bool wasActive = gameObject().activeInHierarchy();
  // World values are read before parent_ changes; afterwards they would be worked out against the
  // new parent.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorld) {
    localPosition_ = parent_ ? parent_->worldToLocal().multiplyPoint(worldPos) : worldPos;
    localRotation_ = (parent_ ? parent_->rotation().inverse() * worldRot : worldRot).normalized();
    const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
    // A world scale of 6 under a parent scale of 2 becomes a local 3. An axis where the parent's
    // scale is 0 gets 0, which avoids a division by zero.
    localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                   ps.z != 0 ? worldScale.z / ps.z : 0};
  }
  // Needed even when keepWorld is false: the local values stay, but the world values now depend on
  // another parent.
  touch();
  // The new parent may be switched on where the old one was off, or the reverse, so the state from
  // before the move is passed along.
  gameObject().propagateActive(wasActive);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::isChildOf(const Transform& ancestor) const {
  // Starts at this transform itself, so a transform counts as a child of itself.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

}  // namespace offroad
