#pragma once
// What a script's onCollisionEnter/Stay/Exit receives. The pointers name live objects for the duration of
// the call only; keep a Handle to anything needed later.
#include <vector>

#include "platform/math/Vector.h"

namespace offroad {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  /// World position of the contact, metres (midway between the two surfaces).
  Vec3 point;
  /// Unit normal pointing from the other collider towards this one (the way this one is pushed).
  Vec3 normal;
  /// Signed distance between the surfaces, metres; negative while they overlap.
  float separation = 0;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  /// Velocity of the other side minus this side at the first contact point, metres per second, taken
  /// before the step's collision response (so an impact reports its full closing speed).
  Vec3 relativeVelocity;
  /// Total impulse the contact applied to this side in the step, newton-seconds.
  Vec3 impulse;
  /// The collider that was touched, its object, its body (nullptr when static) and the transform of the
  /// body's object (or of the collider's object when static).
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  Rigidbody* rigidbody = nullptr;
  Transform* transform = nullptr;
  /// Contact points of this step; empty in onCollisionExit.
  std::vector<ContactPoint> contacts;

  int contactCount() const { return static_cast<int>(contacts.size()); }
  /// The object that was run into as a whole: the touched body's object, or the collider's own object when
  /// it is static. This is the object whose tag the game tests (a vehicle's cab collider is the vehicle).
  GameObject* bodyObject() const;
};

}  // namespace offroad
