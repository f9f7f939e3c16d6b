/*
 * Builds the meshes of course and roadside objects in code, from boxes, tubes, cylinders, blobs
 * and single faces. Most functions gather their pieces in a local MeshBuilder and return what it
 * builds; the pond's water fills its own vertex, colour, uv and index lists. The gates stand on y
 * = 0 and span x, with the road running along z, and draw on the mast, truss, pennant and footing
 * helpers. The cow and the deer are one quadruped with different proportions, returned as separate
 * body, head and leg meshes with the points where they join.
 */
#include "content/prefabs/ItemModels.h"

#include <algorithm>
#include <cmath>

#include "platform/math/MathUtil.h"
#include "platform/math/Matrix4.h"
#include "platform/scene/MeshBuilder.h"

namespace offroad::item_models {

namespace {

constexpr Color kPost{0.88f, 0.88f, 0.85f, 1};
constexpr Color kSteel{0.62f, 0.64f, 0.67f, 1};
constexpr Color kDarkPost{0.2f, 0.21f, 0.23f, 1};
constexpr Color kOrange{0.97f, 0.5f, 0.08f, 1};
constexpr Color kWhite{0.96f, 0.96f, 0.95f, 1};
constexpr Color kBlack{0.07f, 0.07f, 0.08f, 1};
constexpr Color kBlue{0.13f, 0.33f, 0.78f, 1};
constexpr Color kYellow{0.98f, 0.82f, 0.15f, 1};
constexpr Color kGold{0.98f, 0.77f, 0.22f, 1};
constexpr Color kGoldDark{0.8f, 0.56f, 0.1f, 1};
constexpr Color kStone{0.52f, 0.5f, 0.47f, 1};
constexpr Color kMud{0.4f, 0.32f, 0.21f, 1};
constexpr Color kSand{0.76f, 0.68f, 0.48f, 1};
constexpr Color kWood{0.6f, 0.42f, 0.25f, 1};
constexpr Color kWoodDark{0.38f, 0.25f, 0.14f, 1};
constexpr Color kRope{0.78f, 0.7f, 0.52f, 1};
constexpr Color kRed{0.86f, 0.12f, 0.1f, 1};
constexpr Color kGreen{0.15f, 0.62f, 0.25f, 1};

// Alpha is kept and nothing is clamped: 1.08 takes kStone's red from 0.52 to about 0.56, while a
// bright colour would pass 1 with a large factor.
Color shade(const Color& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

/// A lattice mast from the ground to `height`: four corner tubes with cross braces, `size` across.
void mast(MeshBuilder& b, const Vec3& base, float height, float size, const Color& color, bool braced = true) {
  const float h = size / 2;
  // The corners go round the square in order, so k and (k + 1) % 4 always share a side and the
  // fourth brace closes back to the first corner.
  const Vec3 corners[4] = {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}};
  for (const Vec3& c : corners) b.tube(base + c, base + c + Vec3{0, height, 0}, 0.05f, color, 4);
  // The height is divided into whole bays, at least two: 5 m gives 5 / 1.1 = 4.5, so 4 bays of
  // 1.25 m. Unbraced masts get 0 bays, which skips the loop and its divisions.
  const int bays = braced ? std::max(2, static_cast<int>(height / 1.1f)) : 0;
  for (int i = 0; i < bays; ++i) {
    const float y0 = height * static_cast<float>(i) / bays, y1 = height * static_cast<float>(i + 1) / bays;
    for (int k = 0; k < 4; ++k) {
      const Vec3 a = base + corners[k], c = base + corners[(k + 1) % 4];
      // Each side of a bay gets one rising diagonal and one level bar at its top.
      b.tube(a + Vec3{0, y0, 0}, c + Vec3{0, y1, 0}, 0.025f, color, 3);
      b.tube(a + Vec3{0, y1, 0}, c + Vec3{0, y1, 0}, 0.025f, color, 3);
    }
  }
  b.box({size + 0.3f, 0.16f, size + 0.3f}, base + Vec3{0, 0.08f, 0}, kDarkPost);
}

/// A lattice beam between two points at the top of a gantry, `depth` deep.
void truss(MeshBuilder& b, const Vec3& from, const Vec3& to, float tall, float depth, const Color& color,
           bool braced = true) {
  // The rails are offset in y and z only, so the beam keeps its full section only when it runs
  // along x, as it does in both gantries.
  const Vec3 up{0, tall / 2, 0}, back{0, 0, depth / 2};
  for (const Vec3& o : {up + back, up - back, -up + back, -up - back}) b.tube(from + o, to + o, 0.05f, color, 4);
  const float length = distance(from, to);
  // A 13 m beam gives 13 / 1.2 = 10.8, so 10 bays of 1.3 m, each with a diagonal from the lower
  // rail to the upper one on the front and the back.
  const int bays = braced ? std::max(2, static_cast<int>(length / 1.2f)) : 0;
  for (int i = 0; i < bays; ++i) {
    const Vec3 a = from + (to - from) * (static_cast<float>(i) / bays), c = from + (to - from) * (static_cast<float>(i + 1) / bays);
    b.tube(a - up + back, c + up + back, 0.025f, color, 3);
    b.tube(a - up - back, c + up - back, 0.025f, color, 3);
  }
}

/// A pennant on a short pole at `top`, fluttering along +x.
void pennant(MeshBuilder& b, const Vec3& top, const Color& color) {
  b.tube(top, top + Vec3{0, 1.2f, 0}, 0.03f, kDarkPost, 4);
  // The same three corners are used twice with opposite normals, so the flag has a lit face
  // towards +z and another towards -z.
  b.triangle(top + Vec3{0, 1.2f, 0}, top + Vec3{0, 0.7f, 0}, top + Vec3{0.8f, 0.95f, 0.05f}, color, {0, 0, 1});
  b.triangle(top + Vec3{0, 1.2f, 0}, top + Vec3{0, 0.7f, 0}, top + Vec3{0.8f, 0.95f, 0.05f}, color, {0, 0, -1});
}

/// The posts' feet: a wedge of concrete.
void footing(MeshBuilder& b, const Vec3& at) {
  // Raising the centre by half the 0.35 m height puts the underside exactly on `at`.
  b.taperedBox({1.1f, 0.35f, 1.1f}, at + Vec3{0, 0.175f, 0}, 0.15f, {0.6f, 0.59f, 0.56f, 1});
}

}  // namespace

Mesh checkpointArch(float width, float height) {
  MeshBuilder b;
  // The pylons' centres stand 0.4 m outside the width. With their 0.32 m radius that leaves 8 cm
  // beyond the asked width on each side, so a thicker pylon needs a larger offset here.
  const float half = width / 2 + 0.4f;
  for (const float side : {-1.f, 1.f}) {
    const Vec3 base{side * half, 0, 0};
    footing(b, base);
    // Round pylons striped orange and white.
    const int bands = 6;
    for (int i = 0; i < bands; ++i) {
      const float y0 = height * static_cast<float>(i) / bands, y1 = height * static_cast<float>(i + 1) / bands;
      b.cylinder(base + Vec3{0, (y0 + y1) / 2, 0}, Vec3::up(), 0.32f, y1 - y0, 10, i % 2 ? kWhite : kOrange);
    }
    b.cylinder(base + Vec3{0, height + 0.1f, 0}, Vec3::up(), 0.38f, 0.2f, 10, kDarkPost);
    pennant(b, base + Vec3{0, height + 0.2f, 0}, kOrange);
  }
  // The banner: orange chevrons pointing the way on white, framed dark, the same seen from both ways.
  const float bannerH = 1.25f, top = height - 0.05f;
  b.box({half * 2, bannerH, 0.2f}, {0, top - bannerH / 2, 0}, kWhite);
  b.box({half * 2 + 0.1f, 0.12f, 0.26f}, {0, top, 0}, kDarkPost);
  b.box({half * 2 + 0.1f, 0.12f, 0.26f}, {0, top - bannerH, 0}, kDarkPost);
  // A width of 12 m gives 12 / 2.2 = 5.45, so 5 chevrons. They share the 12.8 m between the pylon
  // centres, 2.56 m apart, with half a step left at either end.
  const int chevrons = std::max(3, static_cast<int>(width / 2.2f));
  for (int i = 0; i < chevrons; ++i) {
    const float x = -half + half * 2 * (static_cast<float>(i) + 0.5f) / chevrons, y = top - bannerH / 2;
    for (const float face : {-1.f, 1.f}) {
      // The banner's faces lie at 0.1 m, so the chevrons sit 1 cm in front of them; in the same
      // plane the two would flicker.
      const float z = face * 0.11f;
      b.quad({x - 0.35f, y + 0.4f, z}, {x - 0.05f, y + 0.4f, z}, {x + 0.3f, y, z}, {x, y, z}, kOrange, {0, 0, face});
      b.quad({x, y, z}, {x + 0.3f, y, z}, {x - 0.05f, y - 0.4f, z}, {x - 0.35f, y - 0.4f, z}, kOrange, {0, 0, face});
    }
  }
  return b.build("checkpointArch");
}

Mesh speedGate(float width, float height, bool far) {
  MeshBuilder b;
  // The mast is 0.6 m across but its foot plate 0.9 m, so an offset of 0.5 m keeps the plate 5 cm
  // clear of the asked width.
  const float half = width / 2 + 0.5f;
  for (const float side : {-1.f, 1.f}) mast(b, {side * half, 0, 0}, height, 0.6f, kSteel, !far);
  // The beam's centre is lowered by half its 0.7 m height, so its top rails are level with the top
  // of the masts. The far version keeps the outline and drops only the braces.
  truss(b, {-half, height - 0.35f, 0}, {half, height - 0.35f, 0}, 0.7f, 0.6f, kSteel, !far);
  // The sign board, blue with yellow speed bars, on the gantry's front (the way vehicles come from, -z).
  b.box({width * 0.7f, 1.1f, 0.1f}, {0, height - 0.35f, -0.4f}, kBlue);
  // Larger than the blue board by 0.12 m each way and set behind it, so only a 6 cm white border
  // shows.
  b.box({width * 0.7f + 0.12f, 1.22f, 0.06f}, {0, height - 0.35f, -0.34f}, kWhite);
  for (int i = 0; i < 5; ++i) {
    const float x = -width * 0.28f + width * 0.14f * static_cast<float>(i);
    const float tall = 0.25f + 0.12f * static_cast<float>(i);
    // The half height in the centre's y cancels out, so all five bars stand on one line at height
    // - 0.7 and only their tops climb, from 0.25 to 0.73 m tall. They have to stay inside the
    // board, which reaches from height - 0.9 to height + 0.2.
    b.box({width * 0.08f, tall, 0.04f}, {x, height - 0.35f - 0.45f + tall / 2 + 0.1f, -0.47f}, kYellow);
  }
  // The speed camera on top, its lens looking back down the road.
  b.box({0.7f, 0.45f, 0.9f}, {0, height + 0.3f, 0}, kPost);
  b.box({0.74f, 0.08f, 1.0f}, {0, height + 0.56f, 0}, kDarkPost);
  // The camera's body ends at z = -0.45, so the barrel starts just inside it and the glass is set
  // in front of the barrel's end at -0.56.
  b.cylinder({0, height + 0.3f, -0.5f}, {0, 0, 1}, 0.16f, 0.12f, 10, kBlack);
  b.cylinder({0, height + 0.3f, -0.57f}, {0, 0, 1}, 0.09f, 0.02f, 8, {0.2f, 0.35f, 0.6f, 1});
  b.box({0.12f, 0.12f, 0.06f}, {0.25f, height + 0.43f, -0.47f}, kRed);
  return b.build("speedGate");
}

Mesh finishArch(float width, float height, bool far) {
  MeshBuilder b;
  // The mast's foot plate is 1 m wide here, so 0.6 m leaves 10 cm between it and the asked width.
  const float half = width / 2 + 0.6f;
  for (const float side : {-1.f, 1.f}) {
    mast(b, {side * half, 0, 0}, height + 0.6f, 0.7f, kDarkPost, !far);
    pennant(b, {side * half, height + 0.6f, 0}, side < 0 ? kRed : kWhite);
  }
  truss(b, {-half, height - 0.2f, 0}, {half, height - 0.2f, 0}, 0.5f, 0.7f, kDarkPost, !far);
  // The chequered banner below the truss, and a red strip along its foot.
  const float span = half * 2 - 0.6f;
  // The count is rounded down and the squares are stretched to fill the span: for a width of 14 m
  // the span is 14.6 m, giving 19 columns of about 0.77 m.
  const int columns = std::max(8, static_cast<int>(span / 0.75f)), rows = 3;
  // The chequers start just under the truss, whose lower rails are at height - 0.45. Three rows of
  // 0.42 m and the red strip end at height - 1.94, so a 6 m gantry leaves 4.06 m to drive under.
  const float w = span / static_cast<float>(columns), cellH = 0.42f, top = height - 0.5f;
  for (int row = 0; row < rows; ++row)
    for (int i = 0; i < columns; ++i)
      b.box({w, cellH, 0.14f}, {-span / 2 + w * (static_cast<float>(i) + 0.5f), top - cellH * (static_cast<float>(row) + 0.5f), 0},
            (i + row) % 2 ? kBlack : kWhite);
  b.box({span, 0.18f, 0.16f}, {0, top - cellH * rows - 0.09f, 0}, kRed);
  // The line on the road.
  const int tiles = std::max(8, static_cast<int>(width / 0.8f));
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < tiles; ++i) {
      const float x0 = -width / 2 + width / tiles * static_cast<float>(i), x1 = x0 + width / tiles;
      const float z0 = -0.4f + 0.4f * static_cast<float>(row), z1 = z0 + 0.4f;
      // Near and far tiles both have their top at 3 cm, so the line keeps its height when one mesh
      // replaces the other. The sum of row and column alternates the colours in both directions.
      const Color& c = (i + row) % 2 ? kBlack : kWhite;
      // Its 2 cm sides are too thin to see from afar: only the top there.
      if (far) b.quad({x0, 0.03f, z0}, {x1, 0.03f, z0}, {x1, 0.03f, z1}, {x0, 0.03f, z1}, c, {0, 1, 0});
      else b.box({width / tiles, 0.02f, 0.4f}, {(x0 + x1) / 2, 0.02f, (z0 + z1) / 2}, c);
    }
  return b.build("finishArch");
}

Mesh coin(float radius) {
  MeshBuilder b;
  const Vec3 axis{0, 0, 1};
  // The coin's faces look along z, so it shows its edge and its face in turn when spun about y.
  const float thick = radius * 0.16f;
  b.cylinder({}, axis, radius, thick, 22, kGold);
  b.cylinder({}, axis, radius * 0.84f, thick * 1.3f, 22, kGoldDark);
  // A raised star on both faces.
  for (const float face : {-1.f, 1.f}) {
    // The dark disc is 1.3 times as thick as the rim and so reaches 0.65 of `thick`; 0.7 puts the
    // star just above it. For a 0.6 m coin that is 67.2 mm against 62.4 mm from the middle, and a
    // lower factor would bury the star.
    const float z = face * thick * 0.7f;
    for (int i = 0; i < 5; ++i) {
      // The first point is at 90 degrees, straight up, and the others follow every 72. The inner
      // corners lie 36 degrees to either side, so each is shared with the neighbouring point and
      // the five pieces close without gaps.
      const float a = kPi / 2 + 2 * kPi * static_cast<float>(i) / 5, inner0 = a - kPi / 5, inner1 = a + kPi / 5;
      const Vec3 tip{std::cos(a) * radius * 0.62f, std::sin(a) * radius * 0.62f, z};
      const Vec3 p0{std::cos(inner0) * radius * 0.26f, std::sin(inner0) * radius * 0.26f, z};
      const Vec3 p1{std::cos(inner1) * radius * 0.26f, std::sin(inner1) * radius * 0.26f, z};
      b.triangle(tip, p0, p1, kGold, {0, 0, face});
      // Fills the wedge between the centre and the two inner corners, which the point's own
      // triangle leaves open.
      b.triangle({0, 0, z}, p0, p1, kGold, {0, 0, face});
    }
  }
  return b.build("coin");
}

Mesh boulder(float radius, uint32_t seed) {
  MeshBuilder b;
  // The boulder is centred on its origin, so it reaches about 0.86 of the radius below it, before
  // roughness. Whoever places it on the ground must allow for that.
  b.blob({}, {radius, radius * 0.86f, radius * 0.94f}, 9, 6, 0.22f, seed, kStone, 0.1f);
  // A few chips and a patch of moss on top.
  b.blob({radius * 0.45f, radius * 0.55f, -radius * 0.2f}, Vec3::one() * (radius * 0.38f), 5, 3, 0.3f, seed + 3,
         shade(kStone, 1.08f), 0.1f);
  // The moss is centred at 0.72 of the radius and is 0.18 high, so it tops out near 0.9, just over
  // the stone's 0.86. Most of it is hidden inside the stone.
  b.blob({-radius * 0.2f, radius * 0.72f, radius * 0.15f}, {radius * 0.45f, radius * 0.18f, radius * 0.4f}, 6, 3, 0.2f,
         seed + 7, {0.33f, 0.42f, 0.22f, 1}, 0.1f);
  Mesh m = b.build("boulder");
  return m;
}

Mesh pondSurface(float radius) {
  // Rings from the middle out: deep blue-green in the middle, lighter towards the bank, and foam (uv.y, the
  // water shader's shore) on the outer ring. Alpha rises towards the middle so the bed shows at the edge.
  Mesh m("pondSurface");
  constexpr int kSegments = 32, kRings = 5;
  std::vector<Vec3> v;
  std::vector<Color> c;
  std::vector<Vec2> uv;
  std::vector<int> t;
  // The centre is vertex 0 and has no ring of its own; the index helper below relies on it being
  // added first.
  v.push_back({0, 0, 0});
  c.push_back({0.1f, 0.3f, 0.42f, 0.92f});
  uv.push_back({0.5f, 0});
  for (int r = 1; r <= kRings; ++r) {
    const float k = static_cast<float>(r) / kRings;
    const Color deep{0.1f, 0.3f, 0.42f, 0.92f}, shallow{0.28f, 0.52f, 0.56f, 0.55f};
    // Squaring k keeps the deep colour wide and puts most of the change near the bank: on ring 3,
    // k = 0.6 gives 0.36, so alpha has fallen only from 0.92 to about 0.79.
    const Color col{deep.r + (shallow.r - deep.r) * k * k, deep.g + (shallow.g - deep.g) * k * k,
                    deep.b + (shallow.b - deep.b) * k * k, deep.a + (shallow.a - deep.a) * k * k};
    for (int i = 0; i < kSegments; ++i) {
      const float a = 2 * kPi * static_cast<float>(i) / kSegments;
      v.push_back({std::cos(a) * radius * k, 0, std::sin(a) * radius * k});
      c.push_back(col);
      // Foam is full on the outer ring, 0.25 on the one inside it and 0 further in, so it fades
      // over the outermost two bands.
      uv.push_back({0.5f, r == kRings ? 1.f : r == kRings - 1 ? 0.25f : 0.f});
    }
  }
  // Turns ring and segment into a vertex index. The modulo joins the last segment to the first:
  // ring(1, 32) is 1 again, and ring 5 starts at 1 + 4 * 32 = 129.
  auto ring = [](int r, int i) { return r == 0 ? 0 : 1 + (r - 1) * kSegments + (i % kSegments); };
  for (int i = 0; i < kSegments; ++i) t.insert(t.end(), {0, ring(1, i + 1), ring(1, i)});
  for (int r = 1; r < kRings; ++r)
    for (int i = 0; i < kSegments; ++i) {
      const int a = ring(r, i), b = ring(r, i + 1), d = ring(r + 1, i), e = ring(r + 1, i + 1);
      t.insert(t.end(), {a, b, e, a, e, d});
    }
  // Clockwise seen from above (the surface faces up).
  for (size_t i = 0; i + 2 < t.size(); i += 3)
    if (cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]).y < 0) std::swap(t[i + 1], t[i + 2]);
  m.setVertices(std::move(v));
  m.setColors(std::move(c));
  m.setUv(std::move(uv));
  // The count comes from the mesh because `v` has already been moved from, so the vertices must be
  // set before the normals.
  m.setNormals(std::vector<Vec3>(m.vertices().size(), Vec3::up()));
  m.setTriangles(std::move(t));
  return m;
}

Mesh pondBank(float radius) {
  MeshBuilder b;
  constexpr int kPieces = 28;
  // A ring of wet sand just inside the water's edge sloping up to dry mud outside it.
  for (int i = 0; i < kPieces; ++i) {
    // Both angles come from whole piece numbers, so neighbouring pieces meet at the same points
    // all the way round.
    const float a0 = 2 * kPi * static_cast<float>(i) / kPieces, a1 = 2 * kPi * static_cast<float>(i + 1) / kPieces;
    auto at = [&](float r, float a, float y) { return Vec3{std::cos(a) * r, y, std::sin(a) * r}; };
    // The sand rises from -0.06 to 0.03 over 1 m and crosses y = 0 about 13 cm inside the radius,
    // which is where a water surface at that height would meet it. The radius has to be above 0.8
    // m, or the inner edge passes through the centre.
    b.quad(at(radius - 0.8f, a0, -0.06f), at(radius - 0.8f, a1, -0.06f), at(radius + 0.2f, a1, 0.03f),
           at(radius + 0.2f, a0, 0.03f), kSand, {0, 1, 0});
    b.quad(at(radius + 0.2f, a0, 0.03f), at(radius + 0.2f, a1, 0.03f), at(radius + 1.6f, a1, 0.02f),
           at(radius + 1.6f, a0, 0.02f), i % 3 ? kMud : shade(kMud, 0.9f), {0, 1, 0});
  }
  // Stones and reeds around the shore.
  for (int i = 0; i < 14; ++i) {
    // Adding 0, 0.37 or 0.74 of a step makes the spacing uneven: items 1, 2 and 3 land at steps
    // 1.37, 2.74 and 3. The shift must stay below one step to keep them in order.
    const float a = 2 * kPi * (static_cast<float>(i) + 0.37f * static_cast<float>(i % 3)) / 14;
    const Vec3 at{std::cos(a) * (radius + 0.6f), 0.05f, std::sin(a) * (radius + 0.6f)};
    if (i % 2 == 0) {
      b.blob(at, {0.3f, 0.18f, 0.26f}, 5, 3, 0.3f, static_cast<uint32_t>(i + 1), kStone, 0.1f);
    } else {
      for (int k = 0; k < 4; ++k) {
        // The remainder and the whole-number division of k lay the four stems out in a 2 by 2
        // patch. Their heights grow from 0.9 to 1.35 m and their lean changes from -x to +x.
        const Vec3 foot = at + Vec3{0.12f * static_cast<float>(k % 2) - 0.06f, 0, 0.1f * static_cast<float>(k / 2) - 0.05f};
        b.tube(foot, foot + Vec3{0.05f * static_cast<float>(k - 2), 0.9f + 0.15f * static_cast<float>(k), 0.03f}, 0.015f,
               {0.42f, 0.55f, 0.25f, 1}, 3);
      }
      b.box({0.05f, 0.16f, 0.05f}, at + Vec3{0, 1.0f, 0}, {0.45f, 0.3f, 0.15f, 1});
    }
  }
  return b.build("pondBank");
}

Mesh bridgePlank(const Vec3& size) {
  MeshBuilder b;
  // Two boards side by side along the plank, their grain in stripes, with nail heads over the beams.
  const int boards = 2;
  const float boardDepth = size.z / boards;
  for (int i = 0; i < boards; ++i) {
    const float z = -size.z / 2 + boardDepth * (static_cast<float>(i) + 0.5f);
    // Each board fills 94 percent of its share of the depth, which leaves a dark gap between the
    // two.
    b.box({size.x, size.y, boardDepth * 0.94f}, {0, 0, z}, i % 2 ? kWood : shade(kWood, 0.9f));
    // The stripe runs from 0.375 to 0.525 of the thickness above the middle, so on a 10 cm plank
    // it stands 2.5 mm proud of the top. The 1.001 in length does the same at the ends, where
    // equal faces would flicker.
    b.box({size.x * 1.001f, size.y * 0.15f, boardDepth * 0.2f}, {0, size.y * 0.45f, z + boardDepth * 0.2f}, shade(kWood, 0.8f));
    for (const float x : {-size.x * 0.42f, size.x * 0.42f})
      b.box({0.04f, 0.01f, 0.04f}, {x, size.y / 2 + 0.005f, z}, kDarkPost);
  }
  return b.build("bridgePlank");
}

Mesh bridgeFrame(float length, float width, float deckHeight) {
  MeshBuilder b;
  // Posts are at most a little over 3 m apart on long bridges: 10 m gives 3 + 1 = 4 posts, 3.33 m
  // apart. There are at least two, which also keeps the division by posts - 1 below from being by
  // zero.
  const int posts = std::max(2, static_cast<int>(length / 3) + 1);
  for (const float side : {-1.f, 1.f}) {
    const float x = side * (width / 2 + 0.15f);
    std::vector<Vec3> tops;
    for (int i = 0; i < posts; ++i) {
      const float z = -length / 2 + length * static_cast<float>(i) / static_cast<float>(posts - 1);
      b.cylinder({x, (deckHeight + 1.2f) / 2, z}, Vec3::up(), 0.13f, deckHeight + 1.2f, 6, kWoodDark);
      b.cone({x, deckHeight + 1.2f, z}, 0.13f, 0.1f, 6, kWoodDark);
      // The ropes are tied 10 cm below the post's top, and the second rail reuses these points 0.5
      // m lower.
      tops.push_back({x, deckHeight + 1.1f, z});
    }
    // Rope rails sagging between the posts, and the beam under the deck.
    for (const float drop : {0.f, 0.5f})
      for (size_t i = 0; i + 1 < tops.size(); ++i) {
        const Vec3 a = tops[i] - Vec3{0, drop, 0}, c = tops[i + 1] - Vec3{0, drop, 0};
        // Each rope is two straight pieces meeting 18 cm below the line between its ends, which is
        // enough to read as a sag.
        const Vec3 mid = (a + c) * 0.5f - Vec3{0, 0.18f, 0};
        b.tube(a, mid, 0.035f, kRope, 4);
        b.tube(mid, c, 0.035f, kRope, 4);
      }
    // The beam's top is at deckHeight - 0.05, so it stays below the level the deck is laid at.
    b.box({0.22f, 0.3f, length}, {side * (width / 2 - 0.3f), deckHeight - 0.2f, 0}, kWoodDark);
  }
  return b.build("bridgeFrame");
}

Mesh barrierBar(float width) {
  MeshBuilder b;
  // Stripes are stretched to fill the bar: 5 m gives 5 / 0.8 = 6.25, so 6 stripes of about 0.83 m.
  // The bar is centred on its origin in all directions.
  const int stripes = std::max(2, static_cast<int>(width / 0.8f));
  const float w = width / static_cast<float>(stripes);
  for (int i = 0; i < stripes; ++i)
    b.box({w, 0.35f, 0.2f}, {-width / 2 + w * (static_cast<float>(i) + 0.5f), 0, 0}, i % 2 ? kWhite : kRed);
  // These blocks are 2 cm deeper than the bar, so they show 1 cm on its front and back but are
  // hidden from above.
  for (const float x : {-width / 2 + 0.3f, width / 2 - 0.3f})
    b.box({0.18f, 0.12f, 0.22f}, {x, 0, 0}, {1, 0.75f, 0.2f, 1});
  return b.build("barrierBar");
}

Mesh windmillTower(float height) {
  MeshBuilder b;
  // A tapering tower of weatherboards, a darker band every few boards, a cap and a door with windows.
  const int bands = 8;
  for (int i = 0; i < bands; ++i) {
    const float y0 = height * static_cast<float>(i) / bands, y1 = height * static_cast<float>(i + 1) / bands;
    // The radius shrinks evenly from 1.5 m at the ground to 1 m at the top. Each band ends with
    // the radius the next one starts with, so the wall has no steps.
    const float r0 = 1.5f - 0.5f * y0 / height;
    MeshBuilder::Section lo, hi;
    lo.z = y0;
    hi.z = y1;
    const float r1 = 1.5f - 0.5f * y1 / height;
    for (int k = 0; k < 8; ++k) {
      const float a = 2 * kPi * static_cast<float>(k) / 8;
      lo.outline.push_back({std::cos(a) * r0, std::sin(a) * r0});
      hi.outline.push_back({std::cos(a) * r1, std::sin(a) * r1});
    }
    // Lofted along y: the sections lie in x-z planes (the loft runs along its own z, turned up here).
    b.setPlacement(Mat4::trs({}, Quat::euler(-90, 0, 0), Vec3::one()));
    b.loft({lo, hi}, [&](const Vec3&, int) { return i % 3 == 2 ? Color{0.78f, 0.76f, 0.7f, 1} : kPost; }, 0, false, false);
    // The placement applies to everything added after it, so without this reset the roof, door and
    // windows would be turned over as well.
    b.setPlacement(Mat4::identity());
  }
  b.cone({0, height - 0.1f, 0}, 1.35f, 1.6f, 8, kRed);
  b.box({0.9f, 1.7f, 0.1f}, {0, 0.85f, 1.45f}, kWoodDark);
  for (const float y : {height * 0.4f, height * 0.7f})
    b.box({0.5f, 0.6f, 0.1f}, {0, y, 1.5f - 0.5f * y / height - 0.02f}, {0.2f, 0.3f, 0.4f, 1});
  b.box({1.4f, 1.2f, 1.6f}, {0, height + 0.4f, 0.6f}, kRed);
  return b.build("windmillTower");
}

Mesh windmillSails(float radius) {
  MeshBuilder b;
  for (int i = 0; i < 4; ++i) {
    // The quarter turns are about x, so the sails lie in the y-z plane and the finished mesh has
    // to be spun about its x axis.
    const Quat turn = Quat::euler(90.f * static_cast<float>(i), 0, 0);
    b.setPlacement(Mat4::trs({}, turn, Vec3::one()));
    b.box({0.12f, radius, 0.16f}, {0, radius / 2, 0}, kWoodDark);
    // A lattice frame with canvas on it.
    b.box({0.04f, radius * 0.78f, 0.95f}, {0, radius * 0.58f, 0.55f}, kWhite);
    for (int k = 0; k < 5; ++k)
      b.box({0.06f, 0.05f, 1.05f}, {0.03f, radius * (0.22f + 0.18f * static_cast<float>(k)), 0.55f}, kWoodDark);
  }
  // The hub is shared by all four sails and must not inherit the last one's turn.
  b.setPlacement(Mat4::identity());
  b.cylinder({}, {1, 0, 0}, 0.35f, 0.5f, 8, kDarkPost);
  return b.build("windmillSails");
}

Mesh buoy() {
  MeshBuilder b;
  // The body reaches from 0.3 m below the origin to 0.5 m above it. The white band is 2 cm wider
  // in radius so that it covers the red instead of sharing its surface.
  b.cylinder({0, 0.1f, 0}, Vec3::up(), 0.5f, 0.8f, 12, kRed);
  b.cylinder({0, 0.3f, 0}, Vec3::up(), 0.52f, 0.2f, 12, kWhite);
  b.cone({0, 0.5f, 0}, 0.5f, 0.3f, 12, kRed);
  b.tube({0, 0.7f, 0}, {0, 1.5f, 0}, 0.05f, kDarkPost, 6);
  b.blob({0, 1.55f, 0}, Vec3::one() * 0.15f, 8, 4, 0, 1, kYellow);
  return b.build("buoy");
}

Mesh roadSign(float height) {
  MeshBuilder b;
  b.tube({0, 0, 0}, {0, height + 0.4f, 0}, 0.06f, kDarkPost, 6);
  // A diamond warning board with a bend arrow, the same on both faces.
  const float y = height + 0.5f, s = 0.75f;
  for (const float face : {-1.f, 1.f}) {
    const float z = face * 0.04f;
    b.quad({0, y - s, z}, {s, y, z}, {0, y + s, z}, {-s, y, z}, kYellow, {0, 0, face});
    // Multiplying z by more than 1 moves the arrow outwards on either face, since z carries the
    // face's sign. A fixed offset would push it into the board on one of them.
    b.box({0.12f, 0.5f, 0.02f}, {-0.1f, y - 0.1f, z * 1.5f}, kBlack);
    b.box({0.4f, 0.12f, 0.02f}, {0.06f, y + 0.1f, z * 1.5f}, kBlack);
    b.triangle({0.2f, y + 0.28f, z * 1.6f}, {0.2f, y - 0.08f, z * 1.6f}, {0.42f, y + 0.1f, z * 1.6f}, kBlack, {0, 0, face});
  }
  b.box({1.5f, 0.06f, 0.09f}, {0, y, 0}, kDarkPost);
  return b.build("roadSign");
}

namespace {

// Body size is width, height and length along x, y and z, in metres. The leg length also sets how
// high the body is carried. `antlers` switches more than the horns: tail tuft, muzzle colour and
// udder follow it too. The values are given by position, so their order matters.
struct Build {
  Vec3 bodySize;
  float legLength, legThickness;
  Color coat, patch, hoof;
  bool antlers;
};

/// A four-legged animal from its proportions: a barrel of a body with a chest and a rump, a neck and head
/// with ears, muzzle and horns or antlers, jointed legs with hooves, a tail.
AnimalModel quadruped(const Build& k) {
  AnimalModel a;
  const Vec3 s = k.bodySize;
  // The body's middle, counted from the ground: for the cow 0.75 + 0.85 / 2 = 1.175 m. The animal
  // faces +z.
  const float bodyY = k.legLength + s.y / 2;
  MeshBuilder body;
  // The barrel: sections along z, wider at the chest and rump, the back a little higher at the shoulder.
  std::vector<MeshBuilder::Section> barrel;
  // The three tables are read together, one entry for each section from rump to chest, as
  // fractions of the body's length, half width and height. They need the same number of entries as
  // the loop has turns.
  const float zs[] = {-0.5f, -0.42f, -0.2f, 0.1f, 0.36f, 0.5f};
  const float widths[] = {0.55f, 0.92f, 1.0f, 1.0f, 0.95f, 0.6f};
  const float tops[] = {0.35f, 0.48f, 0.5f, 0.5f, 0.55f, 0.42f};
  for (int i = 0; i < 6; ++i) {
    MeshBuilder::Section sec;
    sec.z = zs[i] * s.z;
    const float w = s.x / 2 * widths[i], top = bodyY + s.y * tops[i], bottom = bodyY - s.y * 0.45f * widths[i];
    for (int p = 0; p < 8; ++p) {
      const float ang = 2 * kPi * static_cast<float>(p) / 8;
      // The sine is rescaled from -1 .. 1 to 0 .. 1, so the outline runs exactly between the belly
      // and the back even though these lie at different distances from the middle.
      sec.outline.push_back({std::cos(ang) * w, bottom + (top - bottom) * (0.5f + 0.5f * std::sin(ang))});
    }
    barrel.push_back(std::move(sec));
  }
  body.loft(barrel,
            [&](const Vec3& c, int) {
              // A patch over the back behind the shoulder and one on the rump.
              const bool patch = (c.y > bodyY && c.z < -s.z * 0.1f && c.z > -s.z * 0.4f) ||
                                 (c.x > 0 && c.z > s.z * 0.05f && c.z < s.z * 0.3f && c.y < bodyY + s.y * 0.2f);
              return patch ? k.patch : k.coat;
            },
            0);
  // The tail, hanging from the rump with a tuft.
  body.tube({0, bodyY + s.y * 0.3f, -s.z / 2}, {0, bodyY - s.y * 0.35f, -s.z / 2 - 0.08f}, 0.03f, k.coat, 4);
  body.blob({0, bodyY - s.y * 0.4f, -s.z / 2 - 0.08f}, {0.05f, 0.1f, 0.05f}, 5, 3, 0.2f, 3,
            k.antlers ? kWhite : kBlack);
  if (!k.antlers) body.blob({0, bodyY - s.y * 0.45f, -s.z * 0.28f}, {0.14f, 0.1f, 0.16f}, 6, 3, 0.1f, 5, {0.9f, 0.7f, 0.7f, 1});
  a.body = body.build("animalBody");

  // The head: a neck rising forward from its origin, the skull and a muzzle, eyes and ears.
  MeshBuilder head;
  // Every part of the head scales with the body's width through this one length: about 0.68 m for
  // the cow and 0.41 m for the deer.
  const float hs = s.x * 0.75f;
  head.taperedBox({hs * 0.55f, hs * 0.95f, hs * 0.6f}, {0, hs * 0.35f, hs * 0.22f}, hs * 0.06f, k.coat);
  head.box({hs * 0.62f, hs * 0.6f, hs * 0.8f}, {0, hs * 0.82f, hs * 0.62f}, k.coat, 0, Quat::euler(12, 0, 0));
  head.box({hs * 0.5f, hs * 0.38f, hs * 0.36f}, {0, hs * 0.64f, hs * 1.08f}, k.antlers ? shade(k.coat, 0.7f) : k.patch, 0,
           Quat::euler(12, 0, 0));
  head.box({hs * 0.3f, hs * 0.12f, hs * 0.06f}, {0, hs * 0.6f, hs * 1.27f}, kBlack);
  for (const float side : {-1.f, 1.f}) {
    // The side factor mirrors eyes, ears and horns across x = 0, and the ears' tilt changes sign
    // with it so that both slope alike.
    head.box({0.05f, 0.05f, 0.05f}, {side * hs * 0.32f, hs * 0.95f, hs * 0.8f}, kBlack);
    head.box({hs * 0.32f, 0.05f, hs * 0.14f}, {side * hs * 0.42f, hs * 1.05f, hs * 0.45f}, k.coat, 0,
             Quat::euler(0, 0, side * 20));
    if (k.antlers) {
      const Vec3 base{side * hs * 0.2f, hs * 1.12f, hs * 0.5f};
      head.tube(base, base + Vec3{side * 0.12f, 0.45f, -0.08f}, 0.025f, kWoodDark, 4);
      head.tube(base + Vec3{side * 0.06f, 0.2f, -0.04f}, base + Vec3{side * 0.3f, 0.35f, 0.05f}, 0.02f, kWoodDark, 3);
      head.tube(base + Vec3{side * 0.1f, 0.36f, -0.06f}, base + Vec3{side * 0.06f, 0.6f, 0.1f}, 0.02f, kWoodDark, 3);
    } else {
      head.tube({side * hs * 0.25f, hs * 1.1f, hs * 0.5f}, {side * hs * 0.55f, hs * 1.25f, hs * 0.55f}, 0.03f, kPost, 4);
    }
  }
  a.head = head.build("animalHead");

  // A leg hangs from its hip: thigh, shin and hoof.
  MeshBuilder leg;
  // One leg mesh serves all four hips. It is built downwards from the origin, so turning it about
  // its own origin swings it from the hip; the hoof's sole is at -l and touches the ground when
  // the hip is at height l.
  const float t = k.legThickness, l = k.legLength;
  leg.taperedBox({t * 1.3f, l * 0.5f, t * 1.3f}, {0, -l * 0.25f, 0}, -t * 0.1f, k.coat);
  leg.box({t, l * 0.42f, t}, {0, -l * 0.66f, 0}, k.coat);
  leg.box({t * 1.15f, l * 0.12f, t * 1.25f}, {0, -l * 0.94f, t * 0.08f}, k.hoof);
  a.leg = leg.build("animalLeg");

  // The hips are drawn in from the body's edges by a share of the leg's thickness, so the thighs
  // stay under the barrel: the cow's are at 0.31 m to the side and 0.76 m along.
  const float hx = s.x / 2 - t * 0.7f, hz = s.z / 2 - t * 1.2f;
  // Front pair first, then the rear pair, with -x before +x in each.
  a.hips[0] = {-hx, l, hz};
  a.hips[1] = {hx, l, hz};
  a.hips[2] = {-hx, l, -hz};
  a.hips[3] = {hx, l, -hz};
  a.neck = {0, bodyY + s.y * 0.25f, s.z * 0.45f};
  // The box is lengthened by one head length and moved forward by half of it, so its back stays at
  // the rump: the cow's runs from -1 to about 1.68 m. Its height counts legs and body only, not
  // the raised head.
  a.boxSize = {s.x, l + s.y, s.z + hs};
  a.boxCentre = {0, a.boxSize.y / 2, hs / 2};
  return a;
}

}  // namespace

AnimalModel cow() {
  // The order is body size, leg length, leg thickness, coat, patch, hoof and antlers.
  return quadruped({{0.9f, 0.85f, 2.0f}, 0.75f, 0.2f, {0.94f, 0.93f, 0.89f, 1}, {0.1f, 0.1f, 0.1f, 1},
                    {0.2f, 0.16f, 0.12f, 1}, false});
}

AnimalModel deer() {
  // Lower in body but longer in leg than the cow, so the deer's back is at about 1.45 m against
  // her 1.6.
  return quadruped({{0.55f, 0.6f, 1.3f}, 0.85f, 0.12f, {0.62f, 0.4f, 0.22f, 1}, {0.86f, 0.76f, 0.6f, 1},
                    {0.15f, 0.1f, 0.08f, 1}, true});
}

}  // namespace offroad::item_models
