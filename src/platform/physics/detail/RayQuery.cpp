/*
 * Casts rays in two stages: Bullet's broadphase lists objects whose bounds may be met, then
 * testObjects tries each one's shape, or each child of a compound, through rayShape. There the
 * formulas of rayPrimitive come first and Bullet's own test is used only when they leave `handled`
 * false. castRayClosest and castRayAll ask the broadphase anew for each ray and apply the caller's
 * filters. For several short rays in one region, RayCandidates::gather must run first, and
 * castRayAllAmong then reuses its list. Hits are fractions of from -> to, with normals turned back
 * into the world and against the ray.
 */
#include "platform/physics/detail/RayQuery.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/detail/TerrainShape.h"

namespace offroad {

namespace {

// Collects the objects the broadphase reports for a ray. The constructor must fill the three
// inherited values, because Bullet's tree walk uses them to test the ray against bounds.
struct Candidates final : btBroadphaseRayCallback {
  Candidates(const btVector3& from, const btVector3& to, std::vector<const btCollisionObject*>& buffer)
      : objects(buffer) {
    objects.clear();
    const btVector3 d = to - from;
    // A zero-length ray cannot be normalized, so it gets an arbitrary downward direction; its
    // length below is still 0.
    const btVector3 dir = d.length2() > 0 ? d.normalized() : btVector3(0, -1, 0);
    for (int i = 0; i < 3; ++i) {
      // A zero component would divide by zero, so a huge value stands in for its inverse.
      m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    // The ray's length, since dir is d scaled to 1: for d = (0, -3, 0), dir is (0, -1, 0) and the
    // product is 3.
    m_lambda_max = dir.dot(d);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
  std::vector<const btCollisionObject*>& objects;
};

// Ray from o along d (t in 0..1) against an axis-aligned box of half extents h at the origin.
bool rayBox(const btVector3& o, const btVector3& d, const btVector3& h, float& t, btVector3& n) {
  // Intersects the spans of t in which the ray lies between each pair of faces. With o.x = -5, d.x
  // = 10 and h.x = 1 the x span is 0.4 to 0.6, so the ray enters at 0.4 through the -x face.
  float enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
  int axis = -1;
  float sign = 0;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces: the ray either misses outright or the axis puts no limit on
    // t, and the division below is avoided.
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < -h[i] || o[i] > h[i]) return false;
      continue;
    }
    float t0 = (-h[i] - o[i]) / d[i], t1 = (h[i] - o[i]) / d[i];
    // The lower face is met first unless the ray runs towards negative, where the swap makes it
    // the upper one; s is the sign of that face's normal.
    float s = -1;
    if (t0 > t1) {
      std::swap(t0, t1);
      s = 1;
    }
    if (t0 > enter) {
      enter = t0;
      axis = i;
      sign = s;
    }
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  // A negative entry means the ray starts inside the box or the box lies behind it. The axis stays
  // -1 when no direction component is large enough to enter by.
  if (axis < 0 || enter < 0 || enter > 1) return false;
  t = enter;
  n = btVector3(0, 0, 0);
  n[axis] = sign;
  return true;
}

// Ray against a sphere of radius r at the origin.
bool raySphere(const btVector3& o, const btVector3& d, float r, float& t, btVector3& n) {
  const float a = d.length2();
  if (a <= 0) return false;
  const float b = o.dot(d), c = o.length2() - r * r;
  if (c < 0) return false;  // starts inside
  // Quarter discriminant of a*t*t + 2*b*t + c = 0. For o = (0, 5, 0), d = (0, -10, 0) and r = 1: a
  // = 100, b = -50, c = 24, so disc = 100 and the nearer root is (50 - 10) / 100 = 0.4, at y = 1.
  const float disc = b * b - a * c;
  if (disc < 0) return false;
  const float hit = (-b - std::sqrt(disc)) / a;
  if (hit < 0 || hit > 1) return false;
  t = hit;
  n = (o + d * hit).normalized();
  return true;
}

// Ray against a capsule of radius r around the segment from -half to +half along `axis`.
bool rayCapsule(const btVector3& o, const btVector3& d, int axis, float half, float r, float& t,
                btVector3& n) {
  btVector3 a(0, 0, 0), b(0, 0, 0);
  a[axis] = -half;
  b[axis] = half;
  // Start inside?
  const float along = std::clamp(o[axis], -half, half);
  btVector3 nearest(0, 0, 0);
  nearest[axis] = along;
  if ((o - nearest).length2() < r * r) return false;
  bool found = false;
  // Beyond the valid range 0..1, so the first cap hit is accepted when the side gave none.
  float best = 2;
  btVector3 bestN;
  // Side of the cylinder.
  const int u = (axis + 1) % 3, v = (axis + 2) % 3;
  const float qa = d[u] * d[u] + d[v] * d[v];
  // A ray along the axis cannot enter through the side, and qa would be a divisor near zero; the
  // caps alone decide.
  if (qa > 1e-12f) {
    const float qb = o[u] * d[u] + o[v] * d[v], qc = o[u] * o[u] + o[v] * o[v] - r * r;
    const float disc = qb * qb - qa * qc;
    if (disc >= 0) {
      const float hit = (-qb - std::sqrt(disc)) / qa;
      const float at = o[axis] + d[axis] * hit;
      // Past the ends of the segment the infinite cylinder is not part of the capsule; the spheres
      // below cover those places.
      if (hit >= 0 && hit <= 1 && at >= -half && at <= half) {
        found = true;
        best = hit;
        btVector3 p = o + d * hit;
        p[axis] = 0;
        bestN = p.normalized();
      }
    }
  }
  for (const btVector3& cap : {a, b}) {
    float hit;
    btVector3 capN;
    // Whole spheres will do for the caps: the start is outside the capsule, so reaching a sphere's
    // inner half means crossing the side or the other sphere earlier, and the smaller fraction
    // wins.
    if (raySphere(o - cap, d, r, hit, capN) && hit < best) {
      found = true;
      best = hit;
      bestN = capN;
    }
  }
  if (!found) return false;
  t = best;
  n = bestN;
  return true;
}

// Exact test for the shapes we can do exactly; `handled` false leaves the shape to Bullet.
bool rayPrimitive(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
                  const btVector3& to, bool& handled, float& t, btVector3& n) {
  // Terrains (and many static boxes) are not turned: the ray only moves into their frame.
  const btMatrix3x3& basis = pose.getBasis();
  // A rotation matrix with three ones on its diagonal is the identity, so the other entries need
  // no check. The comparison is exact: the slightest turn takes the general path.
  const bool turned = basis[0][0] != 1 || basis[1][1] != 1 || basis[2][2] != 1;
  btVector3 o, d;
  if (turned) {
    const btTransform inv = pose.inverse();
    o = inv * from;
    d = inv.getBasis() * (to - from);
  } else {
    o = from - pose.getOrigin();
    d = to - from;
  }
  btVector3 local;
  bool hit = false;
  handled = true;
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      hit = rayBox(o, d, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), t, local);
      break;
    case SPHERE_SHAPE_PROXYTYPE:
      hit = raySphere(o, d, static_cast<const btSphereShape&>(shape).getRadius(), t, local);
      break;
    case TERRAIN_SHAPE_PROXYTYPE:
      // The type number alone does not prove the class; the user index must match before the cast
      // to TerrainShape.
      if (shape.getUserIndex() != TerrainShape::kUserIndex) {
        handled = false;
        return false;
      }
      // The terrain may clear `handled` itself, which sends the ray on to Bullet's test in
      // rayShape.
      hit = static_cast<const TerrainShape&>(shape).rayTest(o, o + d, handled, t, local);
      if (hit && local.dot(d) > 0) local = -local;  // facing the ray's origin, as for the other shapes
      break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& c = static_cast<const btCapsuleShape&>(shape);
      hit = rayCapsule(o, d, c.getUpAxis(), c.getHalfHeight(), c.getRadius(), t, local);
      break;
    }
    default:
      handled = false;
      return false;
  }
  // Only the normal goes back to the world: moving and turning the ray leaves the fraction t
  // unchanged.
  if (hit) n = turned ? (basis * local).normalized() : local.normalized();
  return hit;
}

// Keeps the nearest hit of Bullet's test on one shape. `pose` must be set before the test, as
// local normals are turned by it.
struct SingleShapeResult final : btCollisionWorld::RayResultCallback {
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    normal = normalInWorldSpace ? r.m_hitNormalLocal : pose.getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
  btTransform pose;
  btVector3 normal{0, 1, 0};
};

// Tests one shape at a world pose, exactly where possible. A miss with `handled` set is final;
// only an unhandled shape goes to Bullet.
bool rayShape(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& pose,
              const btVector3& from, const btVector3& to, float& t, btVector3& n) {
  bool handled = false;
  if (rayPrimitive(shape, pose, from, to, handled, t, n)) return true;
  if (handled) return false;
  SingleShapeResult result;
  result.pose = pose;
  btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                  btTransform(btQuaternion::getIdentity(), to),
                                  const_cast<btCollisionObject*>(&object), &shape, pose, result);
  if (!result.hasHit()) return false;
  t = result.m_closestHitFraction;
  n = result.normal.normalized();
  if (n.dot(to - from) > 0) n = -n;
  return true;
}

// Tests the ray against `candidates`; returns whether a nearest hit was found (into `nearest`); with `all`,
// every hit goes to `out` instead. `box` skips candidates whose bounds miss the ray's own box.
bool testObjects(const std::vector<const btCollisionObject*>& candidates, const btVector3& from,
                 const btVector3& to, const RayObjectFilter* objects, const RayHitFilter* hits, bool all,
                 bool box, const btCollisionObject* skip, std::vector<RayCandidate>* out,
                 RayCandidate& nearest) {
  float best = 1;
  bool found = false;
  btVector3 lo = from, hi = from;
  lo.setMin(to);
  hi.setMax(to);
  for (const btCollisionObject* o : candidates) {
    if (o == skip) continue;
    if (box) {
      const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
      // An object without a broadphase handle has no bounds to compare and is skipped.
      if (!proxy || !TestAabbAgainstAabb2(lo, hi, proxy->m_aabbMin, proxy->m_aabbMax)) continue;
    }
    if (objects && !(*objects)(*o)) continue;
    const btCollisionShape* shape = o->getCollisionShape();
    const btTransform& pose = o->getWorldTransform();
    auto consider = [&](const btCollisionShape& s, const btTransform& p, int child) {
      float t = 0;
      btVector3 n;
      if (!rayShape(*o, s, p, from, to, t, n)) return;
      // Distance is checked before the filter, so the filter sees only hits that could win. A
      // refused hit leaves `best` alone: with hits at 0.3 (refused) and 0.5 (accepted), 0.5 is the
      // result.
      if (!all && t >= best) return;
      if (hits && !(*hits)(*o, child)) return;
      if (all) {
        out->push_back({o, child, t, n});
      } else {
        best = t;
        nearest = {o, child, t, n};
        found = true;
      }
    };
    if (shape->isCompound()) {
      const auto* compound = static_cast<const btCompoundShape*>(shape);
      for (int i = 0; i < compound->getNumChildShapes(); ++i)
        consider(*compound->getChildShape(i), pose * compound->getChildTransform(i), i);
    } else {
      consider(*shape, pose, -1);
    }
  }
  return found;
}

bool castRay(btCollisionWorld& world, const btVector3& from, const btVector3& to,
             const RayObjectFilter& objects, const RayHitFilter& hits, bool all,
             std::vector<RayCandidate>* out, RayCandidate& nearest) {
  // Queries never nest, so one buffer per thread serves them all without allocating.
  thread_local std::vector<const btCollisionObject*> buffer;
  // Constructing this empties the shared buffer, so a filter that cast another ray on the same
  // thread would clear the list testObjects is walking.
  Candidates candidates(from, to, buffer);
  world.getBroadphase()->rayTest(from, to, candidates);
  // No box check is needed, as the broadphase has already matched these objects to this very ray.
  return testObjects(candidates.objects, from, to, &objects, &hits, all, false, nullptr, out, nearest);
}

struct BoxCandidates final : btBroadphaseAabbCallback {
  explicit BoxCandidates(std::vector<const btCollisionObject*>& buffer) : objects(buffer) {}
  bool process(const btBroadphaseProxy* proxy) override {
    objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
  std::vector<const btCollisionObject*>& objects;
};

}  // namespace

bool castRayClosest(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                    const RayObjectFilter& objects, const RayHitFilter& hits, RayCandidate& out) {
  return castRay(world, from, to, objects, hits, false, nullptr, out);
}

void castRayAll(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                const RayObjectFilter& objects, const RayHitFilter& hits, std::vector<RayCandidate>& out) {
  RayCandidate unused;
  castRay(world, from, to, objects, hits, true, &out, unused);
}

}  // namespace offroad

namespace offroad {

void objectsInBox(btCollisionWorld& world, const btVector3& lo, const btVector3& hi,
                  std::vector<const btCollisionObject*>& out) {
  out.clear();
  BoxCandidates callback(out);
  world.getBroadphase()->aabbTest(lo, hi, callback);
}

void RayCandidates::gather(btCollisionWorld& world, const btVector3& lo, const btVector3& hi,
                           const btCollisionObject* left) {
  objectsInBox(world, lo, hi, objects);
  skip = left;
  // Cleared first, so that an early return below does not leave the terrain of an earlier gather.
  terrain = nullptr;
  const btCollisionObject* only = nullptr;
  int others = 0;
  for (const btCollisionObject* o : objects)
    if (o != skip) {
      only = o;
      ++others;
    }
  // Exactly one other object also guarantees that `only` is not null here.
  if (others != 1 || only->getCollisionShape()->getUserIndex() != TerrainShape::kUserIndex) return;
  const btTransform& pose = only->getWorldTransform();
  const btMatrix3x3& basis = pose.getBasis();
  if (basis[0][0] != 1 || basis[1][1] != 1 || basis[2][2] != 1) return;
  terrain = only;
  terrainOrigin = pose.getOrigin();
}

void castRayAllAmong(const RayCandidates& candidates, const btVector3& from, const btVector3& to,
                     std::vector<RayCandidate>& out) {
  // Most often the ground is a terrain with nothing else around: straight to its own test.
  if (const btCollisionObject* terrain = candidates.terrain) {
    bool handled = false;
    float t = 0;
    btVector3 n;
    const auto& shape = static_cast<const TerrainShape&>(*terrain->getCollisionShape());
    const bool hit =
        shape.rayTest(from - candidates.terrainOrigin, to - candidates.terrainOrigin, handled, t, n);
    if (handled) {
      // Hits are appended; `out` is not cleared, so one list can collect the hits of several rays.
      if (hit) out.push_back({terrain, -1, t, n.dot(to - from) > 0 ? -n : n});
      return;
    }
  }
  RayCandidate unused;
  // The list was gathered for a whole region, so each ray first drops the objects whose bounds
  // miss its own box. This also takes over when the terrain's test left the ray unhandled.
  testObjects(candidates.objects, from, to, nullptr, nullptr, true, true, candidates.skip, &out, unused);
}

}  // namespace offroad
