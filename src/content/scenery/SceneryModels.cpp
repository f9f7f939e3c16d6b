/*
 * Builds low-poly meshes out of cylinders, cones, tubes, boxes and lumpy blobs, and returns them
 * as lists of detail levels, nearest first. Sizes and colours come from unit(), a pure hash of
 * seed and salt with no generator state, so the levels of one plant agree with each other and a
 * new roll with its own salt disturbs none of the others. Each level fills a MeshBuilder of its
 * own, later ones with fewer sides or parts, and finish() turns it into a shared mesh that is
 * paired with the distance it is drawn to.
 */
#include "content/scenery/SceneryModels.h"

#include <cmath>
#include <memory>

#include "platform/math/MathUtil.h"
#include "platform/scene/MeshBuilder.h"

namespace offroad::scenery {
namespace {

// Needles, leaves and stone pass through vary() before use; bark is used as it stands.
constexpr Color kBark{0.36f, 0.25f, 0.16f, 1};
constexpr Color kNeedles{0.13f, 0.33f, 0.17f, 1};
constexpr Color kLeaves{0.24f, 0.45f, 0.16f, 1};
constexpr Color kStone{0.52f, 0.5f, 0.47f, 1};

/// Distances (metres) up to which each level of detail is drawn.
constexpr float kNear = 70, kMiddle = 200, kFar = 480;

std::shared_ptr<Mesh> finish(const MeshBuilder& b, const char* name) {
  return std::make_shared<Mesh>(b.build(name));
}

/// 0..1 from a seed and a salt.
float unit(uint32_t seed, uint32_t salt) {
  // The products wrap, which unsigned arithmetic allows. Only the low 16 bits are kept, so there
  // are 65536 possible results and both 0 and 1 can occur.
  uint32_t h = seed * 0x9e3779b9u ^ salt * 0x85ebca6bu;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  return static_cast<float>(h & 0xffffu) / 65535.f;
}

Color vary(const Color& c, uint32_t seed, uint32_t salt, float amount) {
  const float f = 1 + amount * (unit(seed, salt) * 2 - 1);
  return {c.r * f, c.g * f, c.b * f, c.a};
}

}  // namespace

Lods pineTree(uint32_t seed) {
  // Between 7 and 9.5 m; the other vertical and radial sizes of the foliage are fractions of it,
  // so the tree keeps its proportions.
  const float height = 7 + 2.5f * unit(seed, 1);
  const Color needles = vary(kNeedles, seed, 2, 0.15f);
  Lods lods;
  for (int level = 0; level < 3; ++level) {
    MeshBuilder b;
    const int sides = level == 0 ? 7 : level == 1 ? 5 : 4;
    // Half the length is given as the middle, which puts the foot at y = 0. The trunk reaches 0.24
    // of the height while the needles start at 0.18, so no gap shows between them.
    b.cylinder({0, height * 0.12f, 0}, Vec3::up(), 0.2f, height * 0.24f, level == 2 ? 3 : 5, kBark);
    const int tiers = level == 2 ? 1 : 3;
    for (int t = 0; t < tiers; ++t) {
      // With three tiers k is 0, 1/3 and 2/3: at 8 m tall the cones start at 1.44, 2.16 and 2.88 m
      // with radii 2.4, 2.16 and 1.92 m. The single far cone has k = 0 and is made wider and
      // taller to stand in for all three.
      const float k = static_cast<float>(t) / static_cast<float>(tiers);
      const float base = height * (0.18f + 0.27f * k), radius = height * (0.3f - 0.09f * k) * (tiers == 1 ? 1.1f : 1.f);
      const float tall = tiers == 1 ? height * 0.82f : height * (0.45f - 0.05f * k);
      b.cone({0, base, 0}, radius, tall, sides, vary(needles, seed, 10 + static_cast<uint32_t>(t), 0.08f));
    }
    lods.push_back({finish(b, "pineTree"), level == 0 ? kNear : level == 1 ? kMiddle : kFar});
  }
  return lods;
}

Lods broadleafTree(uint32_t seed, bool autumn) {
  const float height = 6 + 2 * unit(seed, 1);
  // An autumn tree takes one of two colours by its own salt and skips vary() here; only the side
  // lumps of its crown are shaded differently below.
  Color leaves = autumn ? (unit(seed, 3) < 0.5f ? Color{0.85f, 0.45f, 0.12f, 1} : Color{0.9f, 0.72f, 0.18f, 1})
                        : vary(kLeaves, seed, 2, 0.15f);
  Lods lods;
  for (int level = 0; level < 3; ++level) {
    MeshBuilder b;
    const float trunk = height * 0.45f;
    b.cylinder({0, trunk / 2, 0}, Vec3::up(), 0.22f, trunk, level == 2 ? 3 : 6, kBark);
    if (level == 0) {
      // Two branches into the crown.
      b.tube({0, trunk * 0.7f, 0}, {height * 0.16f, trunk * 1.15f, 0.05f}, 0.08f, kBark, 4);
      b.tube({0, trunk * 0.8f, 0}, {-height * 0.12f, trunk * 1.2f, -0.1f}, 0.07f, kBark, 4);
    }
    const int segments = level == 0 ? 8 : level == 1 ? 6 : 4, rings = level == 0 ? 5 : level == 1 ? 4 : 3;
    const float crown = height * 0.3f;
    // For a 7 m tree the trunk is 3.15 m and the crown radius 2.1 m, so this blob is centred at
    // 4.725 m and, before its lumps, spans about 2.94 to 6.51 m. Its underside therefore covers
    // the top of the trunk.
    b.blob({0, trunk + crown * 0.75f, 0}, {crown, crown * 0.85f, crown}, segments, rings, 0.22f, seed, leaves, 0.12f);
    // The side lumps get other seeds so that they do not repeat the main blob's bumps. The
    // farthest level drops them and keeps one blob.
    if (level < 2) {
      b.blob({crown * 0.55f, trunk + crown * 0.5f, crown * 0.3f}, Vec3{1, 0.8f, 1} * (crown * 0.6f), segments - 2,
             rings - 1, 0.2f, seed + 7, vary(leaves, seed, 8, 0.1f), 0.1f);
      b.blob({-crown * 0.5f, trunk + crown * 0.6f, -crown * 0.35f}, Vec3{1, 0.8f, 1} * (crown * 0.55f), segments - 2,
             rings - 1, 0.2f, seed + 13, vary(leaves, seed, 9, 0.1f), 0.1f);
    }
    lods.push_back({finish(b, "broadleafTree"), level == 0 ? kNear : level == 1 ? kMiddle : kFar});
  }
  return lods;
}

Lods birchTree(uint32_t seed) {
  const float height = 7 + 2 * unit(seed, 1);
  const Color bark{0.88f, 0.87f, 0.82f, 1}, leaves = vary({0.42f, 0.6f, 0.2f, 1}, seed, 2, 0.12f);
  Lods lods;
  for (int level = 0; level < 2; ++level) {
    MeshBuilder b;
    const float trunk = height * 0.7f;
    b.cylinder({0, trunk / 2, 0}, Vec3::up(), 0.13f, trunk, level == 0 ? 6 : 4, bark);
    // Dark rings at 0.15 to 0.79 of the trunk. Their radius is 5 mm more than the trunk's, since
    // equal surfaces would flicker through each other.
    if (level == 0)
      for (int i = 0; i < 5; ++i)
        b.cylinder({0, trunk * (0.15f + 0.16f * static_cast<float>(i)), 0}, Vec3::up(), 0.135f, 0.06f, 6,
                   {0.15f, 0.15f, 0.14f, 1});
    b.blob({0, trunk + height * 0.05f, 0}, {height * 0.17f, height * 0.28f, height * 0.17f}, level == 0 ? 7 : 5,
           level == 0 ? 5 : 3, 0.2f, seed, leaves, 0.12f);
    // There are only two levels, so the simpler one takes over at 70 m and lasts to the far limit.
    lods.push_back({finish(b, "birchTree"), level == 0 ? kNear : kFar});
  }
  return lods;
}

Lods palmTree(uint32_t seed) {
  const float height = 6 + 2 * unit(seed, 1), lean = 0.6f + 0.8f * unit(seed, 2);
  const Color trunkColor{0.55f, 0.43f, 0.3f, 1}, frond = vary({0.25f, 0.5f, 0.18f, 1}, seed, 3, 0.12f);
  Lods lods;
  for (int level = 0; level < 2; ++level) {
    MeshBuilder b;
    // The trunk in bent pieces, each a ring narrower.
    const int pieces = level == 0 ? 6 : 3;
    // The running end of the trunk. After the loop it is the trunk's top, where the fronds and the
    // middle blob are attached, so the trunk must be built first.
    Vec3 at{0, 0, 0};
    for (int i = 0; i < pieces; ++i) {
      // Counting from i + 1 makes the last piece end at k = 1, exactly at full height and full
      // lean, in both levels. The squared k leaves the foot nearly upright and bends the top most.
      const float k = static_cast<float>(i + 1) / static_cast<float>(pieces);
      const Vec3 next{lean * k * k, height * k, 0};
      b.tube(at, next, 0.22f - 0.08f * k, i % 2 ? trunkColor : Color{0.48f, 0.37f, 0.26f, 1}, level == 0 ? 6 : 4);
      at = next;
    }
    const int fronds = level == 0 ? 7 : 5;
    for (int i = 0; i < fronds; ++i) {
      // Each frond turns by at most 0.4 of a step from its even place, so neighbours stay at least
      // 0.6 of a step apart: about 31 degrees with seven fronds.
      const float a = 2 * kPi * (static_cast<float>(i) + unit(seed, 10 + static_cast<uint32_t>(i)) * 0.4f) / fronds;
      const Vec3 dir{std::cos(a), 0, std::sin(a)};
      const Vec3 side = cross(Vec3::up(), dir).normalized() * 0.35f;
      // The frond rises 0.35 m to its middle and falls to 0.7 m below the trunk's top at its tip,
      // which gives the droop with just two quads.
      const Vec3 mid = at + dir * 1.4f + Vec3{0, 0.35f, 0}, tip = at + dir * 2.8f + Vec3{0, -0.7f, 0};
      b.quad(at - side * 0.3f, at + side * 0.3f, mid + side, mid - side, frond, {0, 1, 0});
      b.quad(mid - side, mid + side, tip + side * 0.2f, tip - side * 0.2f, frond, {0, 1, 0});
      // Seen from below too.
      b.quad(at - side * 0.3f, at + side * 0.3f, mid + side, mid - side, frond, {0, -1, 0});
      b.quad(mid - side, mid + side, tip + side * 0.2f, tip - side * 0.2f, frond, {0, -1, 0});
    }
    // Covers the place where the fronds' inner ends meet the trunk.
    b.blob(at, Vec3::one() * 0.3f, 5, 3, 0.2f, seed, {0.4f, 0.3f, 0.15f, 1});
    lods.push_back({finish(b, "palmTree"), level == 0 ? kNear : kFar});
  }
  return lods;
}

Lods cactus(uint32_t seed) {
  const float height = 2.4f + 1.2f * unit(seed, 1);
  const Color green = vary({0.3f, 0.5f, 0.25f, 1}, seed, 2, 0.1f);
  Lods lods;
  for (int level = 0; level < 2; ++level) {
    MeshBuilder b;
    const int sides = level == 0 ? 8 : 5;
    b.cylinder({0, height / 2, 0}, Vec3::up(), 0.25f, height, sides, green);
    // Centred on the stem's top, so 6 cm of this narrower disc shows and softens the flat end.
    b.cylinder({0, height, 0}, Vec3::up(), 0.2f, 0.12f, sides, green);
    for (const float side : {-1.f, 1.f}) {
      // Each arm has its own salt, so the two leave the stem at different heights, 0.35 to 0.55 of
      // the total. With 0.3 more of upright they end at 0.85 at most, below the stem's top.
      const float armY = height * (0.35f + 0.2f * unit(seed, side > 0 ? 3u : 4u)), armUp = height * 0.3f;
      b.tube({0, armY, 0}, {side * 0.6f, armY, 0}, 0.15f, green, sides);
      b.cylinder({side * 0.6f, armY + armUp / 2, 0}, Vec3::up(), 0.16f, armUp, sides, green);
    }
    lods.push_back({finish(b, "cactus"), level == 0 ? kNear : kMiddle * 1.5f});
  }
  return lods;
}

Lods bush(uint32_t seed) {
  const Color leaves = vary({0.22f, 0.42f, 0.15f, 1}, seed, 1, 0.15f);
  const float size = 0.6f + 0.3f * unit(seed, 2);
  Lods lods;
  for (int level = 0; level < 2; ++level) {
    MeshBuilder b;
    // The vertical radius is larger than the height of the centre, so the underside dips below the
    // ground and no gap shows beneath.
    b.blob({0, size * 0.7f, 0}, {size * 1.1f, size * 0.8f, size}, level == 0 ? 7 : 4, level == 0 ? 4 : 3, 0.25f, seed,
           leaves, 0.15f);
    if (level == 0)
      b.blob({size * 0.6f, size * 0.45f, size * 0.2f}, Vec3::one() * (size * 0.55f), 5, 3, 0.2f, seed + 3,
             vary(leaves, seed, 4, 0.1f), 0.1f);
    lods.push_back({finish(b, "bush"), level == 0 ? kNear * 0.8f : kMiddle});
  }
  return lods;
}

Lods dryBush(uint32_t seed) {
  const Color twigs{0.5f, 0.42f, 0.28f, 1};
  Lods lods;
  for (int level = 0; level < 2; ++level) {
    MeshBuilder b;
    const int branches = level == 0 ? 9 : 5;
    for (int i = 0; i < branches; ++i) {
      // The salts for angle, reach and height start at 0, 20 and 40, which keeps the three rolls
      // apart for up to 20 branches.
      const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(branches) + unit(seed, static_cast<uint32_t>(i));
      const float reach = 0.4f + 0.3f * unit(seed, 20 + static_cast<uint32_t>(i));
      b.tube({0, 0, 0}, {std::cos(a) * reach, 0.5f + 0.3f * unit(seed, 40 + static_cast<uint32_t>(i)), std::sin(a) * reach},
             0.03f, twigs, 3);
    }
    b.blob({0, 0.35f, 0}, {0.45f, 0.3f, 0.45f}, 5, 3, 0.3f, seed, vary({0.55f, 0.5f, 0.3f, 1}, seed, 5, 0.1f));
    lods.push_back({finish(b, "dryBush"), level == 0 ? kNear * 0.7f : kMiddle});
  }
  return lods;
}

Lods rock(uint32_t seed) {
  Lods lods;
  for (int level = 0; level < 2; ++level) {
    MeshBuilder b;
    // Before its lumps the blob spans y = -0.13 to 0.37, so the rock looks set into the ground
    // rather than laid on it.
    b.blob({0, 0.12f, 0}, {0.35f, 0.25f, 0.3f}, level == 0 ? 6 : 4, level == 0 ? 4 : 3, 0.3f, seed,
           vary(kStone, seed, 1, 0.15f), 0.12f);
    lods.push_back({finish(b, "rock"), level == 0 ? kNear * 0.7f : kMiddle * 0.8f});
  }
  return lods;
}

Lods boulder(uint32_t seed) {
  Lods lods;
  for (int level = 0; level < 3; ++level) {
    MeshBuilder b;
    // Segments of 8, 6 and 4 give 5, 4 and 3 rings.
    const int segments = level == 0 ? 8 : level == 1 ? 6 : 4;
    b.blob({0, 0.55f, 0}, {1.3f, 1.0f, 1.15f}, segments, segments / 2 + 1, 0.28f, seed, vary(kStone, seed, 1, 0.12f),
           0.1f);
    if (level == 0)
      b.blob({0.9f, 0.25f, 0.5f}, {0.6f, 0.45f, 0.5f}, 5, 3, 0.3f, seed + 5, vary(kStone, seed, 2, 0.12f), 0.1f);
    lods.push_back({finish(b, "boulder"), level == 0 ? kNear : level == 1 ? kMiddle : kFar});
  }
  return lods;
}

Lods grassTuft(uint32_t seed, bool flowers) {
  const Color blade = vary({0.32f, 0.55f, 0.2f, 1}, seed, 1, 0.15f);
  MeshBuilder b;
  constexpr int kBlades = 6;
  for (int i = 0; i < kBlades; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / kBlades + unit(seed, static_cast<uint32_t>(i)) * 0.8f;
    const Vec3 dir{std::cos(a), 0, std::sin(a)};
    const Vec3 side = cross(Vec3::up(), dir).normalized() * 0.05f;
    const float tall = 0.35f + 0.25f * unit(seed, 10 + static_cast<uint32_t>(i));
    const Vec3 tip = dir * 0.18f + Vec3{0, tall, 0};
    // The same triangle is added twice with opposite normals, so the blade is lit from both sides.
    b.triangle(-side, side, tip, blade, dir);
    b.triangle(-side, side, tip, blade, -dir);
    // Blades 0, 2 and 4 carry a bloom at the tip. The blades' own rolls do not depend on
    // `flowers`, so a seed gives the same tuft with or without them.
    if (flowers && i % 2 == 0) {
      const Color bloom = unit(seed, 30 + static_cast<uint32_t>(i)) < 0.5f ? Color{0.95f, 0.9f, 0.3f, 1}
                                                                           : Color{0.95f, 0.95f, 0.95f, 1};
      b.box({0.07f, 0.05f, 0.07f}, tip, bloom);
    }
  }
  // Grass is only worth drawing near by.
  return {{finish(b, "grassTuft"), 32}};
}

Lods fencePost() {
  MeshBuilder near, far;
  near.box({0.12f, 1.2f, 0.12f}, {0, 0.6f, 0}, kBark);
  // A slightly wider cap on the post's top; the far model leaves it out.
  near.box({0.14f, 0.05f, 0.14f}, {0, 1.2f, 0}, {0.3f, 0.21f, 0.13f, 1});
  far.box({0.12f, 1.2f, 0.12f}, {0, 0.6f, 0}, kBark);
  return {{finish(near, "fencePost"), kNear}, {finish(far, "fencePost"), kMiddle}};
}

Lods fenceRail() {
  MeshBuilder b;
  const Color wood{0.55f, 0.4f, 0.25f, 1};
  // The rail runs from z = -0.5 to 0.5. fence() stretches it by the gap between posts in metres,
  // so its length must stay exactly 1.
  b.box({0.05f, 0.1f, 1.0f}, {0, 0.95f, 0}, wood);
  b.box({0.05f, 0.1f, 1.0f}, {0, 0.55f, 0}, wood);
  return {{finish(b, "fenceRail"), kMiddle}};
}

Lods edgeMarker() {
  MeshBuilder near, far;
  const Color white{0.92f, 0.92f, 0.9f, 1}, black{0.1f, 0.1f, 0.1f, 1}, red{0.9f, 0.12f, 0.08f, 1};
  near.taperedBox({0.12f, 1.0f, 0.1f}, {0, 0.5f, 0}, 0.015f, white);
  // The band is a little larger than the post and the reflector a little deeper than the band, so
  // each shows in front of the one beneath. The reflector comes through on both z faces.
  near.box({0.125f, 0.18f, 0.105f}, {0, 0.82f, 0}, black);
  near.box({0.06f, 0.1f, 0.11f}, {0, 0.82f, 0}, red);
  far.box({0.12f, 1.0f, 0.1f}, {0, 0.5f, 0}, white);
  return {{finish(near, "edgeMarker"), kNear}, {finish(far, "edgeMarker"), kMiddle}};
}

}  // namespace offroad::scenery
