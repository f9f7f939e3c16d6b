/*
 * Collects mark sections during a frame and turns them into one strip mesh in lateUpdate. awake
 * sizes the ring and makes sure there is a mesh to fill. AddSkidMark writes the next slot, derives
 * its edges from the section it continues and sets updated_; rebuildMesh then reads the slots and
 * emits a quad for each joined pair it keeps.
 */
#include "level/vehicle/SkidMarks.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/scene/Mesh.h"
#include "platform/scene/MeshFilter.h"

namespace offroad {

namespace {
const ClassRegistration<SkidMarks> kRegistration("SkidMarks", [](auto& c) {
  c.field("maxMarks", &SkidMarks::maxMarks);
  c.field("markWidth", &SkidMarks::markWidth);
  c.field("groundOffset", &SkidMarks::groundOffset);
  c.template readOnly<int>("numMarks", [](const SkidMarks& s) { return s.numMarks(); });
  c.template readOnly<bool>("updated", [](const SkidMarks& s) { return s.updated(); });
});
}  // namespace

void SkidMarks::awake() {
  // At least one slot, because AddSkidMark takes section numbers modulo this size. The size is
  // fixed here, so a later change to maxMarks does not resize the ring.
  skidmarks_.assign(static_cast<size_t>(std::max(1, maxMarks)), MarkSection{});
  MeshFilter* filter = gameObject().getComponent<MeshFilter>();
  if (!filter) filter = &gameObject().addComponent<MeshFilter>();
  if (!filter->sharedMesh) filter->setMesh(Mesh("skidmarks"));
}

void SkidMarks::start() {
  // Mark points are world positions, so the mesh must be drawn untransformed.
  Transform& t = transform();
  if (t.position() != Vec3::zero()) t.setPosition(Vec3::zero());
}

void SkidMarks::lateUpdate() {
  if (!updated_) return;
  updated_ = false;
  rebuildMesh();
}

Mesh* SkidMarks::mesh() const {
  if (!hasGameObject()) return nullptr;
  MeshFilter* filter = gameObject().getComponent<MeshFilter>();
  return filter ? filter->sharedMesh.get() : nullptr;
}

int SkidMarks::AddSkidMark(const Vec3& point, const Vec3& normal, float intensity, int lastIndex) {
  // Written as a negated >= so that NaN is refused too; an empty ring means awake has not run yet.
  if (skidmarks_.empty() || !(intensity >= 0)) return -1;
  intensity = std::min(intensity, 1.f);
  if (lastIndex < 0) lastIndex = -1;
  const int ring = static_cast<int>(skidmarks_.size());

  // numMarks_ keeps counting past the ring size: with 1024 slots, section 1025 goes to slot 1.
  MarkSection& s = skidmarks_[static_cast<size_t>(numMarks_ % ring)];
  s.pos = point + normal * groundOffset;
  s.normal = normal;
  s.intensity = intensity;
  s.lastIndex = lastIndex;
  // A first section has no direction yet, so its edges and tangent stay as the slot held them;
  // rebuildMesh draws no quad ending at it.
  if (lastIndex != -1) {
    MarkSection& p = skidmarks_[static_cast<size_t>(lastIndex % ring)];
    const Vec3 side = cross(s.pos - p.pos, normal).normalized();
    s.posl = s.pos + side * (markWidth * 0.5f);
    s.posr = s.pos - side * (markWidth * 0.5f);
    s.tangent = Vec4{side.x, side.y, side.z, 1};
    // The mark's second section supplies the direction that its first one lacked, so the first
    // takes over its tangent and edges.
    if (p.lastIndex == -1) {
      p.tangent = s.tangent;
      p.posl = s.posl;
      p.posr = s.posr;
    }
  }
  const int laid = numMarks_;
  ++numMarks_;
  updated_ = true;
  return laid;
}

void SkidMarks::rebuildMesh() {
  Mesh* m = mesh();
  if (!m) return;
  const int ring = static_cast<int>(skidmarks_.size());
  const int used = std::min(numMarks_, ring);
  std::vector<Vec3> vertices, normals;
  std::vector<Vec4> tangents;
  std::vector<Color> colors;
  std::vector<Vec2> uv;
  std::vector<int> triangles;
  for (int slot = 0; slot < used; ++slot) {
    const MarkSection& s = skidmarks_[static_cast<size_t>(slot)];
    // Joined only while the earlier section has not been overwritten.
    if (s.lastIndex == -1 || s.lastIndex <= numMarks_ - ring) continue;
    const MarkSection& p = skidmarks_[static_cast<size_t>(s.lastIndex % ring)];
    // Index of this quad's first vertex; it must be read before the four vertices are appended.
    const int k = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {p.posl, p.posr, s.posl, s.posr});
    normals.insert(normals.end(), {p.normal, p.normal, s.normal, s.normal});
    tangents.insert(tangents.end(), {p.tangent, p.tangent, s.tangent, s.tangent});
    const Color before{0, 0, 0, p.intensity}, here{0, 0, 0, s.intensity};
    colors.insert(colors.end(), {before, before, here, here});
    uv.insert(uv.end(), {Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1}, Vec2{1, 1}});
    // Two triangles sharing the diagonal from k + 1 to k + 2, where k and k + 1 are the earlier
    // section's edges.
    triangles.insert(triangles.end(), {k, k + 2, k + 1, k + 2, k + 3, k + 1});
  }
  m->clear();
  m->setVertices(std::move(vertices));
  m->setNormals(std::move(normals));
  m->setTangents(std::move(tangents));
  m->setColors(std::move(colors));
  m->setUv(std::move(uv));
  m->setTriangles(std::move(triangles));
}

}  // namespace offroad
