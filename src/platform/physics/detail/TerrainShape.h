#pragma once
// The height field of a TerrainCollider: Bullet's height-field shape over samples it owns, with an exact
// ray test of its own for short rays (the wheels' and the scripts' rays down to the ground cross a cell or
// two; Bullet's general walk costs several times more). Physics sources only.
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <vector>

namespace offroad {

namespace detail {
struct HeightSamples {
  std::vector<float> metres;
};
}  // namespace detail

class TerrainShape final : private detail::HeightSamples, public btHeightfieldTerrainShape {
 public:
  /// btCollisionShape::getUserIndex() of our terrain shapes.
  static constexpr int kUserIndex = 0x7e44a1;

  /// `resolution` x `resolution` samples in metres (row by row along +z, index z x resolution + x), heights
  /// 0 .. maxHeight, `cellX` and `cellZ` metres apart.
  TerrainShape(int resolution, std::vector<float> samples, float maxHeight, float cellX, float cellZ);

  /// Nearest crossing of the segment from -> to (the shape's own frame) with the surface, either side, as
  /// Bullet triangulates it. `handled` false when the segment crosses too many cells for this test (leave it
  /// to Bullet's). `t` is the fraction along the segment, `normal` the unit surface normal (not yet turned
  /// towards the ray).
  bool rayTest(const btVector3& from, const btVector3& to, bool& handled, float& t, btVector3& normal) const;
  /// Highest point of the surface over the x-z rectangle lo..hi (the shape's own frame), or +infinity when
  /// the rectangle spans more than 8 x 8 cells (too many to look at).
  float highestIn(const btVector3& lo, const btVector3& hi) const;

 private:
  btVector3 vertex(int x, int z) const;
  /// rayTest for a segment within one triangle's column (most rays down to the ground); false when it is
  /// not, `hit` telling otherwise whether it crosses the surface.
  bool rayInOneTriangle(const btVector3& from, const btVector3& to, bool& hit, float& t,
                        btVector3& normal) const;
  int resolution_;
  float cellX_, cellZ_, halfHeight_;
  float invCellX_, invCellZ_;
  /// Half the samples' span in cells: Bullet centres the field on its origin.
  float half_;
};

}  // namespace offroad
