#pragma once
// Scene queries: ray casts against the colliders of a scene's physics world. They see the world as of the
// last physics step, plus colliders added since.
#include <limits>
#include <vector>

#include "platform/math/Vector.h"

namespace offroad {

class Collider;
class GameObject;
class Rigidbody;
class Scene;
class Transform;

/// Whether a query reports trigger colliders. The game's rays see triggers and test isTrigger themselves.
enum class QueryTriggers { Collide, Ignore };

struct RaycastHit {
  /// Metres from the ray's origin.
  float distance = 0;
  Vec3 point;
  /// Unit surface normal, facing the ray's origin.
  Vec3 normal;
  Collider* collider = nullptr;
  /// The collider's body, or nullptr for a static collider.
  Rigidbody* rigidbody = nullptr;
  /// The body's object's transform when there is a body, otherwise the collider's.
  Transform* transform = nullptr;

  GameObject* gameObject() const;
  /// The topmost parent of `transform` (itself when it has none).
  Transform* root() const;
};

class Physics {
 public:
  static constexpr int kAllLayers = ~0;
  /// Practical stand-in for an unlimited ray, metres.
  static constexpr float kMaxRayLength = 1e5f;

  /// Nearest hit along the ray within maxDistance (metres; infinity means kMaxRayLength) on a layer whose
  /// bit is set in layerMask (bit n = layer n). `direction` need not be unit length; a zero direction hits
  /// nothing. `hit` is written only on a hit. The pointers in `hit` are good until the end of the frame.
  static bool raycast(Scene& scene, const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                      float maxDistance = std::numeric_limits<float>::infinity(), int layerMask = kAllLayers,
                      QueryTriggers triggers = QueryTriggers::Collide);
  static bool raycast(Scene& scene, const Vec3& origin, const Vec3& direction,
                      float maxDistance = std::numeric_limits<float>::infinity(), int layerMask = kAllLayers,
                      QueryTriggers triggers = QueryTriggers::Collide);
  /// Every hit along the ray, nearest first (one per collider).
  static std::vector<RaycastHit> raycastAll(Scene& scene, const Vec3& origin, const Vec3& direction,
                                            float maxDistance = std::numeric_limits<float>::infinity(),
                                            int layerMask = kAllLayers,
                                            QueryTriggers triggers = QueryTriggers::Collide);
};

}  // namespace offroad
