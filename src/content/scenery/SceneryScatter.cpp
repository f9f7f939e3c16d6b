/*
 * Spreads copies of plants and stones over a rectangle of land by a list of rules, and lines a
 * road with marker posts or a fence. scatter() checks the rules, builds a few model variants for
 * each, then walks a grid and tries one spot per square against the road, the slope and the
 * caller's keepClear. What passes becomes a mesh instance, with a box collider as well if it is
 * solid and near the road. edgeMarkers() and fence() instead step along the road through
 * alongRoad(). Random values are hashes from mix(), never a running generator, so the same input
 * gives the same land.
 */
#include "content/scenery/SceneryScatter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "content/scenery/SceneryModels.h"
#include "platform/core/Scene.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/MeshInstances.h"

namespace offroad::scenery {
namespace {

/// Shapes per kind: copies pick one, so neighbours differ even before they are turned and sized.
constexpr int kVariants = 4;
/// Most copies one rule places (a guard against a rule that would cover a county in grass).
constexpr int kMostCopiesPerRule = 60000;

struct KindInfo {
  Kind kind;
  const char* name;
  /// Can stop a vehicle; sunk this far into the ground (times its scale); leans up to this many degrees.
  bool canBeSolid;
  float sink, lean;
  bool castsShadows;
};

// Lookups compare `kind`, so the order of rows is free except for the first, which info() falls
// back on. A new kind needs a row here and a case in modelOf(); its name is also what
// kindFromName() accepts.
const KindInfo kKinds[] = {
    {Kind::PineTree, "pineTree", true, 0.1f, 2, true},     {Kind::BroadleafTree, "broadleafTree", true, 0.1f, 3, true},
    {Kind::AutumnTree, "autumnTree", true, 0.1f, 3, true}, {Kind::BirchTree, "birchTree", true, 0.1f, 4, true},
    {Kind::PalmTree, "palmTree", true, 0.1f, 5, true},     {Kind::Cactus, "cactus", true, 0.05f, 3, true},
    {Kind::Bush, "bush", false, 0.15f, 6, true},           {Kind::DryBush, "dryBush", false, 0.05f, 8, true},
    {Kind::Rock, "rock", false, 0.08f, 20, true},          {Kind::Boulder, "boulder", true, 0.3f, 15, true},
    {Kind::Grass, "grass", false, 0.02f, 10, false},       {Kind::Flowers, "flowers", false, 0.02f, 10, false},
};

// Returns a reference into the static table, so it stays valid for the whole run.
const KindInfo& info(Kind k) {
  for (const KindInfo& i : kKinds)
    if (i.kind == k) return i;
  return kKinds[0];
}

// Some kinds share a model function and differ only in its flag: autumn trees are broadleaf trees,
// flowers are grass tufts.
Lods modelOf(Kind k, uint32_t seed) {
  switch (k) {
    case Kind::PineTree: return pineTree(seed);
    case Kind::BroadleafTree: return broadleafTree(seed);
    case Kind::AutumnTree: return broadleafTree(seed, true);
    case Kind::BirchTree: return birchTree(seed);
    case Kind::PalmTree: return palmTree(seed);
    case Kind::Cactus: return cactus(seed);
    case Kind::Bush: return bush(seed);
    case Kind::DryBush: return dryBush(seed);
    case Kind::Rock: return rock(seed);
    case Kind::Boulder: return boulder(seed);
    case Kind::Grass: return grassTuft(seed);
    case Kind::Flowers: return grassTuft(seed, true);
  }
  // Reached only by a value outside the enumerators above; the pine matches the fallback row of
  // info().
  return pineTree(seed);
}

// Hashes four numbers into one. scatter() takes a square's hash and mixes it again with different
// constants for each property, so position, size, turn and shade do not follow one another.
uint32_t mix(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  uint32_t h = a * 0x8da6b343u ^ b * 0xd8163841u ^ c * 0xcb1ab31fu ^ d * 0x165667b1u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}
// Keeps 24 bits, as many as a float holds exactly. Both 0 and 1 can occur.
float unit(uint32_t h) { return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff); }

/// Distance on the ground (x, z) to the road's centre line, answered from a grid of its segments (a flat
/// array over the cells the road touches: the scatter asks for every candidate spot, so each look-up must
/// be cheap).
class RoadIndex {
 public:
  static constexpr float kCell = 40;
  // Only a reference to the road is kept, so the vector must outlive the index and stay unchanged.
  // With fewer than two points no grid is built and distance() just answers with its limit.
  explicit RoadIndex(const std::vector<Vec3>& road) : road_(road) {
    if (road.size() < 2) return;
    x0_ = z0_ = std::numeric_limits<int>::max();
    int x1 = std::numeric_limits<int>::min(), z1 = x1;
    for (const Vec3& p : road) {
      x0_ = std::min(x0_, cell(p.x));
      x1 = std::max(x1, cell(p.x));
      z0_ = std::min(z0_, cell(p.z));
      z1 = std::max(z1, cell(p.z));
    }
    // Both end cells count, hence the + 1.
    across_ = x1 - x0_ + 1;
    along_ = z1 - z0_ + 1;
    cells_.resize(static_cast<size_t>(across_) * static_cast<size_t>(along_));
    for (size_t i = 0; i + 1 < road.size(); ++i) {
      const Vec3 &a = road[i], &b = road[i + 1];
      const int ax = cell(std::min(a.x, b.x)), bx = cell(std::max(a.x, b.x));
      const int az = cell(std::min(a.z, b.z)), bz = cell(std::max(a.z, b.z));
      // A segment is listed in every cell of its bounding box, not only those it crosses. One from
      // (10, 10) to (90, 50) covers cells 0 to 2 by 0 to 1, so six lists hold it. That costs some
      // repeated tests but cannot miss a cell.
      for (int x = ax; x <= bx; ++x)
        for (int z = az; z <= bz; ++z) cells_[index(x, z)].push_back(static_cast<int>(i));
    }
  }
  bool empty() const { return road_.size() < 2; }
  /// The distance, or `limit` when the road is farther than that.
  float distance(float x, float z, float limit) const {
    if (empty()) return limit;
    // Distances are compared as squares, and starting at the limit means that farther segments
    // never count.
    float best = limit * limit;
    // Rounded up so that the whole limit is covered: 45 m over 40 m cells looks two cells each
    // way.
    const int reach = static_cast<int>(std::ceil(limit / kCell));
    const int cx = cell(x), cz = cell(z);
    // Clamped to the grid. For a point too far outside it the range comes out empty, the loops do
    // not run and the limit is returned.
    const int gx0 = std::max(cx - reach, x0_), gx1 = std::min(cx + reach, x0_ + across_ - 1);
    const int gz0 = std::max(cz - reach, z0_), gz1 = std::min(cz + reach, z0_ + along_ - 1);
    // A segment is nearest at a point of one of its cells; a cell farther than the best distance so far
    // (with a centimetre to spare for rounding) cannot hold a nearer point, so its segments are not tried.
    constexpr float kSpare = 0.01f;
    for (int gx = gx0; gx <= gx1; ++gx) {
      // The gap from x to the cell's span, 0 inside it. Cell 2 spans 80 to 120, so x = 70 and x =
      // 130 both give 10.
      const float dx = std::max({static_cast<float>(gx) * kCell - x, 0.f, x - static_cast<float>(gx + 1) * kCell});
      for (int gz = gz0; gz <= gz1; ++gz) {
        const std::vector<int>& segments = cells_[index(gx, gz)];
        if (segments.empty()) continue;
        const float dz = std::max({static_cast<float>(gz) * kCell - z, 0.f, z - static_cast<float>(gz + 1) * kCell});
        // Worked out again for each cell because `best` shrinks as segments are tried, which rules
        // out more of the later cells.
        const float reachable = std::sqrt(best) + kSpare;
        if (dx * dx + dz * dz > reachable * reachable) continue;
        for (const int i : segments) best = std::min(best, squaredToSegment(x, z, road_[i], road_[i + 1]));
      }
    }
    return best < limit * limit ? std::sqrt(best) : limit;
  }

 private:
  // Rounds down rather than toward zero: -5 belongs to cell -1. Truncation would put it in cell 0
  // together with +5.
  static int cell(float v) { return static_cast<int>(std::floor(v / kCell)); }
  // The cell must lie inside the grid; callers clamp first. The origin is subtracted before the
  // cast, since cell numbers can be negative.
  size_t index(int x, int z) const {
    return static_cast<size_t>(z - z0_) * static_cast<size_t>(across_) + static_cast<size_t>(x - x0_);
  }
  static float squaredToSegment(float x, float z, const Vec3& a, const Vec3& b) {
    const float abx = b.x - a.x, abz = b.z - a.z, len = abx * abx + abz * abz;
    // The place of the nearest point along the segment, held between its ends. From (0, 0) to (10,
    // 0), the point (13, 4) gives 1.3, held to 1, and so 3² + 4² = 25. A segment of no length is
    // treated as the point a.
    const float t = len > 0 ? clamp01(((x - a.x) * abx + (z - a.z) * abz) / len) : 0.f;
    const float dx = x - (a.x + abx * t), dz = z - (a.z + abz * t);
    return dx * dx + dz * dz;
  }
  const std::vector<Vec3>& road_;
  int x0_ = 0, z0_ = 0, across_ = 0, along_ = 0;
  std::vector<std::vector<int>> cells_;
};

// Without a height function the land is flat at 0.
float heightAt(const ScatterArea& area, float x, float z) { return area.groundHeight ? area.groundHeight(x, z) : 0.f; }

/// Slope of the ground at (x, z), degrees.
float slopeAt(const ScatterArea& area, float x, float z) {
  if (!area.groundHeight) return 0;
  // The rise per metre, measured between points 1 m to either side. Rises of 0.6 along x and 0.8
  // along z combine to 1, which is 45 degrees.
  const float dx = (heightAt(area, x + 1, z) - heightAt(area, x - 1, z)) / 2;
  const float dz = (heightAt(area, x, z + 1) - heightAt(area, x, z - 1)) / 2;
  return std::atan(std::sqrt(dx * dx + dz * dz)) * kRadToDeg;
}

MeshInstances& instancesUnder(Scene& s, GameObject& holder, const std::string& name, Lods lods, bool shadows) {
  GameObject& o = s.createObject(name, &holder);
  o.layer = kSceneryLayer;
  MeshInstances& m = o.addComponent<MeshInstances>();
  m.levels = std::move(lods);
  m.castsShadows = shadows;
  return m;
}

/// Walks the road's centre line, calling `visit(point, heading direction)` every `spacing` metres.
template <class Visit>
void alongRoad(const std::vector<Vec3>& road, float spacing, Visit visit) {
  // Written as a negated comparison so that NaN is refused too. A spacing of 0 would never leave
  // the loop below.
  if (road.size() < 2 || !(spacing > 0.1f)) return;
  // How far into the current segment the next stop lies.
  float carried = 0;
  for (size_t i = 0; i + 1 < road.size(); ++i) {
    // Height is dropped, so spacing is measured on the map and the visited points have y = 0;
    // callers look up the ground themselves.
    const Vec3 a{road[i].x, 0, road[i].z}, b{road[i + 1].x, 0, road[i + 1].z};
    const float length = distance(a, b);
    // Repeated points have no direction to divide out. Skipping them leaves `carried` as it was.
    if (length < 1e-4f) continue;
    const Vec3 dir = (b - a) / length;
    for (float d = carried; d < length; d += spacing) visit(a + dir * d, dir);
    // Carries the spacing across the joint. With stops every 10 m, a 25 m segment has them at 0,
    // 10 and 20; the remainder of -25 is -5, raised to 5, so the next stop is 5 m into the next
    // segment.
    carried = std::fmod(carried - length, spacing);
    if (carried < 0) carried += spacing;
  }
}

}  // namespace

const char* kindName(Kind kind) { return info(kind).name; }

// The match is exact, including case. When it fails, `kind` is left untouched.
bool kindFromName(const std::string& name, Kind& kind) {
  for (const KindInfo& i : kKinds)
    if (name == i.name) {
      kind = i.kind;
      return true;
    }
  return false;
}

// Returns the first problem found, or an empty string if there is none. Each field is tested for
// being finite as well, because NaN would slip through the plain comparisons.
std::string ScatterRule::validate() const {
  auto bad = [](const char* field, const char* why) { return std::string("field '") + field + "': " + why; };
  auto finite = [](float v) { return std::isfinite(v); };
  if (!finite(density) || density < 0 || density > 2000) return bad("density", "must be 0 to 2000 copies per hectare");
  if (!finite(minRoadDistance) || minRoadDistance < 0) return bad("minRoadDistance", "must be 0 or more metres");
  if (!finite(maxRoadDistance) || maxRoadDistance < 0) return bad("maxRoadDistance", "must be 0 or more metres");
  if (maxRoadDistance > 0 && maxRoadDistance <= minRoadDistance)
    return bad("maxRoadDistance", "must be above minRoadDistance (or 0 for no limit)");
  if (!finite(minScale) || minScale <= 0) return bad("minScale", "must be above 0");
  if (!finite(maxScale) || maxScale < minScale) return bad("maxScale", "must be at least minScale");
  if (!finite(maxSlope) || maxSlope < 0 || maxSlope > 90) return bad("maxSlope", "must be 0 to 90 degrees");
  if (!finite(solidWithin) || solidWithin < 0) return bad("solidWithin", "must be 0 or more metres");
  return {};
}

ScatterResult scatter(Scene& s, const ScatterArea& area, const std::vector<ScatterRule>& rules) {
  ScatterResult result;
  // All rules are checked before anything is created, so a bad one leaves the scene unchanged. The
  // number in the message counts from 1.
  for (size_t i = 0; i < rules.size(); ++i)
    if (std::string why = rules[i].validate(); !why.empty()) {
      result.error = "rule " + std::to_string(i + 1) + ": " + why;
      return result;
    }
  GameObject& holder = s.createObject("scenery");
  result.holder = &holder;
  const RoadIndex road(area.road);
  // The area's corners may come in either order.
  const float lo_x = std::min(area.min.x, area.max.x), hi_x = std::max(area.min.x, area.max.x);
  const float lo_z = std::min(area.min.z, area.max.z), hi_z = std::max(area.min.z, area.max.z);

  for (size_t ri = 0; ri < rules.size(); ++ri) {
    const ScatterRule& rule = rules[ri];
    // A density of 0 is valid and means no copies; going on would divide by zero for the square
    // size.
    if (rule.density <= 0) continue;
    const KindInfo& kind = info(rule.kind);
    // The rule's position is part of the seed, so two rules of one kind do not put copies on the
    // same spots. Reordering the rules therefore changes the result.
    const uint32_t ruleSeed = mix(area.seed, static_cast<uint32_t>(ri) + 1, static_cast<uint32_t>(rule.kind), 77);
    MeshInstances* variants[kVariants];
    for (int v = 0; v < kVariants; ++v)
      variants[v] = &instancesUnder(s, holder, std::string(kind.name) + std::to_string(v), modelOf(rule.kind, ruleSeed + static_cast<uint32_t>(v)),
                                    kind.castsShadows);
    // One copy in each square of a grid fixed to the world, somewhere in its square: even cover without
    // clumps, and the same copies whatever the area's edges.
    const float cell = 100.f / std::sqrt(rule.density);
    // Whatever the rule says, copies keep 1.5 m clear of the road's edge.
    const float minRoad = std::max(rule.minRoadDistance, area.roadHalfWidth + 1.5f);
    const int x0 = static_cast<int>(std::floor(lo_x / cell)), x1 = static_cast<int>(std::floor(hi_x / cell));
    const int z0 = static_cast<int>(std::floor(lo_z / cell)), z1 = static_cast<int>(std::floor(hi_z / cell));
    int placed = 0;
    // Both loops test the cap, since stopping only the inner one would go on with the next row.
    for (int gz = z0; gz <= z1 && placed < kMostCopiesPerRule; ++gz)
      for (int gx = x0; gx <= x1 && placed < kMostCopiesPerRule; ++gx) {
        // Depends on the square's world coordinates and not on the order of the walk. Negative
        // coordinates wrap to unsigned values in a defined way.
        const uint32_t h = mix(static_cast<uint32_t>(gx), static_cast<uint32_t>(gz), ruleSeed, 1);
        const float x = (static_cast<float>(gx) + unit(h)) * cell;
        const float z = (static_cast<float>(gz) + unit(mix(h, 2, 3, 4))) * cell;
        // Squares on the border stick out of the area, so their spots may fall outside it.
        if (x < lo_x || x > hi_x || z < lo_z || z > hi_z) continue;
        // Stays this large when there is no road, which keeps the solidWithin test below from
        // passing for ordinary distances.
        float toRoad = 1e9f;
        if (!road.empty()) {
          const float limit = rule.maxRoadDistance > 0 ? rule.maxRoadDistance : std::max(minRoad, rule.solidWithin);
          // The extra metre keeps "too far" apart from "just at the limit". With solidWithin at 20
          // and the road 300 m away the answer is 21, which fails the test below; without it the
          // answer would be 20 and the copy would turn solid.
          toRoad = road.distance(x, z, limit + 1);
          if (toRoad < minRoad) continue;
          if (rule.maxRoadDistance > 0 && toRoad > rule.maxRoadDistance) continue;
        } else if (rule.maxRoadDistance > 0) {
          continue;  // "near the road" with no road: nowhere
        }
        // Comes after the road tests because it asks for the ground's height four times.
        if (slopeAt(area, x, z) > rule.maxSlope) continue;
        const float scale = rule.minScale + (rule.maxScale - rule.minScale) * unit(mix(h, 5, 6, 7));
        // Sunk so that the foot does not hang in the air on a slope: a boulder at scale 1.5 goes
        // down 0.45 m. keepClear receives this lowered point.
        const Vec3 at{x, heightAt(area, x, z) - kind.sink * scale, z};
        if (area.keepClear && area.keepClear(at)) continue;
        const float yaw = 360 * unit(mix(h, 8, 9, 10));
        const float leanX = kind.lean * (unit(mix(h, 11, 12, 13)) * 2 - 1), leanZ = kind.lean * (unit(mix(h, 14, 15, 16)) * 2 - 1);
        // One factor for all three channels, so copies differ in brightness by up to a tenth but
        // not in hue.
        const float shade = 0.9f + 0.2f * unit(mix(h, 17, 18, 19));
        const int variant = static_cast<int>(mix(h, 20, 21, 22) % kVariants);
        variants[variant]->add(Mat4::trs(at, Quat::euler(leanX, yaw, leanZ), Vec3::one() * scale),
                               {shade, shade, shade, 1});
        ++placed;
        if (kind.canBeSolid && rule.solidWithin > 0 && toRoad <= rule.solidWithin) {
          // What stops a vehicle: a tree's trunk, a cactus's stem, a boulder's bulk.
          GameObject& solid = s.createObject(std::string(kind.name) + "Solid", &holder);
          // The collider follows the copy's turn but not its lean, so the box stands upright.
          solid.transform().setPositionAndRotation(at, Quat::euler(0, yaw, 0));
          BoxCollider& box = solid.addComponent<BoxCollider>();
          // The object itself is not scaled, so the copy's scale goes into the box. At scale 1.2 a
          // trunk's box is 0.6 m wide and 3.84 m tall with its middle at 1.92 m, so it starts at
          // the foot.
          if (rule.kind == Kind::Boulder) {
            box.setSize(Vec3{2.1f, 1.3f, 1.9f} * scale);
            box.setCenter(Vec3{0, 0.6f, 0} * scale);
          } else {
            box.setSize(Vec3{0.5f, 3.2f, 0.5f} * scale);
            box.setCenter(Vec3{0, 1.6f, 0} * scale);
          }
          ++result.solid;
        }
      }
    result.copies += placed;
  }
  return result;
}

int edgeMarkers(Scene& s, const ScatterArea& area, float spacing, float offset) {
  GameObject& holder = s.createObject("edgeMarkers");
  MeshInstances& markers = instancesUnder(s, holder, "edgeMarker", edgeMarker(), true);
  const RoadIndex road(area.road);
  // `offset` counts from the road's edge, whereas the distance in fence() counts from the centre
  // line.
  const float out = area.roadHalfWidth + offset;
  alongRoad(area.road, spacing, [&](const Vec3& p, const Vec3& dir) {
    // A quarter turn on the ground: for a road heading along +z this is +x.
    const Vec3 right{dir.z, 0, -dir.x};
    for (const float side : {-1.f, 1.f}) {
      // On a straight road this spot is `out` from the centre line, so only another stretch can be
      // nearer. The 5 cm in the test below allows for rounding.
      const Vec3 at = p + right * (side * out);
      const Vec3 ground{at.x, heightAt(area, at.x, at.z), at.z};
      // On the inside of a bend the marker would stand on the road's other leg.
      if (road.distance(at.x, at.z, out) < out - 0.05f) continue;
      if (area.keepClear && area.keepClear(ground)) continue;
      // Turned to face back toward the road from either side.
      markers.add(Mat4::trs(ground, Quat::lookRotation(right * -side), Vec3::one()));
    }
  });
  return markers.count();
}

int fence(Scene& s, const ScatterArea& area, int side, float distance, float spacing) {
  GameObject& holder = s.createObject("fence");
  MeshInstances& posts = instancesUnder(s, holder, "fencePosts", fencePost(), true);
  MeshInstances& rails = instancesUnder(s, holder, "fenceRails", fenceRail(), true);
  // Negative means left of the road's direction; zero and above mean right.
  const float sign = side < 0 ? -1.f : 1.f;
  const RoadIndex road(area.road);
  bool havePrevious = false;
  Vec3 previous;
  alongRoad(area.road, spacing, [&](const Vec3& p, const Vec3& dir) {
    const Vec3 right{dir.z, 0, -dir.x};
    const Vec3 at = p + right * (sign * distance);
    const Vec3 ground{at.x, heightAt(area, at.x, at.z), at.z};
    // On the inside of a bend the offset line crosses the road: leave a gap there.
    const bool clear = (road.empty() || road.distance(at.x, at.z, distance) > distance - 0.5f) &&
                       !(area.keepClear && area.keepClear(ground));
    if (!clear) {
      // Forgetting the last post keeps a rail from being stretched across the gap.
      havePrevious = false;
      return;
    }
    posts.add(Mat4::trs(ground, Quat::lookRotation(dir), Vec3::one()));
    if (havePrevious) {
      // Taken between ground points, height included, so the rails tilt with the land.
      const Vec3 span = ground - previous;
      const float length = span.length();
      // Posts that nearly coincide give no usable direction, and those two spacings or more apart
      // are left unjoined. The rail model is 1 m long, so scaling its z by the length makes it
      // span the posts exactly.
      if (length > 0.1f && length < spacing * 2)
        rails.add(Mat4::trs((ground + previous) * 0.5f, Quat::lookRotation(span / length), {1, 1, length}));
    }
    previous = ground;
    havePrevious = true;
  });
  // Counts posts only, not rails.
  return posts.count();
}

}  // namespace offroad::scenery
