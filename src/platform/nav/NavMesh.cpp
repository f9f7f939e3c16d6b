#include "platform/nav/NavMesh.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Terrain.h"
#include "platform/physics/TerrainCollider.h"

namespace offroad {
namespace {

// Baking settings, metres and degrees.
constexpr float kAgentRadius = 0.5f;
constexpr float kAgentHeight = 2.0f;
constexpr float kAgentClimb = 0.4f;
constexpr float kMaxSlopeDegrees = 40.0f;
constexpr float kCellHeight = 0.2f;
constexpr float kMinCellSize = 0.25f;
// The grid never gets wider than this many cells along its longer side; bigger levels get coarser cells.
constexpr float kMaxGridCells = 1024;
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;
constexpr float kPathSnapDistance = 5.0f;
constexpr unsigned short kWalkFlag = 1;

// World-space triangles gathered from the level.
struct Soup {
  std::vector<float> verts;  // x, y, z per vertex
  std::vector<int> tris;     // three vertex indices per triangle
  int add(const Vec3& v) {
    verts.insert(verts.end(), {v.x, v.y, v.z});
    return static_cast<int>(verts.size() / 3) - 1;
  }
  void tri(int a, int b, int c) { tris.insert(tris.end(), {a, b, c}); }
  int vertexCount() const { return static_cast<int>(verts.size() / 3); }
  int triangleCount() const { return static_cast<int>(tris.size() / 3); }
};

void addBox(Soup& s, const BoxCollider& box) {
  const Transform& t = box.transform();
  const Vec3 h = box.size() * 0.5f, c = box.center();
  int v[8];
  for (int i = 0; i < 8; ++i)
    v[i] = s.add(t.transformPoint(c + Vec3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z}));
  // Two triangles per face; facing does not matter, slopes are judged from the unsigned normal.
  const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
  for (const auto& f : faces) {
    s.tri(v[f[0]], v[f[1]], v[f[2]]);
    s.tri(v[f[0]], v[f[2]], v[f[3]]);
  }
}

void addMesh(Soup& s, const MeshCollider& mesh) {
  const Transform& t = mesh.transform();
  const int base = s.vertexCount();
  for (const Vec3& v : mesh.vertices()) s.add(t.transformPoint(v));
  const auto& tris = mesh.triangles();
  for (size_t i = 0; i + 2 < tris.size(); i += 3) s.tri(base + tris[i], base + tris[i + 1], base + tris[i + 2]);
}

void addTerrain(Soup& s, const Terrain& terrain) {
  const TerrainData& d = terrain.data();
  const int n = d.heightmapResolution;
  if (n < 2) return;
  const Vec3 corner = terrain.position();
  const float dx = d.size.x / static_cast<float>(n - 1), dz = d.size.z / static_cast<float>(n - 1);
  const int base = s.vertexCount();
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x)
      s.add(corner + Vec3{static_cast<float>(x) * dx, d.height(x, z) * d.size.y, static_cast<float>(z) * dz});
  for (int z = 0; z + 1 < n; ++z)
    for (int x = 0; x + 1 < n; ++x) {
      const int a = base + z * n + x, b = a + 1, c = a + n, e = c + 1;
      s.tri(a, c, b);
      s.tri(b, c, e);
    }
}

// Recast area per triangle: walkable when the (unsigned) normal is within the slope limit of straight up.
std::vector<unsigned char> walkableAreas(const Soup& s) {
  const float minUp = std::cos(kMaxSlopeDegrees * 3.14159265f / 180.0f);
  std::vector<unsigned char> areas(static_cast<size_t>(s.triangleCount()), RC_NULL_AREA);
  for (int i = 0; i < s.triangleCount(); ++i) {
    const float* a = &s.verts[3 * s.tris[3 * i]];
    const float* b = &s.verts[3 * s.tris[3 * i + 1]];
    const float* c = &s.verts[3 * s.tris[3 * i + 2]];
    const Vec3 n = cross(Vec3{b[0] - a[0], b[1] - a[1], b[2] - a[2]}, Vec3{c[0] - a[0], c[1] - a[1], c[2] - a[2]});
    const float len = n.length();
    if (len > 1e-9f && std::fabs(n.y) / len >= minUp) areas[static_cast<size_t>(i)] = RC_WALKABLE_AREA;
  }
  return areas;
}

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
};

// Owns the intermediate Recast structures of one bake and frees them however the bake ends.
struct BakeScratch {
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* compact = nullptr;
  rcContourSet* contours = nullptr;
  rcPolyMesh* polys = nullptr;
  rcPolyMeshDetail* detail = nullptr;
  ~BakeScratch() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(polys);
    rcFreePolyMeshDetail(detail);
  }
};

NavMesh::NavMesh(Scene& scene) : scene_(scene) {}
NavMesh::~NavMesh() = default;

bool NavMesh::isBuilt() const { return impl_ != nullptr; }
bool NavMesh::buildAttempted() const { return attempted_; }

bool NavMesh::build() {
  attempted_ = true;
  impl_.reset();
  Log& log = scene_.engine().log();
  auto fail = [&](const std::string& why) {
    log.warning("nav: " + why);
    return false;
  };

  Soup soup;
  for (Collider* c : scene_.findObjectsOfType<Collider>()) {
    if (!c->enabled() || c->isTrigger() || c->attachedRigidbody() != nullptr) continue;
    const int layer = c->gameObject().layer;
    if (layer < 0 || layer > 31 || !((sourceLayers >> layer) & 1u)) continue;
    if (auto* box = dynamic_cast<BoxCollider*>(c)) addBox(soup, *box);
    else if (auto* mesh = dynamic_cast<MeshCollider*>(c)) addMesh(soup, *mesh);
    else if (auto* tc = dynamic_cast<TerrainCollider*>(c)) {
      if (Terrain* t = tc->terrain()) addTerrain(soup, *t);
    }
    // Spheres and capsules are props, not ground: they are left out.
  }
  if (soup.triangleCount() == 0) return fail("no static geometry to build a navigation mesh from");
  for (float v : soup.verts)
    if (!std::isfinite(v)) return fail("level geometry has a non-finite vertex");

  rcConfig cfg{};
  rcCalcBounds(soup.verts.data(), soup.vertexCount(), cfg.bmin, cfg.bmax);
  cfg.bmax[1] += kAgentHeight;  // room above the highest floor
  const float extent = std::max(cfg.bmax[0] - cfg.bmin[0], cfg.bmax[2] - cfg.bmin[2]);
  cfg.cs = std::max(kMinCellSize, extent / kMaxGridCells);
  cfg.ch = kCellHeight;
  cfg.walkableSlopeAngle = kMaxSlopeDegrees;
  cfg.walkableHeight = static_cast<int>(std::ceil(kAgentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(kAgentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(kAgentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = 6.0f * cfg.cs;
  cfg.detailSampleMaxError = 1.0f * cfg.ch;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  if (cfg.width <= 0 || cfg.height <= 0) return fail("level geometry has no horizontal extent");

  rcContext ctx(false);
  BakeScratch b;
  const std::vector<unsigned char> areas = walkableAreas(soup);
  b.solid = rcAllocHeightfield();
  if (!b.solid || !rcCreateHeightfield(&ctx, *b.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return fail("out of memory for the height field");
  if (!rcRasterizeTriangles(&ctx, soup.verts.data(), soup.vertexCount(), soup.tris.data(), areas.data(),
                            soup.triangleCount(), *b.solid, cfg.walkableClimb))
    return fail("could not rasterise the level geometry");
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *b.solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *b.solid);

  b.compact = rcAllocCompactHeightfield();
  if (!b.compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid, *b.compact))
    return fail("could not build the compact height field");
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *b.compact)) return fail("could not erode the walkable area");
  if (!rcBuildDistanceField(&ctx, *b.compact) ||
      !rcBuildRegions(&ctx, *b.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    return fail("could not build walkable regions");
  b.contours = rcAllocContourSet();
  if (!b.contours || !rcBuildContours(&ctx, *b.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *b.contours))
    return fail("could not trace region contours");
  b.polys = rcAllocPolyMesh();
  if (!b.polys || !rcBuildPolyMesh(&ctx, *b.contours, cfg.maxVertsPerPoly, *b.polys))
    return fail("could not build polygons");
  b.detail = rcAllocPolyMeshDetail();
  if (!b.detail || !rcBuildPolyMeshDetail(&ctx, *b.polys, *b.compact, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *b.detail))
    return fail("could not build the detail mesh");
  if (b.polys->npolys == 0) return fail("no walkable surface in the level");
  if (b.polys->nverts >= 0xffff) return fail("level too large for one navigation tile");
  for (int i = 0; i < b.polys->npolys; ++i)
    b.polys->flags[i] = b.polys->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  dtNavMeshCreateParams params{};
  params.verts = b.polys->verts;
  params.vertCount = b.polys->nverts;
  params.polys = b.polys->polys;
  params.polyAreas = b.polys->areas;
  params.polyFlags = b.polys->flags;
  params.polyCount = b.polys->npolys;
  params.nvp = b.polys->nvp;
  params.detailMeshes = b.detail->meshes;
  params.detailVerts = b.detail->verts;
  params.detailVertsCount = b.detail->nverts;
  params.detailTris = b.detail->tris;
  params.detailTriCount = b.detail->ntris;
  params.walkableHeight = kAgentHeight;
  params.walkableRadius = kAgentRadius;
  params.walkableClimb = kAgentClimb;
  rcVcopy(params.bmin, b.polys->bmin);
  rcVcopy(params.bmax, b.polys->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) return fail("could not pack the navigation mesh");

  auto impl = std::make_unique<NavMeshImpl>();
  impl->mesh = dtAllocNavMesh();
  if (!impl->mesh) {
    dtFree(data);
    return fail("out of memory for the navigation mesh");
  }
  if (dtStatusFailed(impl->mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return fail("could not load the navigation mesh");
  }
  impl->query = dtAllocNavMeshQuery();
  if (!impl->query || dtStatusFailed(impl->query->init(impl->mesh, 2048)))
    return fail("could not start navigation queries");
  impl_ = std::move(impl);
  return true;
}

std::optional<Vec3> NavMesh::nearestPoint(const Vec3& p, float search) const {
  if (!impl_ || !(search > 0) || !p.isFinite()) return std::nullopt;
  Vec3 onMesh;
  if (impl_->nearest(p, search, onMesh) == 0) return std::nullopt;
  return onMesh;
}

std::vector<Vec3> NavMesh::findPath(const Vec3& start, const Vec3& end) const {
  std::vector<Vec3> out;
  if (!impl_ || !start.isFinite() || !end.isFinite()) return out;
  Vec3 s, e;
  const dtPolyRef startRef = impl_->nearest(start, kPathSnapDistance, s);
  const dtPolyRef endRef = impl_->nearest(end, kPathSnapDistance, e);
  if (startRef == 0 || endRef == 0) return out;
  dtPolyRef polys[kMaxPathPolys];
  int polyCount = 0;
  const float sp[3] = {s.x, s.y, s.z}, ep[3] = {e.x, e.y, e.z};
  const dtStatus st = impl_->query->findPath(startRef, endRef, sp, ep, &impl_->filter, polys, &polyCount, kMaxPathPolys);
  // A partial path (the end lies on a part of the mesh the start cannot reach) counts as no path.
  if (dtStatusFailed(st) || polyCount == 0 || polys[polyCount - 1] != endRef) return out;
  float corners[kMaxCorners * 3];
  int cornerCount = 0;
  if (dtStatusFailed(impl_->query->findStraightPath(sp, ep, polys, polyCount, corners, nullptr, nullptr,
                                                     &cornerCount, kMaxCorners)))
    return out;
  out.reserve(static_cast<size_t>(cornerCount));
  for (int i = 0; i < cornerCount; ++i) out.push_back(toVec(&corners[3 * i]));
  return out;
}

}  // namespace offroad
