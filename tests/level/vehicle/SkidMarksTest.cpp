// The skid-mark manager: sections in a ring, marks chained by their previous section, and the mesh built
// from the joined pairs still in the ring.
#include <gtest/gtest.h>

#include <cmath>

#include "level/vehicle/SkidMarks.h"
#include "platform/core/Transform.h"
#include "platform/scene/Mesh.h"
#include "platform/scene/MeshFilter.h"
#include "support/SceneFixture.h"

namespace offroad {
namespace {

using testing::SceneFixture;
constexpr float kEps = 1e-5f;

void expectNear(const Vec3& a, const Vec3& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, kEps) << what;
  EXPECT_NEAR(a.y, b.y, kEps) << what;
  EXPECT_NEAR(a.z, b.z, kEps) << what;
}

// A manager object placed away from the origin and without a mesh holder of its own.
struct MarksScene {
  MarksScene() {
    f.load("skidmarks", [&](Scene& s) {
      GameObject& o = s.createObject("Skidmarks");
      o.transform().setPosition({3, 1, -2});
      marks = &o.addComponent<SkidMarks>();
    });
  }
  SceneFixture f;
  SkidMarks* marks = nullptr;
};

TEST(SkidMarks, IsSetUpAtTheWorldOriginWithAnEmptyMesh) {
  MarksScene m;
  EXPECT_EQ(m.marks->sections().size(), 1024u);
  ASSERT_NE(m.marks->mesh(), nullptr) << "a mesh holder and mesh are added when missing";
  EXPECT_EQ(m.marks->mesh()->vertexCount(), 0);
  m.f.frames(1);
  EXPECT_EQ(m.marks->transform().position(), Vec3::zero());
}

TEST(SkidMarks, IntensityIsCappedAndNegativeLaysNothing) {
  MarksScene m;
  SkidMarks& s = *m.marks;
  const struct {
    float intensity;
    int result;
    float stored;
  } cases[] = {{0.4f, 0, 0.4f}, {1.7f, 1, 1}, {0, 2, 0}, {-0.1f, -1, 0}, {NAN, -1, 0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.intensity);
    const int before = s.numMarks();
    EXPECT_EQ(s.AddSkidMark({0, 0, static_cast<float>(before)}, Vec3::up(), k.intensity, -1), k.result);
    if (k.result < 0) {
      EXPECT_EQ(s.numMarks(), before);
    } else {
      EXPECT_EQ(s.numMarks(), before + 1);
      EXPECT_FLOAT_EQ(s.sections()[k.result].intensity, k.stored);
    }
  }
}

TEST(SkidMarks, FirstQuadOfAMarkIsFlatAndTheNextSpansTheMarkWidth) {
  MarksScene m;
  SkidMarks& s = *m.marks;
  // A mark driven along +z on flat ground, then a second mark further on.
  int last = -1;
  for (int i = 0; i < 3; ++i) last = s.AddSkidMark({1, 0, static_cast<float>(i)}, Vec3::up(), 0.2f + 0.1f * i, last);
  s.AddSkidMark({5, 0, 0}, Vec3::up(), 0.5f, -1);
  const auto& r = s.sections();
  expectNear(r[0].pos, {1, 0.02f, 0}, "lifted by groundOffset");
  EXPECT_EQ(r[0].lastIndex, -1);
  EXPECT_EQ(r[2].lastIndex, 1);
  // The first section takes its edges from the second.
  expectNear(r[0].posl, r[1].posl, "first left edge");
  expectNear(r[0].posr, r[1].posr, "first right edge");
  EXPECT_NEAR((r[2].posl - r[2].posr).length(), 0.275f, kEps);
  expectNear((r[2].posl + r[2].posr) * 0.5f, r[2].pos, "edges centred on the mark");
  EXPECT_FLOAT_EQ(r[2].tangent.w, 1);

  EXPECT_EQ(s.mesh()->vertexCount(), 0) << "the mesh waits for the end of the frame";
  EXPECT_TRUE(s.updated());
  m.f.frames(1);
  EXPECT_FALSE(s.updated());
  const Mesh& mesh = *s.mesh();
  ASSERT_EQ(mesh.vertexCount(), 8) << "two quads: 0-1 and 1-2; a lone section makes none";
  const auto& v = mesh.vertices();
  // Quad 0 joins the first two sections: both ends share their edge points.
  expectNear(v[0], v[2], "flat first quad, left");
  expectNear(v[1], v[3], "flat first quad, right");
  // Quad 1 runs from section 1 to section 2.
  expectNear(v[4], r[1].posl, "quad 1 starts at section 1");
  expectNear(v[7], r[2].posr, "quad 1 ends at section 2");
  EXPECT_NEAR((v[6] - v[4]).length(), 1, kEps);
  const Color c = mesh.colors()[4];
  EXPECT_EQ((Color{c.r, c.g, c.b, 1}), (Color{0, 0, 0, 1})) << "black";
  EXPECT_FLOAT_EQ(mesh.colors()[5].a, 0.3f);
  EXPECT_FLOAT_EQ(mesh.colors()[6].a, 0.4f);
  EXPECT_EQ(mesh.uv()[7], (Vec2{1, 1}));
  EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 2, 1, 2, 3, 1, 4, 6, 5, 6, 7, 5}));
  EXPECT_TRUE(mesh.isDrawable());

  // Without new sections the mesh is left as it is.
  const uint64_t version = mesh.version();
  m.f.frames(2);
  EXPECT_EQ(mesh.version(), version);
}

TEST(SkidMarks, RingOverwritesTheOldestAndDropsQuadsWhoseEarlierSectionIsGone) {
  MarksScene m;
  SkidMarks& s = *m.marks;
  int last = -1;
  for (int i = 0; i < 1025; ++i) last = s.AddSkidMark({0, 0, 0.5f * i}, Vec3::up(), 0.5f, last);
  EXPECT_EQ(last, 1024);
  EXPECT_EQ(s.numMarks(), 1025);
  expectNear(s.sections()[0].pos, {0, 0.02f, 512}, "slot 0 holds the newest section");
  EXPECT_EQ(s.sections()[0].lastIndex, 1023);

  m.f.frames(1);
  const Mesh& mesh = *s.mesh();
  // Joins whose earlier section is number 1 or older are not drawn (the join of sections 0 and 1 has lost
  // section 0); the newest join, in slot 0, comes first.
  ASSERT_EQ(mesh.vertexCount(), 4 * 1022);
  expectNear(mesh.vertices()[0], s.sections()[1023].posl, "first quad starts at section 1023");
  expectNear(mesh.vertices()[3], s.sections()[0].posr, "and ends at the newest");
  for (const Vec3& p : mesh.vertices()) ASSERT_GT(p.z, 0.9f) << "nothing is drawn from sections 0 and 1";
}

}  // namespace
}  // namespace offroad
