#include "platform/nav/NavMesh.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMeshBuilder.h"

namespace offroad {
namespace {

constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 256;
constexpr int kQueryNodes = 8192;
constexpr float kPathSnapDistance = 5.0f;
constexpr unsigned short kWalkFlag = 1;

Vec3 toVec(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace

struct NavMeshImpl {
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;
  NavMeshImpl() {
    filter.setIncludeFlags(kWalkFlag);
    filter.setExcludeFlags(0);
  }
  ~NavMeshImpl() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }
  NavMeshImpl(const NavMeshImpl&) = delete;
  NavMeshImpl& operator=(const NavMeshImpl&) = delete;

  /// Nearest polygon to p inside a box of half-extents `search`; 0 when none.
  dtPolyRef nearest(const Vec3& p, float search, Vec3& onMesh) const {
    const float c[3] = {p.x, p.y, p.z}, ext[3] = {search, search, search};
    float out[3] = {};
    dtPolyRef ref = 0;
    if (dtStatusFailed(query->findNearestPoly(c, ext, &filter, &ref, out)) || ref == 0) return 0;
    onMesh = toVec(out);
    return ref;
  }
  bool clearLine(dtPolyRef fromRef, const float* from, const float* to) const;
};

NavMesh::NavMesh(Scene& scene) : scene_(scene) {}
NavMesh::~NavMesh() = default;

bool NavMesh::isBuilt() const { return impl_ != nullptr; }
bool NavMesh::buildAttempted() const { return attempted_; }

void NavMesh::agentAdded() {
  wanted_ = true;
  if (scene_.hasLoaded() && !attempted_) build();
}

void NavMesh::sceneLoaded(Scene&) {
  if (wanted_ && !attempted_) build();
}

bool NavMesh::build() {
  attempted_ = true;
  impl_.reset();
  Log& log = scene_.engine().log();
  std::string error;
  dtNavMesh* mesh = NavMeshBuilder::build(scene_, error, 0, sourceLayers, &corridor);
  if (!mesh) {
    log.warning("nav: " + error);
    return false;
  }
  auto impl = std::make_unique<NavMeshImpl>();
  impl->mesh = mesh;
  impl->query = dtAllocNavMeshQuery();
  if (!impl->query || dtStatusFailed(impl->query->init(impl->mesh, kQueryNodes))) {
    log.warning("nav: could not start navigation queries");
    return false;
  }
  impl_ = std::move(impl);
  return true;
}

std::optional<Vec3> NavMesh::nearestPoint(const Vec3& p, float search) const {
  if (!impl_ || !(search > 0) || !p.isFinite()) return std::nullopt;
  Vec3 onMesh;
  if (impl_->nearest(p, search, onMesh) == 0) return std::nullopt;
  return onMesh;
}

// True when the mesh holds a straight walkable line from `from` (on polygon `fromRef`) to `to`.
bool NavMeshImpl::clearLine(dtPolyRef fromRef, const float* from, const float* to) const {
  dtRaycastHit hit{};
  const dtStatus st = query->raycast(fromRef, from, to, &filter, 0, &hit);
  return dtStatusSucceed(st) && hit.t == FLT_MAX;
}

std::vector<Vec3> NavMesh::plan(const Vec3& start, const Vec3& end, bool partialAllowed, bool* partial) const {
  std::vector<Vec3> out;
  if (partial) *partial = false;
  if (!impl_ || !start.isFinite() || !end.isFinite()) return out;
  Vec3 s, e;
  const dtPolyRef startRef = impl_->nearest(start, kPathSnapDistance, s);
  const dtPolyRef endRef = impl_->nearest(end, kPathSnapDistance, e);
  if (startRef == 0 || endRef == 0) return out;
  const float sp[3] = {s.x, s.y, s.z}, ep[3] = {e.x, e.y, e.z};
  // In the open the way is the straight line, without a search.
  if (impl_->clearLine(startRef, sp, ep)) return {s, e};
  std::vector<dtPolyRef> polys(kMaxPathPolys);
  int polyCount = 0;
  const dtStatus st =
      impl_->query->findPath(startRef, endRef, sp, ep, &impl_->filter, polys.data(), &polyCount, kMaxPathPolys);
  if (dtStatusFailed(st) || polyCount == 0) return out;
  // A partial path (the end lies on a part of the mesh the start cannot reach) ends at the polygon nearest
  // the end, at its point nearest the end.
  const dtPolyRef last = polys[static_cast<size_t>(polyCount - 1)];
  float reachable[3] = {ep[0], ep[1], ep[2]};
  if (last != endRef) {
    if (!partialAllowed || dtStatusFailed(impl_->query->closestPointOnPoly(last, ep, reachable, nullptr))) return out;
    if (partial) *partial = true;
  }
  float corners[kMaxCorners * 3];
  dtPolyRef refs[kMaxCorners];
  int cornerCount = 0;
  if (dtStatusFailed(impl_->query->findStraightPath(sp, reachable, polys.data(), polyCount, corners, nullptr, refs,
                                                     &cornerCount, kMaxCorners)) ||
      cornerCount == 0)
    return out;
  // The search runs from polygon to polygon through the middles of their edges, so across big polygons its
  // corridor can bend round a corner the way does not need: from each kept corner, the corners up to the
  // furthest one in a straight walkable line are dropped.
  out.reserve(static_cast<size_t>(cornerCount));
  out.push_back(toVec(corners));
  for (int i = 0; i + 1 < cornerCount;) {
    int j = i + 1;
    while (j + 1 < cornerCount && impl_->clearLine(refs[i], &corners[3 * i], &corners[3 * (j + 1)])) ++j;
    out.push_back(toVec(&corners[3 * j]));
    i = j;
  }
  return out;
}

std::vector<Vec3> NavMesh::findPath(const Vec3& start, const Vec3& end) const {
  return plan(start, end, false, nullptr);
}

std::vector<Vec3> NavMesh::findPathToward(const Vec3& start, const Vec3& end, bool* partial) const {
  return plan(start, end, true, partial);
}

}  // namespace offroad
