#include "content/level/LevelScatter.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "content/LevelGround.h"
#include "content/level/LevelCourse.h"
#include "content/prefabs/ItemModels.h"
#include "content/prefabs/PrefabParts.h"
#include "platform/core/Scene.h"
#include "platform/physics/Terrain.h"

namespace offroad::level_scatter {

namespace {

constexpr float kCell = 40;  // metres: the grid the course's points are sorted into

// Which course points lie near a spot, by a grid of the course's points 4 m apart.
class CourseGrid {
 public:
  explicit CourseGrid(const CourseSpline& course) {
    for (float d = 0; d <= course.length(); d += 4) {
      const Vec2 p = course.point(d);
      cells_[key(p.x, p.y)].push_back(p);
    }
  }
  /// Distance from (x, z) to the nearest course point, or more than `reach` when none is that near.
  float distance(float x, float z, float reach) const {
    float best = reach + 1;
    const int cx = static_cast<int>(std::floor(x / kCell)), cz = static_cast<int>(std::floor(z / kCell));
    for (int dz = -1; dz <= 1; ++dz)
      for (int dx = -1; dx <= 1; ++dx) {
        const auto it = cells_.find(pack(cx + dx, cz + dz));
        if (it == cells_.end()) continue;
        for (const Vec2& p : it->second) best = std::min(best, std::hypot(p.x - x, p.y - z));
      }
    return best;
  }

 private:
  static int64_t pack(int cx, int cz) { return (static_cast<int64_t>(cx) << 32) ^ static_cast<uint32_t>(cz); }
  static int64_t key(float x, float z) {
    return pack(static_cast<int>(std::floor(x / kCell)), static_cast<int>(std::floor(z / kCell)));
  }
  std::unordered_map<int64_t, std::vector<Vec2>> cells_;
};

// A small deterministic generator, so a level looks the same on every machine.
struct Dice {
  uint32_t state;
  float next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
};

}  // namespace

int scatter(Scene& s, const LevelCourse& c, const Terrain& terrain) {
  const LevelDescription& level = *c.level;
  const TerrainShape& t = level.terrain;
  const float hectares = t.size.x * t.size.y / 10000;
  const int trees = std::min(kMostOfEach, static_cast<int>(std::lround(t.trees * hectares)));
  const int rocks = std::min(kMostOfEach, static_cast<int>(std::lround(t.rocks * hectares)));
  if (trees + rocks == 0) return 0;

  const CourseGrid grid(c.course);
  const float roadClear = level.course.width / 2 + kClearance;
  std::vector<std::pair<Vec2, float>> ponds;
  for (const LevelItem& item : level.items)
    if (item.type == "water") ponds.push_back({c.course.place(item.at, item.offset), item.settings["radius"].get<float>()});
  // Inside the rim, where the land is still level enough to stand on.
  const float spanX = t.size.x / 2 - t.edgeWidth, spanZ = t.size.y / 2 - t.edgeWidth;
  Dice dice{static_cast<uint32_t>(t.seed) * 2654435761u + 17u};
  GameObject& parent = s.createObject("Scenery");
  int placed = 0;
  for (int i = 0, tries = 0; i < trees + rocks && tries < 20 * (trees + rocks); ++tries) {
    const float x = (dice.next() * 2 - 1) * spanX, z = (dice.next() * 2 - 1) * spanZ;
    if (grid.distance(x, z, roadClear) <= roadClear) continue;
    bool wet = false;
    for (const auto& [centre, radius] : ponds)
      wet = wet || std::hypot(centre.x - x, centre.y - z) < radius + kClearance;
    if (wet) continue;
    const Vec3 ground{x, terrain.sampleHeight({x, 0, z}), z};
    const uint32_t seed = static_cast<uint32_t>(dice.next() * 100000);
    if (i < trees) {
      GameObject& tree = level_ground::tree(s, ground, 5 + dice.next() * 6, seed);
      tree.transform().setParent(&parent.transform(), true);
    } else {
      const float radius = 0.6f + dice.next() * 1.6f;
      GameObject& rock =
          prefabs::meshObject(s, &parent, "rock", std::make_shared<Mesh>(item_models::boulder(radius, seed)));
      rock.transform().setPosition(ground + Vec3{0, radius * 0.35f, 0});
      prefabs::solidBox(rock, {radius * 1.4f, radius * 1.2f, radius * 1.4f}, {0, 0, 0});
    }
    ++i;
    ++placed;
  }
  return placed;
}

}  // namespace offroad::level_scatter
