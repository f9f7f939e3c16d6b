/*
 * Lays out a level's ground from a road's centre line, given as a list of points. The road pieces,
 * brake zones and trees all come from that same list, so they line up only if each call gets the
 * same points. Positions along the line are found by walking its segments with length and along,
 * which count slopes at their full 3D length, and headings come from headingFrom. The field, the
 * trench and single trees stand apart from the line and are placed directly.
 */
#include "content/LevelGround.h"

#include <cmath>
#include <memory>

#include "content/prefabs/PrefabParts.h"
#include "level/vehicle/BrakeZone.h"
#include "platform/core/Scene.h"
#include "platform/math/MathUtil.h"
#include "platform/math/Matrix4.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/MeshShapes.h"

namespace offroad::level_ground {

namespace {
constexpr Color kGrass{0.34f, 0.55f, 0.24f, 1};
constexpr Color kAsphalt{0.3f, 0.3f, 0.32f, 1};
constexpr Color kLine{0.92f, 0.9f, 0.8f, 1};
constexpr Color kBark{0.4f, 0.28f, 0.18f, 1};
constexpr Color kEarth{0.42f, 0.33f, 0.24f, 1};
constexpr float kRoadThickness = 0.3f;
// The road's surface lies this far above the line's points, so it doesn't flicker against a field
// whose top is at the same height.
constexpr float kRoadRise = 0.02f;

/// Distance on the ground (x, z) from a point to the nearest segment of the line.
float distanceToLine(const std::vector<Vec3>& points, const Vec3& p) {
  // Stays this large when the line has fewer than two points, so a caller sees "far from any
  // road".
  float best = 1e30f;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vec3 a{points[i].x, 0, points[i].z}, b{points[i + 1].x, 0, points[i + 1].z}, q{p.x, 0, p.z};
    const Vec3 ab = b - a;
    // Two equal points would divide by zero; t = 0 then measures to the point itself.
    const float t = clamp01(ab.sqrLength() > 0 ? ((q - a).x * ab.x + (q - a).z * ab.z) / ab.sqrLength() : 0.f);
    best = std::min(best, (q - (a + ab * t)).length());
  }
  return best;
}
}  // namespace

GameObject& field(Scene& s, const std::string& name, float sizeX, float sizeZ, const Vec3& centre, float top) {
  GameObject& o = s.createObject(name);
  // The solid box is 1 thick, so its centre goes 0.5 below `top`; the visible plane is raised by
  // the same 0.5 to lie on the box's upper face.
  o.transform().setPosition({centre.x, top - 0.5f, centre.z});
  prefabs::solidBox(o, {sizeX, 1, sizeZ}, {});
  GameObject& look = prefabs::meshObject(
      s, &o, name + "Look",
      std::make_shared<Mesh>(MeshShapes::plane(sizeX, sizeZ, std::max(1, static_cast<int>(sizeX / 20)),
                                               std::max(1, static_cast<int>(sizeZ / 20)), kGrass)),
      {0, 0.5f, 0});
  (void)look;
  return o;
}

std::vector<GameObject*> road(Scene& s, const std::vector<Vec3>& points, float width) {
  std::vector<GameObject*> out;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vec3 a = points[i], b = points[i + 1];
    const Vec3 d = b - a;
    const float flat = std::hypot(d.x, d.z);
    const float segment = d.length();
    // A repeated point has no direction, and dividing by its length below would fail. The piece is
    // left out, so the returned list can be shorter than the number of segments and the names skip
    // a number.
    if (segment < 1e-3f) continue;
    // Climbing needs a negative pitch: a rise of 3 over 4 on the flat gives about -36.9 degrees.
    const float pitch = -std::atan2(d.y, flat) * kRadToDeg;
    const Quat rotation = Quat::euler(pitch, headingFrom(a, b), 0);
    // Segments reach half the width past their inner joints, so they overlap at a bend; the road's two ends
    // stop at the first and last point.
    const float before = i > 0 ? width / 2 : 0;
    const float after = i + 2 < points.size() ? width / 2 : 0;
    const float length = segment + before + after;
    GameObject& o = s.createObject("road" + std::to_string(i + 1));
    o.tag = "track";
    const Vec3 up = rotation * Vec3::up();
    // The centre moves by half the difference of the two extensions, so an end that isn't extended
    // stays on its point. With width 8, a first piece grows by 4 at its far end and its centre
    // moves 2 forward.
    const Vec3 middle = (a + b) * 0.5f + (d / segment) * ((after - before) / 2);
    // The offset follows the piece's own up direction, so the surface keeps its 0.02 rise on
    // slopes too.
    o.transform().setPositionAndRotation(middle + up * (kRoadRise - kRoadThickness / 2), rotation);
    prefabs::solidBox(o, {width, kRoadThickness, length}, {});
    Mesh look("road");
    look.append(MeshShapes::box({width, kRoadThickness, length}, kAsphalt));
    // A dashed centre line.
    for (float z = -length / 2 + 2; z < length / 2 - 2; z += 8)
      look.append(MeshShapes::box({0.18f, 0.01f, 3}, kLine),
                  Mat4::trs({0, kRoadThickness / 2 + 0.005f, z + 1.5f}, Quat::identity(), Vec3::one()));
    // The look is a child of the solid box and takes its position and tilt from it.
    prefabs::meshObject(s, &o, "roadLook" + std::to_string(i + 1), std::make_shared<Mesh>(std::move(look)));
    out.push_back(&o);
  }
  // A round patch at every bend fills the wedge the two straight pieces leave on the outside.
  for (size_t i = 1; i + 1 < points.size(); ++i) {
    const float turn = std::fabs(deltaAngle(headingFrom(points[i - 1], points[i]), headingFrom(points[i], points[i + 1])));
    if (turn < 1) continue;
    GameObject& patch = prefabs::meshObject(
        s, nullptr, "roadBend" + std::to_string(i),
        std::make_shared<Mesh>(MeshShapes::cylinder(width / 2, kRoadThickness, 24, kAsphalt)));
    patch.tag = "track";
    // The extra 0.002 keeps the patch's top just under the straight pieces, so the overlapping
    // faces don't flicker. The patch gets no solid box here and isn't in the returned list.
    patch.transform().setPosition(points[i] + Vec3{0, kRoadRise - kRoadThickness / 2 - 0.002f, 0});
  }
  return out;
}

// Degrees from +z towards +x: straight along +z is 0, along +x is 90. Height is ignored.
float headingFrom(const Vec3& a, const Vec3& b) {
  return std::atan2(b.x - a.x, b.z - a.z) * kRadToDeg;
}

float length(const std::vector<Vec3>& points) {
  float total = 0;
  for (size_t i = 0; i + 1 < points.size(); ++i) total += (points[i + 1] - points[i]).length();
  return total;
}

std::vector<Vec3> samples(const std::vector<Vec3>& points, float from, float spacing) {
  std::vector<Vec3> out;
  const float total = length(points);
  // A total of 25 with from 0 and spacing 10 gives points at 0, 10 and 20. A spacing of zero or
  // less gives an empty list instead of an endless loop.
  for (float d = from; d <= total && spacing > 0; d += spacing) out.push_back(along(points, d).position);
  return out;
}

Place along(const std::vector<Vec3>& points, float distance, float side) {
  if (points.empty()) return {};
  if (points.size() == 1) return {points.front(), 0};
  size_t i = 0;
  float left = std::max(0.f, distance);
  // Stops at the last segment at the latest, so i + 1 stays a valid index. With segments of 10 and
  // 20, a distance of 25 ends in the second with 15 left, three quarters of the way along.
  while (i + 2 < points.size() && left > (points[i + 1] - points[i]).length()) {
    left -= (points[i + 1] - points[i]).length();
    ++i;
  }
  const Vec3 a = points[i], b = points[i + 1];
  const float segment = std::max(1e-6f, (b - a).length());
  // Distances past the end are held at the last point, as negative ones are at the first; treeLine
  // and bendBrakeZones rely on this near the ends.
  const Place on{a + (b - a) * std::min(1.f, left / segment), headingFrom(a, b)};
  return {on.toWorld({side, 0, 0}), on.heading};
}

void trench(Scene& s, const Place& middle, float length, float width, float depth) {
  GameObject& root = s.createObject("trench");
  root.transform().setPositionAndRotation(middle.position, middle.rotation());
  // The floor, and a wall of earth below each edge of the ground on either side.
  GameObject& floor = s.createObject("trenchFloor", &root);
  // Puts the floor's upper face exactly `depth` below the middle's height. The floor is 2 longer
  // than the gap so that it also runs under both walls, each 1 thick.
  floor.transform().setLocalPosition({0, -depth - 0.5f, 0});
  prefabs::solidBox(floor, {width, 1, length + 2}, {});
  prefabs::meshObject(s, &floor, "trenchFloorLook", std::make_shared<Mesh>(MeshShapes::box({width, 1, length + 2}, kEarth)));
  for (float side : {-1.f, 1.f}) {
    GameObject& wall = s.createObject("trenchWall", &root);
    wall.transform().setLocalPosition({0, -depth / 2, side * (length / 2 + 0.5f)});
    prefabs::solidBox(wall, {width, depth, 1}, {});
    prefabs::meshObject(s, &wall, "trenchWallLook", std::make_shared<Mesh>(MeshShapes::box({width, depth, 1}, kEarth)));
  }
}

void bendBrakeZones(Scene& s, const std::vector<Vec3>& points, float width) {
  float distance = 0;
  for (size_t i = 1; i + 1 < points.size(); ++i) {
    // Must be added before the skip below, or later bends would be placed too near the start.
    distance += (points[i] - points[i - 1]).length();
    const float turn = std::fabs(deltaAngle(headingFrom(points[i - 1], points[i]), headingFrom(points[i], points[i + 1])));
    if (turn <= 10) continue;
    // From 70 m before the bend to 15 m after it.
    const Place middle = along(points, distance - 27.5f);
    GameObject& zone = s.createObject("brakeZone" + std::to_string(i));
    zone.transform().setPositionAndRotation(middle.position, middle.rotation());
    prefabs::triggerBox(zone, {width + 30, 6, 85}, {0, 3, 0});
    // Sharper bends ask for lower speeds: a 40 degree turn gives 52, and from about 46 degrees on
    // it stays at 45.
    zone.addComponent<BrakeZone>().targetSpeed = clampf(100 - turn * 1.2f, 45, 90);
  }
}

GameObject& tree(Scene& s, const Vec3& at, float height, unsigned seed) {
  const float trunk = height * 0.35f;
  // Seven shades from 0.85 to 1, so neighbouring trees differ a little; seed 3 gives 0.925.
  const float shade = 0.85f + 0.15f * static_cast<float>(seed % 7) / 6.f;
  const Color leaves{0.18f * shade, 0.42f * shade, 0.16f * shade, 1};
  Mesh m("tree");
  m.append(MeshShapes::cylinder(0.18f, trunk, 6, kBark), Mat4::trs({0, trunk / 2, 0}, Quat::identity(), Vec3::one()));
  // Two stacked cones' worth of crown, drawn as squashed low-poly spheres.
  m.append(MeshShapes::sphere(height * 0.28f, 7, 4, leaves),
           Mat4::trs({0, trunk + height * 0.22f, 0}, Quat::euler(0, static_cast<float>(seed * 37 % 360), 0), {1, 1.3f, 1}));
  m.append(MeshShapes::sphere(height * 0.19f, 7, 4, leaves),
           Mat4::trs({0, trunk + height * 0.52f, 0}, Quat::identity(), {1, 1.3f, 1}));
  GameObject& o = prefabs::meshObject(s, nullptr, "tree", std::make_shared<Mesh>(std::move(m)));
  o.transform().setPosition(at);
  // Only the trunk is solid; the crown can be driven through.
  prefabs::solidBox(o, {0.4f, trunk, 0.4f}, {0, trunk / 2, 0});
  return o;
}

void treeLine(Scene& s, const std::vector<Vec3>& points, float clearance, float spacing, unsigned seed) {
  const float total = length(points);
  unsigned n = seed;
  // `spacing` must be above zero, or d never grows.
  for (float d = spacing / 2; d < total; d += spacing) {
    for (float side : {-1.f, 1.f}) {
      // Stepped before the skip below, so a tree left out doesn't change the numbers of those
      // after it, and the same seed gives the same trees. The high bits are used because the low
      // ones of such a generator repeat quickly.
      n = n * 1103515245u + 12345u;
      const float jitter = static_cast<float>((n >> 16) % 100) / 100.f;
      // One jitter drives place and size together: at 0.5, with spacing 10 and clearance 8, the
      // tree stands 2 further on, 14 to the side and 7 high.
      const Place p = along(points, d + jitter * spacing * 0.4f, side * (clearance + jitter * 12));
      // Inside a bend a tree could stand on another stretch of the road.
      if (distanceToLine(points, p.position) < clearance) continue;
      tree(s, p.position, 5 + jitter * 4, n >> 8);
    }
  }
}

}  // namespace offroad::level_ground
