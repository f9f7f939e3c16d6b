#pragma once
// The ground of a level: a height field grown from the terrain's seed and shape (hills, ridges, valleys and
// a rim that closes the world), the road carved into it with banks that blend into the land, hollows under
// water and bridges, and the texture layers (asphalt 0, sand 1, grass 2, dirt 3) that the wheels read.
//
// World frame: the world's centre is the origin; the terrain's corner lies at (-size.x / 2, floor, -size.y / 2).
#include <span>
#include <string>

#include "platform/math/Vector.h"
#include "platform/physics/Terrain.h"

namespace offroad {

class CourseSpline;
class RoadProfile;
struct LevelDescription;
struct LevelItem;
struct TerrainShape;

/// Texture layers of level terrains, in the order the wheels and the terrain's colours read them.
enum TerrainLayer { kLayerAsphalt = 0, kLayerSand = 1, kLayerGrass = 2, kLayerDirt = 3, kLayerCount = 4 };

struct LevelGround {
  TerrainData data;
  /// World position of the terrain's corner (its y is the lowest ground).
  Vec3 corner;
};

class LevelTerrain {
 public:
  /// Natural ground height (metres) at world (x, z), before the road is carved.
  static float naturalHeight(const TerrainShape& shape, float x, float z);
  /// out[i] = naturalHeight(shape, xs[i], z) for every i, bit for bit, at a fraction of the cost (a row of a
  /// height field at once); `out` is at least as long as `xs`.
  static void naturalHeightRow(const TerrainShape& shape, std::span<const float> xs, float z, std::span<float> out);
  /// The whole ground with the road and the items' hollows carved in: ponds under water and, with
  /// `withBridges`, ravines under the bridges (without, the road bed runs on where a bridge would stand).
  static LevelGround build(const LevelDescription& level, const CourseSpline& course, const RoadProfile& road,
                           bool withBridges = true);
  /// Height of a water item's surface: a little under both the road and the land around the pond.
  static float waterLevel(const LevelDescription& level, const CourseSpline& course, const RoadProfile& road,
                          const LevelItem& water);
  /// The texture layer of the open ground named `ground` ("grass", "dirt", "sand"); grass when unknown.
  static TerrainLayer groundLayer(const std::string& ground);
};

}  // namespace offroad
