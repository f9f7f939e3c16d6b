// The wheels' meshes. A wheel is close to the camera on the player's own vehicle and there are four of
// them, so only the faces that can be seen are built: a block of tread has no bottom (it stands in the
// carcass), a rim's discs have no backs or edges a few millimetres deep, and round parts have as many
// sides as their outline needs at the follow camera's few metres.
#include <cmath>

#include "content/models/VehicleLooks.h"
#include "platform/math/MathUtil.h"

namespace offroad::models {
namespace {

constexpr Color kTyre{0.07f, 0.07f, 0.075f, 1};
constexpr Color kTread{0.1f, 0.1f, 0.1f, 1};

Color shade(const Color& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

/// The point at `radius` from the axle (x) at angle `turn` (radians, about x), `x` along it.
Vec3 around(float x, float radius, float turn) { return {x, radius * std::cos(turn), radius * std::sin(turn)}; }

/// A ring of `sides` faces round the axle between the circle of `r0` at `x0` and that of `r1` at `x1`,
/// facing away from the axle by `outward` and along it by `along` (a tread band: 1, 0; a bevel: both).
void band(MeshBuilder& b, float x0, float r0, float x1, float r1, int sides, float outward, float along,
          const Color& color) {
  for (int i = 0; i < sides; ++i) {
    const float t0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
    const float t1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(sides);
    const Vec3 facing = around(0, outward, (t0 + t1) / 2) + Vec3{along, 0, 0};
    b.quad(around(x0, r0, t0), around(x0, r0, t1), around(x1, r1, t1), around(x1, r1, t0), color, facing);
  }
}

/// A flat disc of `radius` across the axle at `x`, facing `side` (+1: +x), as one fan of `sides` - 2 triangles.
void disc(MeshBuilder& b, float x, float radius, int sides, float side, const Color& color) {
  auto at = [&](int i) { return around(x, radius, 2 * kPi * static_cast<float>(i) / static_cast<float>(sides)); };
  for (int i = 1; i + 1 < sides; ++i) b.triangle(at(0), at(i), at(i + 1), color, {side, 0, 0});
}

/// The faces of a box (see MeshBuilder::box) whose normals in the box's own frame are in `faces`; the others,
/// hidden against what it stands on, are left out.
void openBox(MeshBuilder& b, const Vec3& size, const Vec3& centre, const Quat& turn, std::initializer_list<Vec3> faces,
             const Color& color) {
  const Vec3 h = size * 0.5f;
  for (const Vec3& n : faces) {
    // Two axes across the face, each as long as the box's half-size along it.
    const Vec3 u = std::fabs(n.x) > 0 ? Vec3{0, h.y, 0} : Vec3{h.x, 0, 0};
    const Vec3 v = std::fabs(n.z) > 0 ? Vec3{0, h.y, 0} : Vec3{0, 0, h.z};
    const Vec3 mid{n.x * h.x, n.y * h.y, n.z * h.z};
    auto p = [&](float a, float c) { return centre + turn * (mid + u * a + v * c); };
    b.quad(p(-1, -1), p(1, -1), p(1, 1), p(-1, 1), color, turn * n);
  }
}

}  // namespace

Mesh wheelMesh(float radius, const Color& rim, int spokes) {
  MeshBuilder b;
  const float width = radius * 0.7f, groove = 0.028f;
  const Vec3 axle = Vec3::right();
  // The tyre's carcass under the tread, its shoulders bevelled down to the flat side walls.
  constexpr int kSides = 16;
  const float carcass = radius - groove, sideWall = radius - groove * 1.8f;
  const float treadEdge = width * 0.43f, wallAt = width * 0.5f;
  band(b, -treadEdge, carcass, treadEdge, carcass, kSides, 1, 0, kTyre);
  for (const float side : {-1.f, 1.f}) {
    band(b, side * treadEdge, carcass, side * wallAt, sideWall, kSides, wallAt - treadEdge, side * (carcass - sideWall),
         kTyre);
    disc(b, side * wallAt, sideWall, kSides, side, kTyre);
  }
  // Tread blocks in two rows, the rows half a block apart. Each reaches a little into the carcass so that
  // no slit opens under it where the carcass's flat sides dip below the round.
  constexpr int kBlocks = 12;
  const float sunk = 0.015f;
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < kBlocks; ++i) {
      const float a = 2 * kPi * (static_cast<float>(i) + 0.5f * static_cast<float>(row)) / kBlocks;
      const Quat turn = Quat::angleAxis(-a * kRadToDeg, axle);
      const Vec3 at = turn * Vec3{(row == 0 ? -1.f : 1.f) * width * 0.22f, radius - (groove + sunk) * 0.5f, 0};
      openBox(b, {width * 0.4f, groove + sunk, 2 * kPi * radius / kBlocks * 0.55f}, at, turn,
              {{0, 1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}}, kTread);
    }
  // The rim on both faces: a disc standing just proud of the tyre's side, the dark well inside it, spokes
  // across the well and a hub.
  for (const float side : {-1.f, 1.f}) {
    const float face = side * width * 0.44f;
    disc(b, face + side * 0.022f, radius * 0.6f, 14, side, rim);
    disc(b, face + side * 0.031f, radius * 0.46f, 12, side, shade(rim, 0.35f));
    for (int s = 0; s < spokes; ++s) {
      const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(spokes);
      const Quat turn = Quat::angleAxis(-a * kRadToDeg, axle);
      // Its face, its two sides and its outer end: its back lies on the well, its inner end in the hub.
      openBox(b, {0.035f, radius * 0.4f, radius * 0.12f},
              Vec3{face + side * 0.03f, 0, 0} + turn * Vec3{0, radius * 0.26f, 0}, turn,
              {{side, 0, 0}, {0, 0, 1}, {0, 0, -1}, {0, 1, 0}}, rim);
    }
    const float hubIn = face + side * 0.02f, hubOut = face + side * 0.06f;
    band(b, hubIn, radius * 0.14f, hubOut, radius * 0.14f, 8, 1, 0, shade(rim, 1.1f));
    disc(b, hubOut, radius * 0.14f, 8, side, shade(rim, 1.1f));
  }
  return b.build("wheel");
}

Mesh farWheelMesh(float radius, const Color& rim) {
  MeshBuilder b;
  const float width = radius * 0.7f, treadEdge = width * 0.43f;
  band(b, -treadEdge, radius, treadEdge, radius, 10, 1, 0, kTyre);
  for (const float side : {-1.f, 1.f}) {
    const float face = side * width * 0.44f;
    disc(b, side * treadEdge, radius, 10, side, kTyre);
    disc(b, face + side * 0.015f, radius * 0.6f, 10, side, rim);
    disc(b, face + side * 0.03f, radius * 0.16f, 6, side, shade(rim, 1.1f));
  }
  return b.build("wheel");
}

}  // namespace offroad::models
