#pragma once
// Trees and rocks strewn over a level's land at the densities its file asks for, with the bushes and grass
// of the landscape its ground suggests (grass: meadow or, thick with trees, forest; sand: desert; dirt:
// highland), kept clear of the road, the water and the rim, each standing on the ground, and markers along
// the road's edges. Drawn instanced (see scenery::scatter) under the object "Scenery". The same seed always
// gives the same land.
namespace offroad {

class LevelCourse;
class Scene;
class Terrain;

namespace level_scatter {

/// Metres from the road's edge, and from a pond's shore, within which nothing is put.
inline constexpr float kClearance = 9;
/// At most this many trees and as many rocks, whatever the density and size.
inline constexpr int kMostOfEach = 1500;

/// Scatters the level's scenery over `terrain`; returns how many copies were placed.
int scatter(Scene& scene, const LevelCourse& course, const Terrain& terrain);

}  // namespace level_scatter
}  // namespace offroad
