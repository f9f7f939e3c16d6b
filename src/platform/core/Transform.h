#pragma once
// Placement of a scene object: local position, rotation and scale relative to its parent.
//
// World placement (matrix, rotation, scale) is worked out on first use and kept until this transform or
// one of its parents changes: every change marks the transform and all its children stale, so reading
// world values costs a walk up the parents only after a move. Main thread only (or the one thread that
// steps the transform's scene).
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Matrix4.h"

namespace offroad {

class Transform final : public Component {
 public:
  // Local placement, relative to the parent (or the world when there is none).
  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void setLocalPosition(const Vec3& p);
  void setLocalRotation(const Quat& q);
  void setLocalScale(const Vec3& s);
  Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(const Vec3& deg) { setLocalRotation(Quat::euler(deg)); }

  // World placement.
  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void setPosition(const Vec3& p);
  void setRotation(const Quat& q);
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(const Vec3& deg) { setRotation(Quat::euler(deg)); }
  void setPositionAndRotation(const Vec3& p, const Quat& q);

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }

  /// Local-to-world matrix (position, rotation and scale of the whole parent chain).
  Mat4 localToWorld() const;
  Mat4 worldToLocal() const;
  Vec3 transformPoint(const Vec3& local) const { return localToWorld().multiplyPoint(local); }
  Vec3 inverseTransformPoint(const Vec3& world) const { return worldToLocal().multiplyPoint(world); }
  Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }
  Vec3 inverseTransformDirection(const Vec3& world) const { return rotation().inverse() * world; }

  /// Turns about the object's own axes by Euler angles in degrees.
  void rotateLocal(const Vec3& eulerDeg) { setLocalRotation(localRotation_ * Quat::euler(eulerDeg)); }
  /// Turns about an axis given in the object's own frame.
  void rotateAroundLocalAxis(const Vec3& axis, float degrees) {
    setLocalRotation(localRotation_ * Quat::angleAxis(degrees, axis));
  }
  void lookAt(const Vec3& worldPoint, const Vec3& up = Vec3::up());

  // Hierarchy.
  Transform* parent() const { return parent_; }
  /// Reparents; with keepWorld the world placement stays as it was.
  void setParent(Transform* newParent, bool keepWorld = true);
  const std::vector<Transform*>& children() const { return children_; }
  /// The topmost ancestor (itself when it has no parent).
  Transform& root();
  bool isChildOf(const Transform& ancestor) const;

  /// Bumped on every change of this transform or of a parent; lets the physics layer see moves made by
  /// scripts.
  unsigned version() const { return version_; }

  /// A subsystem that mirrors this transform (the physics) counts itself here while it does; a change to a
  /// watched transform, or to a parent of one, bumps watchedChanges().
  void addWatcher() { ++watchers_; }
  void removeWatcher() {
    if (watchers_ > 0) --watchers_;
  }
  /// Changes of watched transforms so far, in this process: unchanged means no watched transform moved.
  static uint64_t watchedChanges();

 private:
  friend class GameObject;
  friend class Scene;
  void touch();
  void refreshWorld() const;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_ = Vec3::one();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  unsigned version_ = 0;
  unsigned watchers_ = 0;
  // The world placement as last worked out; stale while worldStale_.
  mutable Mat4 world_ = Mat4::identity();
  mutable Mat4 inverseWorld_ = Mat4::identity();
  mutable Vec3 worldPosition_{};
  mutable Quat worldRotation_{};
  mutable Vec3 worldScale_ = Vec3::one();
  mutable bool worldStale_ = true;
  mutable bool inverseStale_ = true;
};

}  // namespace offroad
