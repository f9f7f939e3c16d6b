#include "platform/nav/NavMeshBuilder.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sched.h>
#endif

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/nav/detail/NavTerrain.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Terrain.h"
#include "platform/physics/TerrainCollider.h"

namespace offroad {
namespace {

constexpr unsigned short kWalkFlag = 1;
constexpr int kMostThreads = 8;

// World triangles of the level's boxes and meshes, and its terrains.
struct Level {
  std::vector<float> verts;  // x, y, z per vertex
  std::vector<int> tris;     // three vertex indices per triangle
  std::vector<NavTerrain> terrains;
  float bmin[3] = {1e30f, 1e30f, 1e30f}, bmax[3] = {-1e30f, -1e30f, -1e30f};

  int add(const Vec3& v) {
    verts.insert(verts.end(), {v.x, v.y, v.z});
    grow(v);
    return static_cast<int>(verts.size() / 3) - 1;
  }
  void grow(const Vec3& v) {
    const float p[3] = {v.x, v.y, v.z};
    for (int i = 0; i < 3; ++i) {
      bmin[i] = std::min(bmin[i], p[i]);
      bmax[i] = std::max(bmax[i], p[i]);
    }
  }
  void tri(int a, int b, int c) { tris.insert(tris.end(), {a, b, c}); }
  int triangleCount() const { return static_cast<int>(tris.size() / 3); }
  bool empty() const { return tris.empty() && terrains.empty(); }
};

void addBox(Level& level, const BoxCollider& box) {
  const Transform& t = box.transform();
  const Vec3 h = box.size() * 0.5f, c = box.center();
  int v[8];
  for (int i = 0; i < 8; ++i)
    v[i] = level.add(t.transformPoint(c + Vec3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z}));
  // Two triangles per face; facing does not matter, slopes are judged from the unsigned normal.
  const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
  for (const auto& f : faces) {
    level.tri(v[f[0]], v[f[1]], v[f[2]]);
    level.tri(v[f[0]], v[f[2]], v[f[3]]);
  }
}

void addMesh(Level& level, const MeshCollider& mesh) {
  const Transform& t = mesh.transform();
  const int base = static_cast<int>(level.verts.size() / 3);
  for (const Vec3& v : mesh.vertices()) level.add(t.transformPoint(v));
  const auto& tris = mesh.triangles();
  for (size_t i = 0; i + 2 < tris.size(); i += 3) level.tri(base + tris[i], base + tris[i + 1], base + tris[i + 2]);
}

void addTerrain(Level& level, const Terrain& terrain) {
  const TerrainData& d = terrain.data();
  if (d.heightmapResolution < 2) return;
  const NavTerrain& t = level.terrains.emplace_back(d, terrain.position());
  level.grow({t.minX(), t.lowest(), t.minZ()});
  level.grow({t.maxX(), t.highest(), t.maxZ()});
}

// Recast area of a triangle: walkable when its (unsigned) normal is within the slope limit of straight up.
unsigned char areaOf(const float* a, const float* b, const float* c) {
  static const float minUp = std::cos(NavMeshBuilder::kMaxSlopeDegrees * 3.14159265f / 180.0f);
  const Vec3 n = cross(Vec3{b[0] - a[0], b[1] - a[1], b[2] - a[2]}, Vec3{c[0] - a[0], c[1] - a[1], c[2] - a[2]});
  const float len = n.length();
  return len > 1e-9f && std::fabs(n.y) / len >= minUp ? RC_WALKABLE_AREA : RC_NULL_AREA;
}

// The grid of tiles over the level and which of the level's triangles touch each tile (its border
// included).
struct TileGrid {
  rcConfig base{};
  int across = 0, along = 0;  // tiles along x and z
  float tileSize = 0;          // metres
  int maxPolys = 0;            // polygons a tile may hold
  std::vector<std::vector<int>> triangles;
  // With a corridor: its line (x, z), how far from it the mesh reaches, and per tile the segments (index of
  // their first point) near enough to matter there; a tile with none is not built.
  std::vector<Vec2> line;
  float margin = 0;
  std::vector<std::vector<int>> segments;
};

// Owns a tile's intermediate Recast structures and frees them however the tile ends.
struct TileScratch {
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* compact = nullptr;
  rcContourSet* contours = nullptr;
  rcPolyMesh* polys = nullptr;
  rcPolyMeshDetail* detail = nullptr;
  ~TileScratch() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(polys);
    rcFreePolyMeshDetail(detail);
  }
};

struct TileResult {
  unsigned char* data = nullptr;
  int size = 0;
  bool failed = false;
};

float pointToSegmentSquared(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = ab.x * ab.x + ab.y * ab.y;
  const float t = len2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.f, 1.f) : 0.f;
  const float dx = a.x + ab.x * t - p.x, dz = a.y + ab.y * t - p.y;
  return dx * dx + dz * dz;
}

// Ground further than the corridor's margin from its line is left unwalkable: the later steps, which cost
// in proportion to the walkable ground, skip it.
void keepToCorridor(const TileGrid& grid, const std::vector<int>& segments, rcHeightfield& hf) {
  const float margin2 = grid.margin * grid.margin;
  const size_t last = grid.line.size() - 1;
  for (int z = 0; z < hf.height; ++z)
    for (int x = 0; x < hf.width; ++x) {
      rcSpan* span = hf.spans[x + z * hf.width];
      if (!span) continue;
      const Vec2 p{hf.bmin[0] + (static_cast<float>(x) + 0.5f) * hf.cs, hf.bmin[2] + (static_cast<float>(z) + 0.5f) * hf.cs};
      bool near = false;
      for (size_t k = 0; k < segments.size() && !near; ++k) {
        const size_t i = static_cast<size_t>(segments[k]);
        near = pointToSegmentSquared(p, grid.line[i], grid.line[std::min(i + 1, last)]) <= margin2;
      }
      if (near) continue;
      for (; span; span = span->next) span->area = RC_NULL_AREA;
    }
}

// Builds tile (tx, tz); an empty result when nothing walkable lies in it.
TileResult buildTile(const Level& level, const TileGrid& grid, int tx, int tz) {
  TileResult out;
  const std::vector<int>& own = grid.triangles[static_cast<size_t>(tz * grid.across + tx)];
  rcConfig cfg = grid.base;
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  cfg.bmin[0] = grid.base.bmin[0] + static_cast<float>(tx) * grid.tileSize - border;
  cfg.bmin[2] = grid.base.bmin[2] + static_cast<float>(tz) * grid.tileSize - border;
  cfg.bmax[0] = grid.base.bmin[0] + static_cast<float>(tx + 1) * grid.tileSize + border;
  cfg.bmax[2] = grid.base.bmin[2] + static_cast<float>(tz + 1) * grid.tileSize + border;

  // The tile's triangles: the boxes' and meshes' that touch it, and the terrain cells under it.
  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  auto vertex = [&verts](const float* p) {
    verts.insert(verts.end(), {p[0], p[1], p[2]});
    return static_cast<int>(verts.size() / 3) - 1;
  };
  for (int t : own) {
    const float* a = &level.verts[3 * static_cast<size_t>(level.tris[3 * t])];
    const float* b = &level.verts[3 * static_cast<size_t>(level.tris[3 * t + 1])];
    const float* c = &level.verts[3 * static_cast<size_t>(level.tris[3 * t + 2])];
    tris.insert(tris.end(), {vertex(a), vertex(b), vertex(c)});
    areas.push_back(areaOf(a, b, c));
  }
  bool terrainHere = false;
  for (const NavTerrain& p : level.terrains)
    terrainHere |= p.maxX() > cfg.bmin[0] && p.minX() < cfg.bmax[0] && p.maxZ() > cfg.bmin[2] && p.minZ() < cfg.bmax[2];
  if (tris.empty() && !terrainHere) return out;

  rcContext ctx(false);
  TileScratch b;
  const int nverts = static_cast<int>(verts.size() / 3), ntris = static_cast<int>(tris.size() / 3);
  b.solid = rcAllocHeightfield();
  if (!b.solid || !rcCreateHeightfield(&ctx, *b.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) ||
      (ntris > 0 && !rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, *b.solid,
                                          cfg.walkableClimb))) {
    out.failed = true;
    return out;
  }
  for (const NavTerrain& p : level.terrains)
    if (!p.rasterize(ctx, cfg, *b.solid)) {
      out.failed = true;
      return out;
    }
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *b.solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *b.solid);
  if (!grid.line.empty()) keepToCorridor(grid, grid.segments[static_cast<size_t>(tz * grid.across + tx)], *b.solid);
  b.compact = rcAllocCompactHeightfield();
  if (!b.compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid, *b.compact) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *b.compact) ||
      // Sweeping the ground into strips needs no distance field and no watershed, which cost a road's tile
      // twice as much; on the narrow roads and verges the agents drive the regions come out much the same.
      !rcBuildRegionsMonotone(&ctx, *b.compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
    out.failed = true;
    return out;
  }
  b.contours = rcAllocContourSet();
  if (!b.contours || !rcBuildContours(&ctx, *b.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *b.contours)) {
    out.failed = true;
    return out;
  }
  if (b.contours->nconts == 0) return out;
  b.polys = rcAllocPolyMesh();
  b.detail = rcAllocPolyMeshDetail();
  if (!b.polys || !rcBuildPolyMesh(&ctx, *b.contours, cfg.maxVertsPerPoly, *b.polys) || !b.detail ||
      !rcBuildPolyMeshDetail(&ctx, *b.polys, *b.compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *b.detail)) {
    out.failed = true;
    return out;
  }
  if (b.polys->npolys == 0) return out;
  if (b.polys->nverts >= 0xffff || b.polys->npolys > grid.maxPolys) {
    out.failed = true;
    return out;
  }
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
  params.walkableHeight = NavMeshBuilder::kAgentHeight;
  params.walkableRadius = NavMeshBuilder::kAgentRadius;
  params.walkableClimb = NavMeshBuilder::kAgentClimb;
  params.tileX = tx;
  params.tileY = tz;
  params.tileLayer = 0;
  rcVcopy(params.bmin, b.polys->bmin);
  rcVcopy(params.bmax, b.polys->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  if (!dtCreateNavMeshData(&params, &out.data, &out.size)) out.failed = true;
  return out;
}

// Cores this process may run on: a process pinned to one core (taskset, a container's CPU set) gains
// nothing from more workers, they only take turns on that core and crowd its cache.
unsigned usableCores() {
#ifdef __linux__
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return static_cast<unsigned>(CPU_COUNT(&set));
#endif
  return std::max(1u, std::thread::hardware_concurrency());
}

// Horizontal distance, squared, from segment a-b to the rectangle lo..hi (x, z); 0 when they meet.
float segmentToRectSquared(Vec2 a, Vec2 b, Vec2 lo, Vec2 hi) {
  auto pointToRect = [&](Vec2 p) {
    const float dx = std::max({lo.x - p.x, 0.f, p.x - hi.x}), dz = std::max({lo.y - p.y, 0.f, p.y - hi.y});
    return dx * dx + dz * dz;
  };
  auto pointToSegment = [&](Vec2 p) { return pointToSegmentSquared(p, a, b); };
  // Clip the segment to the rectangle (Liang-Barsky): any part left inside means they meet.
  float t0 = 0, t1 = 1;
  const float d[2] = {b.x - a.x, b.y - a.y}, p0[2] = {a.x, a.y}, mn[2] = {lo.x, lo.y}, mx[2] = {hi.x, hi.y};
  bool meets = true;
  for (int i = 0; i < 2 && meets; ++i) {
    if (d[i] == 0) {
      meets = p0[i] >= mn[i] && p0[i] <= mx[i];
      continue;
    }
    float ta = (mn[i] - p0[i]) / d[i], tb = (mx[i] - p0[i]) / d[i];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    meets = t0 <= t1;
  }
  if (meets) return 0;
  return std::min({pointToRect(a), pointToRect(b), pointToSegment(lo), pointToSegment(hi),
                   pointToSegment({lo.x, hi.y}), pointToSegment({hi.x, lo.y})});
}

// The corridor's segments near each tile (its border included), for the tiles to keep to it.
void nearSegments(TileGrid& grid, const NavCorridor& corridor, float border) {
  grid.margin = corridor.margin;
  for (const Vec3& p : corridor.line) grid.line.push_back({p.x, p.z});
  grid.segments.resize(static_cast<size_t>(grid.across * grid.along));
  const float margin2 = corridor.margin * corridor.margin;
  const size_t last = grid.line.size() - 1;
  for (int tz = 0; tz < grid.along; ++tz)
    for (int tx = 0; tx < grid.across; ++tx) {
      const Vec2 lo{grid.base.bmin[0] + static_cast<float>(tx) * grid.tileSize - border,
                    grid.base.bmin[2] + static_cast<float>(tz) * grid.tileSize - border};
      const Vec2 hi{lo.x + grid.tileSize + 2 * border, lo.y + grid.tileSize + 2 * border};
      for (size_t i = 0; i <= last; ++i)
        if (segmentToRectSquared(grid.line[i], grid.line[std::min(i + 1, last)], lo, hi) <= margin2)
          grid.segments[static_cast<size_t>(tz * grid.across + tx)].push_back(static_cast<int>(i));
    }
}

unsigned nextPowerOfTwo(unsigned v) {
  unsigned p = 1;
  while (p < v) p <<= 1;
  return p;
}

unsigned bitsOf(unsigned powerOfTwo) {
  unsigned bits = 0;
  while ((1u << bits) < powerOfTwo) ++bits;
  return bits;
}

}  // namespace

dtNavMesh* NavMeshBuilder::build(Scene& scene, std::string& error, int threads, unsigned layers,
                                  const NavCorridor* corridor) {
  Level level;
  for (Collider* c : scene.findObjectsOfType<Collider>()) {
    if (!c->enabled() || c->isTrigger() || c->attachedRigidbody() != nullptr) continue;
    const int layer = c->gameObject().layer;
    if (layer < 0 || layer > 31 || !((layers >> layer) & 1u)) continue;
    if (auto* box = dynamic_cast<BoxCollider*>(c)) {
      addBox(level, *box);
    } else if (auto* mesh = dynamic_cast<MeshCollider*>(c)) {
      addMesh(level, *mesh);
    } else if (auto* tc = dynamic_cast<TerrainCollider*>(c)) {
      if (Terrain* t = tc->terrain()) addTerrain(level, *t);
    }
    // Spheres and capsules are props, not ground: they are left out.
  }
  if (level.empty()) {
    error = "no static geometry to build a navigation mesh from";
    return nullptr;
  }
  for (float v : level.verts)
    if (!std::isfinite(v)) {
      error = "level geometry has a non-finite vertex";
      return nullptr;
    }
  for (int i = 0; i < 3; ++i)
    if (!std::isfinite(level.bmin[i]) || !std::isfinite(level.bmax[i])) {
      error = "level geometry has a non-finite vertex";
      return nullptr;
    }

  TileGrid grid;
  rcConfig& cfg = grid.base;
  rcVcopy(cfg.bmin, level.bmin);
  rcVcopy(cfg.bmax, level.bmax);
  cfg.bmax[1] += kAgentHeight;  // room above the highest floor
  const float extent = std::max(cfg.bmax[0] - cfg.bmin[0], cfg.bmax[2] - cfg.bmin[2]);
  cfg.cs = std::max(kMinCellSize, extent / kMaxGridCells);
  cfg.ch = kCellHeight;
  cfg.walkableSlopeAngle = kMaxSlopeDegrees;
  cfg.walkableHeight = static_cast<int>(std::ceil(kAgentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(kAgentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(kAgentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(std::max(12.0f, 12.0f * cfg.cs) / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = 6.0f * cfg.cs;
  cfg.detailSampleMaxError = 1.0f * cfg.ch;
  cfg.tileSize = kTileCells;
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.height = kTileCells + 2 * cfg.borderSize;
  grid.tileSize = static_cast<float>(kTileCells) * cfg.cs;
  grid.across = std::max(1, static_cast<int>(std::ceil((cfg.bmax[0] - cfg.bmin[0]) / grid.tileSize)));
  grid.along = std::max(1, static_cast<int>(std::ceil((cfg.bmax[2] - cfg.bmin[2]) / grid.tileSize)));
  const unsigned tiles = static_cast<unsigned>(grid.across * grid.along);
  const unsigned tileBits = bitsOf(nextPowerOfTwo(tiles));
  if (tileBits > 14) {
    error = "level too large for the navigation mesh's tiles";
    return nullptr;
  }

  grid.maxPolys = 1 << (22 - tileBits);

  // Which boxes' and meshes' triangles touch which tiles (their borders included).
  grid.triangles.resize(tiles);
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  for (int t = 0; t < level.triangleCount(); ++t) {
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    for (int k = 0; k < 3; ++k) {
      const float* v = &level.verts[3 * static_cast<size_t>(level.tris[3 * t + k])];
      lo[0] = std::min(lo[0], v[0]);
      hi[0] = std::max(hi[0], v[0]);
      lo[1] = std::min(lo[1], v[2]);
      hi[1] = std::max(hi[1], v[2]);
    }
    auto cell = [&](float v, int axis, int count) {
      return std::clamp(static_cast<int>(std::floor((v - cfg.bmin[axis]) / grid.tileSize)), 0, count - 1);
    };
    const int tx0 = cell(lo[0] - border, 0, grid.across), tx1 = cell(hi[0] + border, 0, grid.across);
    const int tz0 = cell(lo[1] - border, 2, grid.along), tz1 = cell(hi[1] + border, 2, grid.along);
    for (int z = tz0; z <= tz1; ++z)
      for (int x = tx0; x <= tx1; ++x) grid.triangles[static_cast<size_t>(z * grid.across + x)].push_back(t);
  }

  // The tiles (those of the corridor, when there is one), shared out among workers; each writes only its
  // own results.
  if (corridor && !corridor->line.empty()) nearSegments(grid, *corridor, border);
  auto wanted = [&grid](unsigned i) { return grid.line.empty() || !grid.segments[i].empty(); };
  std::vector<TileResult> results(tiles);
  std::atomic<unsigned> next{0};
  auto work = [&] {
    for (unsigned i = next++; i < tiles; i = next++)
      if (wanted(i))
        results[i] = buildTile(level, grid, static_cast<int>(i) % grid.across, static_cast<int>(i) / grid.across);
  };
  unsigned workers = threads > 0 ? static_cast<unsigned>(threads)
                                 : std::clamp(usableCores(), 1u, static_cast<unsigned>(kMostThreads));
  workers = std::min(workers, tiles);
  std::vector<std::thread> pool;
  for (unsigned w = 1; w < workers; ++w) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();

  auto freeAll = [&results] {
    for (TileResult& r : results) dtFree(r.data);
  };
  bool any = false;
  for (const TileResult& r : results) {
    if (r.failed) {
      freeAll();
      error = "could not build the navigation mesh of a tile";
      return nullptr;
    }
    any |= r.data != nullptr;
  }
  if (!any) {
    freeAll();
    error = "no walkable surface in the level";
    return nullptr;
  }

  dtNavMeshParams params{};
  rcVcopy(params.orig, cfg.bmin);
  params.tileWidth = grid.tileSize;
  params.tileHeight = grid.tileSize;
  params.maxTiles = static_cast<int>(nextPowerOfTwo(tiles));
  params.maxPolys = grid.maxPolys;
  dtNavMesh* mesh = dtAllocNavMesh();
  if (!mesh || dtStatusFailed(mesh->init(&params))) {
    dtFreeNavMesh(mesh);
    freeAll();
    error = "out of memory for the navigation mesh";
    return nullptr;
  }
  for (TileResult& r : results) {
    if (!r.data) continue;
    if (dtStatusFailed(mesh->addTile(r.data, r.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(r.data);
      r.data = nullptr;
      freeAll();
      dtFreeNavMesh(mesh);
      error = "could not load a tile of the navigation mesh";
      return nullptr;
    }
    r.data = nullptr;  // the mesh owns it now
  }
  return mesh;
}

}  // namespace offroad
