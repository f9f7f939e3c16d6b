#pragma once
// The scene's skid-mark manager: one object at the world origin that keeps the latest mark sections laid by
// the wheels (WheelGrip) in a ring and draws them as one mesh, rebuilt at the end of every frame in which
// sections were added. A mark is a chain of sections, each naming the one laid before it; section n lives
// in slot n modulo maxMarks, so the oldest sections are overwritten once the ring is full and quads whose
// earlier section was overwritten are no longer drawn.
//
// The mesh goes to the object's MeshFilter (one is added when missing). Its colours are black with the
// sections' intensity as alpha; the look (a transparent renderer) is scene data. Units: metres, world space.
#include <vector>

#include "platform/core/Script.h"
#include "platform/math/Vector.h"

namespace offroad {

class Mesh;

class SkidMarks : public Script {
 public:
  /// One cross-section of a mark; every field zero until the slot is first written.
  struct MarkSection {
    /// Centre point, lifted groundOffset along the normal.
    Vec3 pos;
    /// Ground normal.
    Vec3 normal;
    /// Unit sideways direction with w = 1 (zero until the section is joined to another).
    Vec4 tangent;
    /// Left and right edge points.
    Vec3 posl, posr;
    /// 0..1, the mark's darkness here.
    float intensity = 0;
    /// Number of the section laid before this one in the same mark; -1 for a mark's first section.
    int lastIndex = 0;
  };

  /// Sections kept; read when the object is created (values below 1 count as 1).
  int maxMarks = 1024;
  /// Width of a mark, metres.
  float markWidth = 0.275f;
  /// Height of a mark above the ground, metres.
  float groundOffset = 0.02f;

  /// Lays a section at `point` (world) on ground with unit `normal`. `intensity` above 1 counts as 1; below
  /// 0 (or not a number) lays nothing. `lastIndex`: the number this returned for the mark's previous
  /// section, or -1 (any negative) to begin a new mark. Returns the new section's number, or -1 when nothing
  /// was laid (also before the object is created).
  int AddSkidMark(const Vec3& point, const Vec3& normal, float intensity, int lastIndex);

  /// Sections laid so far.
  int numMarks() const { return numMarks_; }
  /// The ring, maxMarks slots.
  const std::vector<MarkSection>& sections() const { return skidmarks_; }
  /// Sections were added since the mesh was last built.
  bool updated() const { return updated_; }
  /// Rebuilds the mesh from the ring now (the end of the frame does this when sections were added).
  void rebuildMesh();
  /// The mesh the marks are drawn with; nullptr before the object is created.
  Mesh* mesh() const;

  void awake() override;
  void start() override;
  void lateUpdate() override;

 private:
  int numMarks_ = 0;
  std::vector<MarkSection> skidmarks_;
  bool updated_ = false;
};

}  // namespace offroad
