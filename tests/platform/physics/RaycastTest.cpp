/*
 * Checks ray queries against a small fixed scene: which collider is hit, how far away, and which
 * object, body and surface the hit reports. The fixture's constructor places the shapes so that
 * every expected distance is a simple sum of positions and half sizes. The rays run along +z at x
 * = 0, 20 or -30, columns too far apart to disturb one another. The first two tests cast without
 * running a physics step, so a query has to see colliders that were only just added.
 */
#include "PhysicsFixture.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

namespace offroad::testing {
namespace {

class RaycastTest : public PhysicsFixture {
 protected:
  RaycastTest() {
    // A grass wall (layer 8) 10 m ahead, a trigger gate (layer 0) 5 m ahead, a post nested two levels deep
    // under a "stand" 20 m ahead.
    GameObject& wall = scene().createObject("wall");
    wall.layer = 8;
    // The centre at 10.5 less half the depth of 1 puts the near face at z = 10, the distance the
    // cases expect.
    wall.transform().setPosition({0, 0, 10.5f});
    auto& box = wall.addComponent<BoxCollider>();
    box.setSize({10, 10, 1});
    box.setSharedMaterial(std::make_shared<PhysicMaterial>("grass", 0.4f));

    GameObject& gate = scene().createObject("gate");
    gate.transform().setPosition({0, 0, 5});
    // The near face is at 5 - 0.1 = 4.9.
    gate.addComponent<BoxCollider>().setSize({10, 10, 0.2f});
    gate.getComponent<BoxCollider>()->setIsTrigger(true);

    // Only the post carries a collider. At x = 20 it is clear of the wall and gate, which span x =
    // -5 to 5.
    GameObject& stand = scene().createObject("stand");
    stand.transform().setPosition({20, 0, 0});
    GameObject& arm = scene().createObject("arm", &stand);
    GameObject& post = scene().createObject("post", &arm);
    post.addComponent<SphereCollider>().setRadius(1);
  }
};

TEST_F(RaycastTest, LengthLayerMaskAndTriggers) {
  struct Case {
    const char* what;
    float maxDistance;
    // Bit n admits layer n, so ~(1 << 8) drops the wall alone and 1 << 8 drops the gate even when
    // triggers count.
    int layerMask;
    QueryTriggers triggers;
    const char* expected;  // object hit, or nullptr for no hit
    float distance;
  } cases[] = {
      {"sees the trigger gate first", 100, Physics::kAllLayers, QueryTriggers::Collide, "gate", 4.9f},
      {"looks through triggers when asked", 100, Physics::kAllLayers, QueryTriggers::Ignore, "wall", 10},
      {"too short for the wall", 9.9f, Physics::kAllLayers, QueryTriggers::Ignore, nullptr, 0},
      {"unlimited length", INFINITY, Physics::kAllLayers, QueryTriggers::Ignore, "wall", 10},
      {"wall's layer masked out", 100, ~(1 << 8), QueryTriggers::Ignore, nullptr, 0},
      {"only the wall's layer", 100, 1 << 8, QueryTriggers::Collide, "wall", 10},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    // The direction has length 2 but distances are expected in world units; measured in multiples
    // of it, the wall would come out at 5 instead of 10.
    const bool found =
        Physics::raycast(scene(), {0, 0, 0}, {0, 0, 2}, hit, c.maxDistance, c.layerMask, c.triggers);
    ASSERT_EQ(found, c.expected != nullptr) << c.what;
    // A miss has no collider to read below.
    if (!found) continue;
    EXPECT_EQ(hit.gameObject()->name, c.expected) << c.what;
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.what;
    EXPECT_NEAR(hit.point.z, c.distance, 1e-4f) << c.what;
    EXPECT_NEAR(hit.normal.z, -1, 1e-4f) << c.what;
    EXPECT_EQ(hit.collider->isTrigger(), std::string(c.expected) == "gate") << c.what;
  }
}

TEST_F(RaycastTest, ReportsSurfaceTopmostParentAndBody) {
  RaycastHit hit;
  ASSERT_TRUE(
      Physics::raycast(scene(), {0, 0, 0}, {0, 0, 1}, hit, 100, Physics::kAllLayers, QueryTriggers::Ignore));
  EXPECT_EQ(hit.collider->materialName(), "grass (Instance)");
  EXPECT_EQ(hit.rigidbody, nullptr);

  ASSERT_TRUE(Physics::raycast(scene(), {20, 0, -5}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject()->name, "post");
  EXPECT_EQ(hit.root()->gameObject().name, "stand");
  // From z = -5 to the sphere's near side at z = -1.
  EXPECT_NEAR(hit.distance, 4, 1e-3f);

  // A ray without a direction hits nothing.
  EXPECT_FALSE(Physics::raycast(scene(), {0, 0, 0}, {0, 0, 0}, hit));
}

TEST_F(RaycastTest, PartsOfABodyAreToldApartAndFilteredOneByOne) {
  // A body made of a box on its own object and a child box on layer 3, 30 m to the side.
  GameObject& cart = scene().createObject("cart");
  cart.transform().setPosition({-30, 0, 0});
  cart.addComponent<BoxCollider>();
  Rigidbody& rb = cart.addComponent<Rigidbody>();
  rb.setIsKinematic(true);
  GameObject& crate = scene().createObject("crate", &cart);
  crate.layer = 3;
  crate.transform().setLocalPosition({0, 0, -3});
  crate.addComponent<BoxCollider>();
  simulate(0.02f);

  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast(scene(), {-30, 0, -10}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject()->name, "crate");
  EXPECT_EQ(hit.rigidbody, &rb);
  // The hit's transform is that of the body, while gameObject() is the part that owns the
  // collider.
  EXPECT_EQ(hit.transform, &cart.transform());
  // The crate's near face is at -3 - 0.5 = -3.5, which is 6.5 from z = -10; the cart's, at -0.5,
  // is 9.5 away.
  EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);

  ASSERT_TRUE(Physics::raycast(scene(), {-30, 0, -10}, {0, 0, 1}, hit, 100, ~(1 << 3)));
  EXPECT_EQ(hit.gameObject()->name, "cart") << "the masked-out part does not hide the part behind it";
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);

  // Both parts are listed although they share one body, nearest first.
  const auto all = Physics::raycastAll(scene(), {-30, 0, -10}, {0, 0, 1}, 100);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].gameObject()->name, "crate");
  EXPECT_EQ(all[1].gameObject()->name, "cart");
}

}  // namespace
}  // namespace offroad::testing
