#pragma once
// Spreads scenery over a level's land by rules: how dense, how near to and far from the road, on how steep
// a slope, from which seed. Copies are drawn instanced (see MeshInstances) with levels of detail, so a
// landscape of thousands of trees draws fast; trees and boulders near the road get colliders so vehicles
// stop against them. The same area, rules and seed always give the same landscape.
//
//   scenery::ScatterArea area;
//   area.min = {0, 0, 0}; area.max = {800, 0, 3000};
//   area.road = courseCentreLine; area.roadHalfWidth = 5;
//   area.groundHeight = [&](float x, float z) { return terrain.sampleHeight({x, 0, z}); };
//   area.seed = level.seed;
//   scenery::scatter(scene, area, scenery::landscape("meadow")->rules);
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/math/Vector.h"

namespace offroad {

class GameObject;
class Scene;

namespace scenery {

/// The layer scenery's drawn copies are on: the minimap's camera leaves it out (trees seen from above are only
/// noise on a map, and every copy it draws costs).
constexpr int kSceneryLayer = 10;

enum class Kind { PineTree, BroadleafTree, AutumnTree, BirchTree, PalmTree, Cactus, Bush, DryBush, Rock, Boulder,
                  Grass, Flowers };

/// The kind's name as level files write it ("pineTree", "boulder"...), and back; false for an unknown name.
const char* kindName(Kind kind);
bool kindFromName(const std::string& name, Kind& kind);

struct ScatterRule {
  Kind kind = Kind::PineTree;
  /// Copies per hectare (100 m x 100 m) where the rule allows them, 0..2000.
  float density = 20;
  /// Metres from the road's centre line: no nearer than `minRoadDistance` (never less than the road's half
  /// width and a margin), no farther than `maxRoadDistance` (0: anywhere).
  float minRoadDistance = 10, maxRoadDistance = 0;
  /// Size of a copy against the model's own, picked evenly between these.
  float minScale = 0.8f, maxScale = 1.25f;
  /// Steepest ground it stands on, degrees.
  float maxSlope = 32;
  /// Copies this near the road (metres) are solid: vehicles stop against them. Only trees, cacti and
  /// boulders can be; 0 makes none solid.
  float solidWithin = 80;
  /// Empty when usable; otherwise what is wrong, naming the field.
  std::string validate() const;
};

struct ScatterArea {
  /// The rectangle (x, z) to cover, world metres.
  Vec3 min, max;
  /// The road's centre line (world points in order); empty for none.
  std::vector<Vec3> road;
  float roadHalfWidth = 5;
  /// Height of the ground at (x, z); flat at 0 when not given.
  std::function<float(float x, float z)> groundHeight;
  /// Places to keep clear (water, buildings): a copy at a point for which this is true is dropped.
  std::function<bool(const Vec3& point)> keepClear;
  uint32_t seed = 1;
};

struct ScatterResult {
  /// The object holding every copy (named "scenery"), or nullptr when a rule was refused.
  GameObject* holder = nullptr;
  /// Copies placed, and how many of them are solid.
  int copies = 0, solid = 0;
  /// Empty on success; otherwise the first refused rule and why ("rule 2: field 'density': ...").
  std::string error;
};

/// Places the copies every rule allows. Nothing is added when a rule is refused.
ScatterResult scatter(Scene& scene, const ScatterArea& area, const std::vector<ScatterRule>& rules);

/// White edge markers with red reflectors along both sides of the road, `spacing` metres apart, standing
/// `offset` metres outside its edges. Returns how many were placed.
int edgeMarkers(Scene& scene, const ScatterArea& area, float spacing = 25, float offset = 1.2f);
/// A post-and-rail fence along one side of the road (`side` -1 left, 1 right), `distance` metres from its
/// centre line, posts `spacing` apart. Fences are not solid. Returns the number of posts.
int fence(Scene& scene, const ScatterArea& area, int side, float distance, float spacing = 3);

}  // namespace scenery
}  // namespace offroad
