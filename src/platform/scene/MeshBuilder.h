#pragma once
// Assembles low-poly models from flat-shaded faces: quads, triangles, boxes, cylinders, tubes between two
// points and lofts through cross-sections. Every face has its own vertices (flat shading) and is turned to
// face the side it is told. Faces can be split into small cells (`cell`, metres) so that scripts that bend
// a mesh (dents) find vertices wherever they press.
//
//   MeshBuilder b;
//   b.box({2, 1, 4}, {0, 0.5f, 0}, paint, 0.3f);
//   b.tube({-0.8f, 1, 0}, {0.8f, 1, 0}, 0.04f, chrome);
//   Mesh body = b.build("body");
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/math/Matrix4.h"
#include "platform/scene/Mesh.h"

namespace offroad {

class MeshBuilder {
 public:
  /// A cross-section of a loft: its outline at one z, points (x, y) in order around it (the same number
  /// in every section of a loft).
  struct Section {
    float z = 0;
    std::vector<Vec2> outline;
  };
  /// Picks the colour of one face of a loft from its centre and the outline edge it lies on (i: from point i
  /// to i + 1); returning a colour with alpha 0 leaves a hole there (a window opening, say).
  using FaceColor = std::function<Color(const Vec3& centre, int edge)>;

  /// Placement applied to everything added after it (identity to start with).
  void setPlacement(const Mat4& placement) { placement_ = placement; }
  const Mat4& placement() const { return placement_; }
  /// False leaves every face added after it in one piece whatever `cell` it is given: the same shape in far
  /// fewer triangles, with no vertices for dents (a body's look until its first dent).
  void setSplitsFaces(bool splits) { splitsFaces_ = splits; }

  /// A flat quad a-b-c-d (in order around its edge) facing `facing`, split into cells about `cell` metres
  /// (0: one piece).
  void quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Color& color, const Vec3& facing,
            float cell = 0);
  void triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Color& color, const Vec3& facing);
  /// A box of `size` centred on `centre`, turned by `turn` about its centre.
  void box(const Vec3& size, const Vec3& centre, const Color& color, float cell = 0,
           const Quat& turn = Quat::identity());
  /// A box whose top is narrower than its bottom by `inset` metres on each side (along x), for cabs and
  /// lamp housings.
  void taperedBox(const Vec3& size, const Vec3& centre, float inset, const Color& color, float cell = 0);
  /// A cylinder of `radius` along `axis` (unit, x, y or z or any), `length` long, centred on `centre`, with
  /// `sides` flat sides; the caps are closed.
  void cylinder(const Vec3& centre, const Vec3& axis, float radius, float length, int sides, const Color& color);
  /// A cone standing on `base` (its centre), `height` tall, with `sides` flat sides and a closed bottom.
  void cone(const Vec3& base, float radius, float height, int sides, const Color& color);
  /// A lumpy ball (crowns, bushes, rocks): a sphere of `radii` with `segments` around and `rings` from pole to
  /// pole whose points are pushed in or out by up to `lumpiness` (0..0.5) of the radius, the same way for
  /// the same `seed`; each face's colour varies by up to `colorJitter` in brightness.
  void blob(const Vec3& centre, const Vec3& radii, int segments, int rings, float lumpiness, uint32_t seed,
            const Color& color, float colorJitter = 0);
  /// A bar of `sides` flat sides from a to b (roll cages, rails, posts).
  void tube(const Vec3& a, const Vec3& b, float radius, const Color& color, int sides = 6);
  /// A closed shell through the sections (ordered along z), capped at both ends, its faces split into cells
  /// of about `cell` metres. `inward` turns every face to the inside (the lining of a cab or a tub, seen
  /// through its openings).
  void loft(const std::vector<Section>& sections, const FaceColor& color, float cell = 0, bool capStart = true,
            bool capEnd = true, bool inward = false);

  int vertexCount() const { return static_cast<int>(v_.size()); }
  /// The mesh so far (the builder keeps it).
  Mesh build(const std::string& name) const;

 private:
  int vertex(const Vec3& p, const Vec3& n, const Color& c);
  void flatQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Color& color, const Vec3& facing);
  float cellOf(float cell) const { return splitsFaces_ ? cell : 0; }
  Mat4 placement_ = Mat4::identity();
  bool splitsFaces_ = true;
  std::vector<Vec3> v_, n_;
  std::vector<Color> c_;
  std::vector<int> t_;
};

}  // namespace offroad
