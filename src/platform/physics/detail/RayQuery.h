#pragma once
// Ray casts against the Bullet world with exact tests for boxes, spheres and capsules (Bullet's general
// convex ray cast loses centimetres on large boxes, which a wheel standing on a big floor would feel).
// Other shapes (hulls, triangle meshes, height fields) use Bullet's own tests.
#include <btBulletDynamicsCommon.h>

#include <functional>
#include <vector>

namespace offroad {

struct RayCandidate {
  const btCollisionObject* object = nullptr;
  /// Part of a compound shape, or -1.
  int child = -1;
  /// 0..1 along the ray.
  float fraction = 1;
  /// World unit normal facing the ray's origin.
  btVector3 normal{0, 1, 0};
};

/// Whether an object is tested at all (cheap checks before any shape test).
using RayObjectFilter = std::function<bool(const btCollisionObject&)>;
/// Whether a hit on an object's part counts.
using RayHitFilter = std::function<bool(const btCollisionObject&, int child)>;

/// Nearest accepted hit along from -> to; false when there is none. A ray starting inside a shape does not
/// hit that shape.
bool castRayClosest(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                    const RayObjectFilter& objects, const RayHitFilter& hits, RayCandidate& out);
/// Every accepted hit, in no particular order (one per object part; the nearest on each).
void castRayAll(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                const RayObjectFilter& objects, const RayHitFilter& hits, std::vector<RayCandidate>& out);

/// Every object whose bounds overlap the box lo..hi (world), for casting several short rays among them.
void objectsInBox(btCollisionWorld& world, const btVector3& lo, const btVector3& hi,
                  std::vector<const btCollisionObject*>& out);

/// The objects round a few short rays (a body's wheels'), found once for all of them, leaving out `skip`
/// (may be nullptr); the usual case, a single unturned terrain besides `skip`, is recognised once too.
struct RayCandidates {
  std::vector<const btCollisionObject*> objects;
  const btCollisionObject* skip = nullptr;
  /// The one object but `skip` when it is an unturned terrain of ours (else nullptr), and where it stands.
  const btCollisionObject* terrain = nullptr;
  btVector3 terrainOrigin{0, 0, 0};
  /// Fills `objects` from the broadphase (objectsInBox) and works out `terrain`.
  void gather(btCollisionWorld& world, const btVector3& lo, const btVector3& hi,
              const btCollisionObject* left);
};

/// Every hit (as castRayAll, nothing filtered but the candidates' `skip`) among `candidates` only, which must
/// hold every object the ray's box overlaps.
void castRayAllAmong(const RayCandidates& candidates, const btVector3& from, const btVector3& to,
                     std::vector<RayCandidate>& out);

}  // namespace offroad
