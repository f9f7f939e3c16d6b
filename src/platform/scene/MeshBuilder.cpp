/*
 * Breaks solids down into quads and triangles and appends them to parallel vertex arrays (v_, n_,
 * c_) and an index list (t_). box, taperedBox, loft walls and cylinder sides go through quad,
 * which lays a grid of cells or hands over to flatQuad; cone, blob and loft caps use triangle or
 * flatQuad directly, and tube ends in cylinder. Shapes are worked out in their own space and
 * placement_ is applied just before vertices are stored. The facing direction passed down decides
 * normal and winding, so callers need only give corners in order around the edge. build copies out
 * what has gathered.
 */
#include "platform/scene/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/math/MathUtil.h"

namespace offroad {
namespace {

/// Two unit vectors at right angles to `axis` and to each other.
void basisAround(const Vec3& axis, Vec3& u, Vec3& w) {
  const Vec3 a = axis.normalized();
  // The helper must not run along the axis, or the cross product below would vanish. Up serves
  // until the axis is within about 26 degrees of vertical, then right takes over.
  const Vec3 helper = std::fabs(a.y) < 0.9f ? Vec3::up() : Vec3::right();
  u = cross(helper, a).normalized();
  w = cross(a, u).normalized();
}

// Rounds up so that pieces are no longer than about `cell`: 4 m at 0.3 gives 13.33, so 14 pieces.
// The 0.01 keeps float noise in an exact fit such as 0.6 / 0.3 from adding a third piece. Past 64
// pieces the cells grow instead.
int piecesFor(float length, float cell) {
  if (cell <= 0) return 1;
  return std::clamp(static_cast<int>(std::ceil(length / cell - 0.01f)), 1, 64);
}

}  // namespace

// Expects a point and normal that are already placed. The three arrays grow together, so one index
// in t_ serves them all.
int MeshBuilder::vertex(const Vec3& p, const Vec3& n, const Color& c) {
  v_.push_back(p);
  n_.push_back(n);
  c_.push_back(c);
  return static_cast<int>(v_.size()) - 1;
}

// Adds four vertices of its own and up to two triangles. The normal is worked out from the placed
// corners, so a placement that scales or mirrors still gets a true one; `facing` only settles its
// sign.
void MeshBuilder::flatQuad(const Vec3& a0, const Vec3& b0, const Vec3& c0, const Vec3& d0, const Color& color,
                           const Vec3& facing0) {
  const Vec3 a = placement_.multiplyPoint(a0), b = placement_.multiplyPoint(b0), c = placement_.multiplyPoint(c0),
             d = placement_.multiplyPoint(d0);
  const Vec3 facing = placement_.multiplyVector(facing0);
  // The cross product of the diagonals is twice the area long, and it still gives a normal when
  // two neighbouring corners coincide, where a product of two edges could be zero.
  Vec3 n = cross(c - a, d - b);
  if (n.sqrLength() < 1e-14f) return;  // a quad with no area
  n = n.normalized();
  if (dot(n, facing) < 0) n = -n;
  const int i0 = vertex(a, n, color), i1 = vertex(b, n, color), i2 = vertex(c, n, color), i3 = vertex(d, n, color);
  auto tri = [&](int x, int y, int z) {
    // A quad with two corners in one place keeps its one real triangle; the collapsed half is
    // dropped here.
    if (cross(v_[y] - v_[x], v_[z] - v_[x]).sqrLength() < 1e-16f) return;
    if (dot(cross(v_[y] - v_[x], v_[z] - v_[x]), n) < 0) std::swap(y, z);
    t_.insert(t_.end(), {x, y, z});
  };
  tri(i0, i1, i2);
  tri(i0, i2, i3);
}

// Splits by the longer of each pair of opposite edges, so no edge gets cells much over `cell`
// unless the limit of 64 is reached. Lengths are taken before placement, so a scaling placement
// stretches the cells too. A 4 by 1 m face at 0.3 becomes 14 by 4 cells with 15 * 5 = 75 vertices,
// against 224 at four a cell.
void MeshBuilder::quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Color& color,
                       const Vec3& facing, float cell) {
  const int nu = piecesFor(std::max(distance(a, b), distance(d, c)), cellOf(cell));
  const int nv = piecesFor(std::max(distance(a, d), distance(b, c)), cellOf(cell));
  if (nu == 1 && nv == 1) {
    flatQuad(a, b, c, d, color, facing);
    return;
  }
  // One grid of vertices for the whole face, shared by its cells: a flat face has one normal, and a dent
  // then bends the face as one sheet. Far fewer vertices to shade than four a cell.
  const Vec3 pa = placement_.multiplyPoint(a), pb = placement_.multiplyPoint(b), pc = placement_.multiplyPoint(c),
             pd = placement_.multiplyPoint(d);
  Vec3 n = cross(pc - pa, pd - pb);
  if (n.sqrLength() < 1e-14f) return;
  n = n.normalized();
  if (dot(n, placement_.multiplyVector(facing)) < 0) n = -n;
  const int first = static_cast<int>(v_.size());
  for (int j = 0; j <= nv; ++j)
    for (int i = 0; i <= nu; ++i) {
      const float u = static_cast<float>(i) / nu, w = static_cast<float>(j) / nv;
      // Blends along a-b and d-c first, then between them, so tapered faces fill evenly and the
      // outer rows lie on the face's own edges.
      const Vec3 bottom = pa + (pb - pa) * u, top = pd + (pc - pd) * u;
      vertex(bottom + (top - bottom) * w, n, color);
    }
  // A row holds nu + 1 vertices: with nu = 14, at(0, 1) is first + 15. This holds only because the
  // loop above stored them row by row with nothing in between.
  auto at = [&](int i, int j) { return first + j * (nu + 1) + i; };
  auto tri = [&](int x, int y, int z) {
    const Vec3 e = cross(v_[y] - v_[x], v_[z] - v_[x]);
    if (e.sqrLength() < 1e-16f) return;
    if (dot(e, n) < 0) std::swap(y, z);
    t_.insert(t_.end(), {x, y, z});
  };
  for (int j = 0; j < nv; ++j)
    for (int i = 0; i < nu; ++i) {
      tri(at(i, j), at(i + 1, j), at(i + 1, j + 1));
      tri(at(i, j), at(i + 1, j + 1), at(i, j + 1));
    }
}

// Keeps the corners as given and corrects the side afterwards; a sliver with next to no area adds
// nothing.
void MeshBuilder::triangle(const Vec3& a0, const Vec3& b0, const Vec3& c0, const Color& color, const Vec3& facing0) {
  const Vec3 a = placement_.multiplyPoint(a0), b = placement_.multiplyPoint(b0), c = placement_.multiplyPoint(c0);
  Vec3 n = cross(b - a, c - a);
  if (n.sqrLength() < 1e-14f) return;
  n = n.normalized();
  const Vec3 facing = placement_.multiplyVector(facing0);
  int i0 = vertex(a, n, color), i1 = vertex(b, n, color), i2 = vertex(c, n, color);
  // Normal and winding must turn together, or the face would be lit from one side and culled from
  // the other. The normals are already stored, so they are rewritten in place.
  if (dot(n, facing) < 0) {
    for (const int i : {i0, i1, i2}) n_[i] = -n;
    std::swap(i1, i2);
  }
  t_.insert(t_.end(), {i0, i1, i2});
}

// Turns the corners about `centre` and the six outward directions with them, so each face still
// knows its outside after a turn.
void MeshBuilder::box(const Vec3& size, const Vec3& centre, const Color& color, float cell, const Quat& turn) {
  const Vec3 h = size * 0.5f;
  auto p = [&](float x, float y, float z) { return centre + turn * Vec3{x, y, z}; };
  const Vec3 X = turn * Vec3::right(), Y = turn * Vec3::up(), Z = turn * Vec3::forward();
  quad(p(h.x, -h.y, -h.z), p(h.x, -h.y, h.z), p(h.x, h.y, h.z), p(h.x, h.y, -h.z), color, X, cell);
  quad(p(-h.x, -h.y, -h.z), p(-h.x, -h.y, h.z), p(-h.x, h.y, h.z), p(-h.x, h.y, -h.z), color, -X, cell);
  quad(p(-h.x, h.y, -h.z), p(h.x, h.y, -h.z), p(h.x, h.y, h.z), p(-h.x, h.y, h.z), color, Y, cell);
  quad(p(-h.x, -h.y, -h.z), p(h.x, -h.y, -h.z), p(h.x, -h.y, h.z), p(-h.x, -h.y, h.z), color, -Y, cell);
  quad(p(-h.x, -h.y, h.z), p(h.x, -h.y, h.z), p(h.x, h.y, h.z), p(-h.x, h.y, h.z), color, Z, cell);
  quad(p(-h.x, -h.y, -h.z), p(h.x, -h.y, -h.z), p(h.x, h.y, -h.z), p(-h.x, h.y, -h.z), color, -Z, cell);
}

void MeshBuilder::taperedBox(const Vec3& size, const Vec3& c, float inset, const Color& color, float cell) {
  const Vec3 h = size * 0.5f;
  // An inset as large as half the width would make the top edges meet or cross; the floor leaves a
  // ridge 2 cm wide. A width of 1 with inset 0.2 gives a top 0.6 wide.
  const float top = std::max(h.x - inset, 0.01f);
  const Vec3 b0{c.x - h.x, c.y - h.y, c.z - h.z}, b1{c.x + h.x, c.y - h.y, c.z - h.z}, b2{c.x + h.x, c.y - h.y, c.z + h.z},
      b3{c.x - h.x, c.y - h.y, c.z + h.z};
  const Vec3 t0{c.x - top, c.y + h.y, c.z - h.z}, t1{c.x + top, c.y + h.y, c.z - h.z}, t2{c.x + top, c.y + h.y, c.z + h.z},
      t3{c.x - top, c.y + h.y, c.z + h.z};
  // The straight sideways direction is enough for a sloping side, since quad takes the tilt of the
  // normal from the corners.
  quad(b1, b2, t2, t1, color, {1, 0, 0}, cell);
  quad(b0, b3, t3, t0, color, {-1, 0, 0}, cell);
  quad(t0, t1, t2, t3, color, {0, 1, 0}, cell);
  quad(b0, b1, b2, b3, color, {0, -1, 0}, cell);
  quad(b3, b2, t2, t3, color, {0, 0, 1}, cell);
  quad(b0, b1, t1, t0, color, {0, 0, -1}, cell);
}

// Builds each side as a separate flat quad, then two caps. With 6 sides that makes 24 + 14
// vertices and 24 triangles. Fewer than 3 sides is raised to 3, the least that encloses a volume.
void MeshBuilder::cylinder(const Vec3& centre, const Vec3& axis, float radius, float length, int sides,
                           const Color& color) {
  sides = std::max(sides, 3);
  Vec3 u, w;
  basisAround(axis, u, w);
  const Vec3 a = axis.normalized() * (length * 0.5f);
  auto rim = [&](int i) {
    const float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
    return (u * std::cos(t) + w * std::sin(t)) * radius;
  };
  for (int i = 0; i < sides; ++i) {
    const Vec3 r0 = rim(i), r1 = rim(i + 1);
    // The middle of the chord points straight out from the axis, which is what quad needs to pick
    // the outside.
    const Vec3 out = (r0 + r1) * 0.5f;
    quad(centre - a + r0, centre - a + r1, centre + a + r1, centre + a + r0, color, out);
  }
  // Each cap is one flat fan: its rim shares vertices between neighbouring wedges.
  for (const float end : {1.f, -1.f}) {
    const Vec3 cap = centre + a * end;
    // Caps bypass quad and triangle, so placement has to be applied here by hand, to the normal as
    // well as to the points.
    const Vec3 n = placement_.multiplyVector(a * end).normalized();
    const int middle = vertex(placement_.multiplyPoint(cap), n, color);
    const int first = static_cast<int>(v_.size());
    for (int i = 0; i < sides; ++i) vertex(placement_.multiplyPoint(cap + rim(i)), n, color);
    for (int i = 0; i < sides; ++i) {
      // The last wedge wraps to the first rim vertex, so a cap needs just `sides` rim vertices and
      // one in the middle.
      int p = first + i, q = first + (i + 1) % sides;
      if (dot(cross(v_[p] - v_[middle], v_[q] - v_[middle]), n) < 0) std::swap(p, q);
      t_.insert(t_.end(), {middle, p, q});
    }
  }
}

void MeshBuilder::cone(const Vec3& base, float radius, float height, int sides, const Color& color) {
  sides = std::max(sides, 3);
  const Vec3 tip = base + Vec3{0, height, 0};
  for (int i = 0; i < sides; ++i) {
    const float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
    const float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(sides);
    const Vec3 p0 = base + Vec3{std::cos(a0) * radius, 0, std::sin(a0) * radius};
    const Vec3 p1 = base + Vec3{std::cos(a1) * radius, 0, std::sin(a1) * radius};
    // Leans outward and up roughly as the slope does: radius 1 and height 2 give a rise of 0.5 for
    // 1 outward, square to the slope. Only its side counts, and the floor on height avoids
    // dividing by zero.
    const Vec3 out = (p0 + p1) * 0.5f - base + Vec3{0, radius * radius / std::max(height, 0.01f), 0};
    triangle(p0, p1, tip, color, out);
    // The bottom is closed wedge by wedge, each with its own three vertices.
    triangle(base, p0, p1, color, {0, -1, 0});
  }
}

void MeshBuilder::blob(const Vec3& centre, const Vec3& radii, int segments, int rings, float lumpiness,
                       uint32_t seed, const Color& color, float colorJitter) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  // Depends only on its two keys and the seed, not on call order, so neighbouring faces that ask
  // for the same corner get the same bump and the surface stays closed.
  auto hash = [seed](int a, int b) {
    uint32_t h = static_cast<uint32_t>(a) * 0x8da6b343u ^ static_cast<uint32_t>(b) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffu) / 65535.f;  // 0..1
  };
  auto point = [&](int ring, int seg) {
    const float v = kPi * static_cast<float>(ring) / static_cast<float>(rings);
    // The segment after the last is the first again, with the same angle and bump; otherwise a
    // crack would open along the seam.
    const int wrapped = seg % segments;
    const float u = 2 * kPi * static_cast<float>(wrapped) / static_cast<float>(segments);
    // The poles are one point each, whatever the segment.
    const int key = ring == 0 || ring == rings ? 0 : wrapped;
    // Maps 0..1 to -1..1 and scales it: lumpiness 0.3 gives factors from 0.7 to 1.3, applied along
    // the line from the centre.
    const float k = 1 + lumpiness * (hash(ring, key) * 2 - 1);
    return centre + Vec3{std::sin(v) * std::cos(u) * radii.x, std::cos(v) * radii.y, std::sin(v) * std::sin(u) * radii.z} * k;
  };
  for (int r = 0; r < rings; ++r)
    for (int sgm = 0; sgm < segments; ++sgm) {
      const Vec3 a = point(r, sgm), b = point(r, sgm + 1), c = point(r + 1, sgm + 1), d = point(r + 1, sgm);
      // The shifted keys keep a face's brightness from following the bump of its corner. A jitter
      // of 0.1 gives factors from 0.9 to 1.1; alpha is left alone.
      const float f = 1 + colorJitter * (hash(r + 97, sgm + 31) * 2 - 1);
      const Color col{color.r * f, color.g * f, color.b * f, color.a};
      const Vec3 out = (a + b + c + d) * 0.25f - centre;
      // In the first ring a and b are both the pole, in the last c and d are, so one triangle
      // covers each face there. At least 2 rings keep the two cases apart.
      if (r == 0) triangle(a, c, d, col, out);
      else if (r == rings - 1) triangle(a, b, d, col, out);
      else flatQuad(a, b, c, d, col, out);
    }
}

void MeshBuilder::tube(const Vec3& a, const Vec3& b, float radius, const Color& color, int sides) {
  const Vec3 along = b - a;
  const float length = along.length();
  // Two ends in one place give no direction to build along, and the division below would blow up.
  if (length < 1e-5f) return;
  cylinder((a + b) * 0.5f, along / length, radius, length, sides, color);
}

// Joins each outline edge to the same edge in the next section, then closes the ends. Fewer than
// two sections, fewer than three points or unequal outlines add nothing, since points are paired
// by index.
void MeshBuilder::loft(const std::vector<Section>& sections, const FaceColor& color, float cell, bool capStart,
                       bool capEnd, bool inward) {
  const float side = inward ? -1.f : 1.f;
  if (sections.size() < 2) return;
  const size_t points = sections.front().outline.size();
  if (points < 3) return;
  for (const Section& s : sections)
    if (s.outline.size() != points) return;
  auto centroid = [&](const Section& s) {
    // The plain average of the points, so it leans towards where they are crowded.
    Vec2 c{0, 0};
    for (const Vec2& p : s.outline) c = c + p;
    return c / static_cast<float>(points);
  };
  auto at = [](const Section& s, size_t i) { return Vec3{s.outline[i].x, s.outline[i].y, s.z}; };
  for (size_t k = 0; k + 1 < sections.size(); ++k) {
    const Section &s0 = sections[k], &s1 = sections[k + 1];
    const Vec2 c0 = centroid(s0), c1 = centroid(s1);
    for (size_t i = 0; i < points; ++i) {
      const size_t j = (i + 1) % points;
      const Vec3 a = at(s0, i), b = at(s0, j), c = at(s1, j), d = at(s1, i);
      const Vec3 mid = (a + b + c + d) * 0.25f;
      const Color col = color(mid, static_cast<int>(i));
      // The colour is asked once for the whole face before it is split, so a hole takes out a face
      // with all its cells.
      if (col.a <= 0) continue;
      const Vec2 axis = (c0 + c1) * 0.5f;
      // Outside means away from the average of the two section centres, seen along z. A face
      // centred right on that line has no such direction and is taken to face up.
      Vec3 out{mid.x - axis.x, mid.y - axis.y, 0};
      if (out.sqrLength() < 1e-10f) out = {0, 1, 0};
      quad(a, b, c, d, col, out * side, cell);
    }
  }
  auto cap = [&](const Section& s, float facingZ, int edge) {
    const Vec2 c = centroid(s);
    const Vec3 centre{c.x, c.y, s.z};
    // Caps pass -1 (start) and -2 (end) as the edge, so the colour function can tell them from
    // walls and can leave an end open with alpha 0.
    const Color col = color(centre, edge);
    if (col.a <= 0) return;
    float reach = 0;
    for (size_t i = 0; i < points; ++i) reach = std::max(reach, distance(centre, at(s, i)));
    // Rings around the centre, so the cap too has vertices all over.
    const int rings = piecesFor(reach, cellOf(cell));
    for (size_t i = 0; i < points; ++i) {
      const Vec3 p = at(s, i), q = at(s, (i + 1) % points);
      for (int r = 0; r < rings; ++r) {
        const float t0 = static_cast<float>(r) / rings, t1 = static_cast<float>(r + 1) / rings;
        const Vec3 a = centre + (p - centre) * t0, b = centre + (q - centre) * t0;
        const Vec3 c = centre + (q - centre) * t1, d = centre + (p - centre) * t1;
        if (r == 0) triangle(centre, d, c, col, {0, 0, facingZ * side});
        else flatQuad(a, b, c, d, col, {0, 0, facingZ * side});
      }
    }
  };
  if (capStart) cap(sections.front(), -1, -1);
  if (capEnd) cap(sections.back(), 1, -2);
}

// Copies the arrays, so more faces can follow and a later build includes the earlier ones.
Mesh MeshBuilder::build(const std::string& name) const {
  Mesh m(name);
  m.setVertices(v_);
  m.setNormals(n_);
  m.setColors(c_);
  m.setTriangles(t_);
  return m;
}

}  // namespace offroad
