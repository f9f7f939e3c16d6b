/*
 * Splits each terrain into square pieces and hands out, for a given eye and view, a mesh per
 * visible piece whose detail falls with distance. `collect` keeps one entry per living terrain,
 * has `cut` lay out its pieces when the terrain is new, changed or moved, then picks levels and
 * builds missing meshes on demand. Meshes stay cached by level and skirted edges, stamped with
 * `frame_`. `endFrame` advances that counter and drops the ones long unused, so it belongs once
 * after the frame's `collect` calls.
 */
#include "platform/render/TerrainMeshes.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/physics/Terrain.h"
#include "platform/render/Frustum.h"
#include "platform/scene/TerrainMesh.h"

namespace offroad {
namespace {

// Frames a mesh may go unused before `endFrame` drops it, about 5 seconds at 60 frames a second.
constexpr uint64_t kKeepFrames = 300;

// Turns the steps 1, 2, 4 and 8 into levels 0 to 3; `collect` gets the step back as `1 << level`.
int levelOf(int step) {
  int level = 0;
  while ((1 << level) < step && level < 3) ++level;
  return level;
}

}  // namespace

// Doubles the step while the next one still fits the allowed spacing. At 100 m with 1 m cells and
// detail 1, 7 m are allowed, so the step ends at 4, or at `kMaxStep` if that is smaller.
int TerrainMeshes::stepFor(float distance, float cellMetres, float detail) {
  // A vertex every fourteenth of the distance looks as smooth as one every cell up close (the light is smooth
  // between vertices, and far hills only need their outline). Triangles are what a software renderer pays
  // most for here: each costs its setup whatever its size.
  const float allowed = distance * 0.07f / std::max(detail, 0.05f);
  int step = 1;
  while (step < kMaxStep && cellMetres * step * 2 <= allowed) step *= 2;
  return step;
}

// Clearing the chunks also drops their cached meshes, which were built from the old heights;
// `collect` builds new ones as they come into view.
void TerrainMeshes::cut(Entry& e, const Terrain& t) {
  const TerrainData& d = t.data();
  e.version = t.version();
  e.corner = t.position();
  const int cells = d.heightmapResolution - 1;
  e.cellMetres = std::max(d.size.x, d.size.z) / static_cast<float>(std::max(cells, 1));
  e.chunks.clear();
  // Rounded up, so a narrower last piece still counts as a column.
  e.columns = (cells + kPieceCells - 1) / kPieceCells;
  const float dx = d.size.x / cells, dz = d.size.z / cells;
  for (int z0 = 0; z0 < cells; z0 += kPieceCells)
    for (int x0 = 0; x0 < cells; x0 += kPieceCells) {
      Chunk c;
      c.firstX = x0;
      c.firstZ = z0;
      // Heights are shares of `size.y`. The bounds start inside out, so the first sample sets
      // both.
      float lo = 1, hi = 0;
      for (int z = z0; z <= std::min(z0 + kPieceCells, cells); ++z)
        for (int x = x0; x <= std::min(x0 + kPieceCells, cells); ++x) {
          const float h = d.height(x, z);
          lo = std::min(lo, h);
          hi = std::max(hi, h);
        }
      // The box reaches down as far as the skirts do: 2 * 0.25 is the 0.5 that `collect` uses for
      // its own `skirt`. If the two drift apart, culling could drop a piece whose skirt still
      // shows.
      const float skirt = 2 * e.cellMetres * kMaxStep * 0.25f;
      c.min = e.corner + Vec3{x0 * dx, lo * d.size.y - skirt, z0 * dz};
      c.max = e.corner + Vec3{std::min(x0 + kPieceCells, cells) * dx, hi * d.size.y,
                              std::min(z0 + kPieceCells, cells) * dz};
      e.chunks.push_back(std::move(c));
    }
}

std::vector<TerrainMeshes::Piece> TerrainMeshes::collect(Scene& scene, unsigned cullingMask, const Vec3& eye,
                                                         const Frustum& frustum, float maxDistance, float detail) {
  // Dead entries go before the search by pointer below, since a new terrain could be given a dead
  // one's address.
  std::erase_if(terrains_, [](const Entry& e) { return e.alive.expired(); });
  std::vector<Piece> out;
  for (Terrain* t : scene.findObjectsOfType<Terrain>()) {
    if (!t->isActiveAndEnabled()) continue;
    if ((cullingMask & (1u << (t->gameObject().layer & 31))) == 0) continue;
    auto it = std::find_if(terrains_.begin(), terrains_.end(), [&](const Entry& e) { return e.terrain == t; });
    if (it == terrains_.end()) {
      terrains_.push_back({t->lifetimeToken(), t, 0, {}, 1, 1, {}});
      it = terrains_.end() - 1;
      cut(*it, *t);
    }
    // Pieces hold world positions, so a move needs a new cut just as changed heights do.
    if (it->version != t->version() || !(it->corner == t->position())) cut(*it, *t);
    const Mat4 model = Mat4::trs(it->corner, Quat::identity(), Vec3::one());
    const float skirt = it->cellMetres * kMaxStep * 0.5f;
    // Every piece's level first, seen or not: a piece's skirts depend on its neighbours'.
    std::vector<Chunk>& chunks = it->chunks;
    levels_.resize(chunks.size());
    distances_.resize(chunks.size());
    std::vector<float>& distances = distances_;
    for (size_t i = 0; i < chunks.size(); ++i) {
      const Chunk& c = chunks[i];
      // The box's nearest point to the eye; with the eye inside the box the distance is 0 and the
      // piece gets full detail.
      const Vec3 nearest{std::clamp(eye.x, c.min.x, c.max.x), std::clamp(eye.y, c.min.y, c.max.y),
                         std::clamp(eye.z, c.min.z, c.max.z)};
      distances[i] = (nearest - eye).length();
      levels_[i] = levelOf(stepFor(distances[i], it->cellMetres, detail));
    }
    const int columns = it->columns, rows = static_cast<int>(chunks.size()) / std::max(columns, 1);
    for (size_t i = 0; i < chunks.size(); ++i) {
      Chunk& c = chunks[i];
      const Vec3 centre = (c.min + c.max) * 0.5f;
      const float radius = ((c.max - c.min) * 0.5f).length();
      if (distances[i] > maxDistance || !frustum.seesSphere(centre, radius)) continue;
      const int level = levels_[i];
      const int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
      // A skirt where the neighbour takes other samples along the shared edge, or where there is none.
      auto differs = [&](int dc, int dr) {
        const int nc = column + dc, nr = row + dr;
        if (nc < 0 || nr < 0 || nc >= columns || nr >= rows) return true;
        return levels_[static_cast<size_t>(nr * columns + nc)] != level;
      };
      unsigned edges = 0;
      if (differs(0, -1)) edges |= TerrainMesh::kSouth;
      if (differs(1, 0)) edges |= TerrainMesh::kEast;
      if (differs(0, 1)) edges |= TerrainMesh::kNorth;
      if (differs(-1, 0)) edges |= TerrainMesh::kWest;
      // Level 2 without skirts is variant 32. Four levels spaced 16 apart fill the 64 bits of
      // `built`.
      const int variant = level * 16 + static_cast<int>(edges);
      if (!c.meshes[variant]) {
        c.meshes[variant] = std::make_shared<Mesh>(
            TerrainMesh::buildChunk(t->data(), c.firstX, c.firstZ, kPieceCells, 1 << level, skirt, edges));
        c.built |= uint64_t{1} << variant;
      }
      c.lastUsed[variant] = frame_;
      out.push_back({c.meshes[variant], model, centre, radius, distances[i]});
    }
  }
  return out;
}

// A mesh last used in frame 10 is kept up to frame 310 and dropped when the counter reaches 311.
// The inner loop visits only the set bits of `built`, as `left & (left - 1)` clears the lowest
// one: 34 gives variants 1 and 5.
void TerrainMeshes::endFrame() {
  ++frame_;
  for (Entry& e : terrains_)
    for (Chunk& c : e.chunks)
      for (uint64_t left = c.built; left; left &= left - 1) {
        const int variant = std::countr_zero(left);
        if (frame_ - c.lastUsed[variant] <= kKeepFrames) continue;
        c.meshes[variant].reset();
        c.built &= ~(uint64_t{1} << variant);
      }
}

}  // namespace offroad
