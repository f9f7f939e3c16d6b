/*
 * Checks collider shapes by how bodies behave on them rather than by reading the shapes back. One
 * test drops a body of each shape onto a triangle-mesh floor and compares the height at which its
 * centre settles. The other feeds in broken index lists, then resizes and disables a collider
 * while a box lies on it, which shows that changes made after creation take effect in the
 * simulation.
 */
#include "PhysicsFixture.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"

namespace offroad::testing {
namespace {

// A unit cube as vertices and triangles.
void cube(std::vector<Vec3>& v, std::vector<int>& t) {
  // Corners 0 to 3 form the face at z = -0.5, and corner i + 4 lies straight across from corner i
  // at z = 0.5.
  v = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f},
       {-0.5f, -0.5f, 0.5f},  {0.5f, -0.5f, 0.5f},  {0.5f, 0.5f, 0.5f},  {-0.5f, 0.5f, 0.5f}};
  // Two triangles a face, wound counter-clockwise seen from outside, so their normals point
  // outwards.
  t = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
       2, 3, 7, 2, 7, 6, 1, 2, 6, 1, 6, 5, 0, 4, 7, 0, 7, 3};
}

using ColliderShapesTest = PhysicsFixture;

TEST_F(ColliderShapesTest, EachShapeComesToRestAtItsOwnHeight) {
  // The floor is a triangle mesh: two triangles 200 m across at y = 0.
  GameObject& floor = scene().createObject("floor");
  std::string error;
  ASSERT_TRUE(floor.addComponent<MeshCollider>().setMesh(
      {{-100, 0, -100}, {100, 0, -100}, {100, 0, 100}, {-100, 0, 100}}, {0, 2, 1, 0, 3, 2}, &error))
      << error;
  struct Case {
    const char* what;
    void (*add)(GameObject&);
    // Height of the object's origin above the floor: half the shape's vertical extent, so 1.5 for
    // the box scaled to 3 m and just the radius for the capsule lying along x.
    float restingHeight;
    float tolerance;
  } cases[] = {
      {"box", [](GameObject& o) { o.addComponent<BoxCollider>(); }, 0.5f, 0.02f},
      {"scaled box",
       [](GameObject& o) {
         o.addComponent<BoxCollider>();
         o.transform().setLocalScale({2, 3, 2});
       },
       1.5f, 0.03f},
      {"sphere", [](GameObject& o) { o.addComponent<SphereCollider>().setRadius(0.25f); }, 0.25f, 0.02f},
      {"upright capsule", [](GameObject& o) { o.addComponent<CapsuleCollider>(); }, 1, 0.03f},
      {"capsule along x",
       [](GameObject& o) {
         auto& c = o.addComponent<CapsuleCollider>();
         c.setDirection(CapsuleCollider::Axis::X);
         c.setRadius(0.2f);
       },
       0.2f, 0.02f},
      {"convex mesh (a non-convex mesh on a moving body becomes its hull)",
       [](GameObject& o) {
         std::vector<Vec3> v;
         std::vector<int> t;
         cube(v, t);
         o.addComponent<MeshCollider>().setMesh(v, t);
       },
       0.5f, 0.03f},
  };
  std::vector<Rigidbody*> bodies;
  float x = -40;
  for (const Case& c : cases) {
    GameObject& o = scene().createObject(c.what);
    o.transform().setPosition({x, 4, 0});
    // 8 m apart, so the bodies, from x = -40 to 0, cannot touch one another and all land on the
    // floor.
    x += 8;
    c.add(o);
    bodies.push_back(&o.addComponent<Rigidbody>());
  }
  // The fall of under 4 m takes about 0.9 s; the rest is time to settle.
  simulate(4);
  for (size_t i = 0; i < bodies.size(); ++i) {
    EXPECT_NEAR(bodies[i]->transform().position().y, cases[i].restingHeight, cases[i].tolerance)
        << cases[i].what;
    // A body merely passing through the right height would fail here.
    EXPECT_LT(bodies[i]->velocity().length(), 0.05f) << cases[i].what;
  }
}

TEST_F(ColliderShapesTest, BadMeshesAreRefusedAndChangesReachTheWorld) {
  auto& mesh = scene().createObject("mesh").addComponent<MeshCollider>();
  std::string error;
  EXPECT_FALSE(mesh.setMesh({{0, 0, 0}}, {0, 0}, &error));
  EXPECT_NE(error.find("multiple of 3"), std::string::npos) << error;
  // With a single vertex the only valid index is 0.
  EXPECT_FALSE(mesh.setMesh({{0, 0, 0}}, {0, 0, 1}, &error));
  EXPECT_NE(error.find("names vertex 1"), std::string::npos) << error;
  EXPECT_TRUE(mesh.vertices().empty()) << "nothing kept from a refused mesh";

  // A box resting on a static box falls once the lower one shrinks.
  GameObject& base = scene().createObject("base");
  auto& baseBox = base.addComponent<BoxCollider>();
  baseBox.setSize({4, 1, 4});
  Rigidbody& top = createBox("top", {0, 1, 0});
  simulate(1);
  EXPECT_NEAR(top.transform().position().y, 1, 0.02f);
  // The base's top drops from 0.5 to 0.1, so the 1 m box above should settle with its centre at
  // 0.1 + 0.5 = 0.6.
  baseBox.setSize({4, 0.2f, 4});
  simulate(1);
  EXPECT_NEAR(top.transform().position().y, 0.6f, 0.02f);
  // There is no floor below, so without the base the box falls past y = 0.
  baseBox.setEnabled(false);
  simulate(0.5f);
  EXPECT_LT(top.transform().position().y, 0);
}

}  // namespace
}  // namespace offroad::testing
