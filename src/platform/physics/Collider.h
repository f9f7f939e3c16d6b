#pragma once
// Base of every collision shape on a scene object. A collider without a Rigidbody on its object or any
// parent is static (it never moves unless a script moves its transform); colliders on the object of a
// Rigidbody or on its children become parts of that body. Triggers report overlaps instead of colliding.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/scene/Bounds.h"

class btCollisionShape;

namespace offroad {

class Rigidbody;
class PhysicsWorld;
struct ColliderState;
struct PhysicsWorldImpl;

class Collider : public Behaviour {
 public:
  Collider();
  ~Collider() override;

  /// A trigger takes part in no collision response; it reports onTriggerEnter/Stay/Exit for every other
  /// collider overlapping it (static, moving or trigger).
  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool on);

  /// The surface material, or nullptr for the default (friction 0.6, no bounce, no name).
  const std::shared_ptr<const PhysicMaterial>& sharedMaterial() const { return material_; }
  void setSharedMaterial(std::shared_ptr<const PhysicMaterial> material);
  /// The material's name as the game compares it: "<name> (Instance)"; empty without a material.
  std::string materialName() const;

  /// The body this collider is part of (on this object or the nearest parent), or nullptr when static.
  Rigidbody* attachedRigidbody() const;
  /// World-space box around the collider as of the last physics step (zero-sized at the object before).
  Bounds bounds() const;

  void onAttached() override;
  void onRemoved() override;
  void onHierarchyActiveChanged(bool active) override;

 protected:
  void onEnabledChanged(bool nowActive) override;
  /// Tells the world that the shape must be rebuilt (size, radius, mesh... changed).
  void shapeChanged();
  /// Builds the collision shape in the object's own frame with `scale` (the object's world scale)
  /// applied; `convexOnly` asks for a convex stand-in (parts of a moving body). nullptr when the collider
  /// has nothing to collide with (an empty mesh).
  virtual std::unique_ptr<btCollisionShape> buildShape(const Vec3& scale, bool convexOnly) const = 0;
  /// Where the built shape's origin sits in the object's frame, metres, with `scale` applied.
  virtual Vec3 shapeOffset(const Vec3& scale) const = 0;
  /// Rough volume in cubic metres at that scale, used to share a body's mass among its colliders.
  virtual float volume(const Vec3& scale) const = 0;
  /// True when the shape can only be static or kinematic (triangle meshes, terrain).
  virtual bool isConcave() const { return false; }

 private:
  friend class PhysicsWorld;
  friend struct ColliderState;
  friend struct PhysicsWorldImpl;
  bool isTrigger_ = false;
  std::shared_ptr<const PhysicMaterial> material_;
  std::unique_ptr<ColliderState> state_;
};

}  // namespace offroad
