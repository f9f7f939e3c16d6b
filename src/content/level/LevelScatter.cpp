/*
 * Fits a landscape's scatter rules to one level and runs them over its land. The rules' tree and
 * rock densities and their distances from the road are adjusted first; then the land's bounds,
 * road line, ground height, ponds and seed are gathered in one ScatterArea. That area goes to
 * scenery::scatter for the copies and afterwards to scenery::edgeMarkers. Land without size, or a
 * mix in which no rule keeps a density above zero, returns 0 early and gets no markers either.
 */
#include "content/level/LevelScatter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/level/LevelCourse.h"
#include "content/scenery/Landscapes.h"
#include "content/scenery/SceneryScatter.h"
#include "platform/physics/Terrain.h"

namespace offroad::level_scatter {

namespace {

bool isTree(scenery::Kind k) {
  using K = scenery::Kind;
  return k == K::PineTree || k == K::BroadleafTree || k == K::AutumnTree || k == K::BirchTree || k == K::PalmTree ||
         k == K::Cactus;
}
bool isRock(scenery::Kind k) { return k == scenery::Kind::Rock || k == scenery::Kind::Boulder; }

}  // namespace

int scatter(Scene& s, const LevelCourse& c, const Terrain& terrain) {
  const LevelDescription& level = *c.level;
  const TerrainShape& t = level.terrain;
  const float hectares = t.size.x * t.size.y / 10000;
  if (hectares <= 0) return 0;

  // The landscape's mix of kinds, its trees and its rocks scaled to the level's own densities (within the
  // most of each), its bushes and grass as they are.
  // The reader has checked the name; a description made in code without one goes by its ground.
  const scenery::Landscape* named = scenery::landscape(level.look.landscape);
  const scenery::Landscape& land =
      named ? *named : *scenery::landscape(scenery::landscapeForGround(t.ground, t.trees));
  float landTrees = 0, landRocks = 0;
  for (const scenery::ScatterRule& r : land.rules) {
    if (isTree(r.kind)) landTrees += r.density;
    if (isRock(r.kind)) landRocks += r.density;
  }
  // The cap is turned into a density as well: 400 x 500 m is 20 hectares, so at most 1500 / 20 =
  // 75 trees per hectare.
  const float treeDensity = std::min(t.trees, kMostOfEach / hectares), rockDensity = std::min(t.rocks, kMostOfEach / hectares);
  const float roadClear = level.course.width / 2 + kClearance;
  std::vector<scenery::ScatterRule> rules;
  for (scenery::ScatterRule r : land.rules) {
    // Kinds keep their shares of the total: trees at 30 and 10 in a level asking for 20 become 15
    // and 5.
    if (isTree(r.kind)) r.density = landTrees > 0 ? r.density * treeDensity / landTrees : 0;
    if (isRock(r.kind)) r.density = landRocks > 0 ? r.density * rockDensity / landRocks : 0;
    r.minRoadDistance = std::max(r.minRoadDistance, roadClear);
    // A band ending inside the cleared strip would be empty, so its far end moves 20 m beyond the
    // strip.
    if (r.maxRoadDistance > 0 && r.maxRoadDistance <= r.minRoadDistance) r.maxRoadDistance = r.minRoadDistance + 20;
    if (r.density > 0) rules.push_back(r);
  }
  if (rules.empty()) return 0;

  scenery::ScatterArea area;
  // Inside the rim, where the land is still level enough to stand on.
  const float spanX = t.size.x / 2 - t.edgeWidth, spanZ = t.size.y / 2 - t.edgeWidth;
  area.min = {-spanX, 0, -spanZ};
  area.max = {spanX, 0, spanZ};
  for (float d = 0; d <= c.course.length(); d += 4) {
    const Vec2 p = c.course.point(d);
    area.road.push_back({p.x, 0, p.y});
  }
  area.roadHalfWidth = level.course.width / 2;
  area.groundHeight = [&terrain](float x, float z) { return terrain.sampleHeight({x, 0, z}); };
  std::vector<std::pair<Vec2, float>> ponds;
  for (const LevelItem& item : level.items)
    if (item.type == "water") ponds.push_back({c.course.place(item.at, item.offset), item.settings["radius"].get<float>()});
  // This callback refers to the local `ponds`, so `area` must not outlive the function.
  area.keepClear = [&ponds](const Vec3& p) {
    for (const auto& [centre, radius] : ponds)
      if (std::hypot(centre.x - p.x, centre.y - p.z) < radius + kClearance) return true;
    return false;
  };
  // Unsigned arithmetic wraps, so large seeds stay well defined.
  area.seed = static_cast<uint32_t>(t.seed) * 2654435761u + 17u;
  const scenery::ScatterResult r = scenery::scatter(s, area, rules);
  if (r.holder) r.holder->name = "Scenery";
  scenery::edgeMarkers(s, area, 30, 1.5f);
  return r.copies;
}

}  // namespace offroad::level_scatter
