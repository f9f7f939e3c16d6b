#pragma once
// Simple ground for a course: a flat field, a road along a line of points (its colliders tagged "track", the
// surface the tyre dust and falling stones react to) and trees beside it. The proving ground and the shared
// course use them; the level builder of each level brings its own terrain.
#include <string>
#include <vector>

#include "content/prefabs/PrefabPlace.h"

namespace offroad::level_ground {

/// A flat field whose top is the plane y = `top`, `size` metres wide (x) and deep (z) around `centre`.
GameObject& field(Scene& scene, const std::string& name, float sizeX, float sizeZ, const Vec3& centre, float top = 0);
/// The road: one box a segment, tagged "track", its top 2 cm above the points; segments overlap at the joints.
std::vector<GameObject*> road(Scene& scene, const std::vector<Vec3>& points, float width);
/// Degrees about the up axis from a towards b (0 along +z, 90 along +x).
float headingFrom(const Vec3& a, const Vec3& b);
/// The place `distance` metres along the line of points, `side` metres to its right, facing along the line.
Place along(const std::vector<Vec3>& points, float distance, float side = 0);
/// Points every `spacing` metres along the line from `from` to its end (an AI driver's course on the road).
std::vector<Vec3> samples(const std::vector<Vec3>& points, float from, float spacing);
/// Length of the line, metres.
float length(const std::vector<Vec3>& points);
/// A trench across the ground below a bridge: a floor `depth` metres down and earth walls at both ends, for a
/// gap `length` long (along the place's heading) and `width` wide between two fields.
void trench(Scene& scene, const Place& middle, float length, float width, float depth);
/// Brake zones for AI drivers before each bend of the line that turns more than 10 degrees: the sharper the
/// bend, the slower (speed figure 45 .. 90).
void bendBrakeZones(Scene& scene, const std::vector<Vec3>& points, float width);
/// A tree standing on the ground at `at` (a trunk that stops vehicles and a crown).
GameObject& tree(Scene& scene, const Vec3& at, float height, unsigned seed);
/// Trees along both sides of the line, `spacing` apart, kept `clearance` metres off its centre.
void treeLine(Scene& scene, const std::vector<Vec3>& points, float clearance, float spacing, unsigned seed);

}  // namespace offroad::level_ground
