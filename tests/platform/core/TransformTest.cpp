// Transforms in a hierarchy: world placement follows every change of the object itself and of any parent,
// however the world values were read before (they are kept between changes).
#include "platform/core/Transform.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "support/SceneFixture.h"

using namespace offroad;
using offroad::testing::SceneFixture;

namespace {

void expectVec(const Vec3& actual, const Vec3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

struct Chain {
  Transform* root = nullptr;
  Transform* child = nullptr;
  Transform* grandchild = nullptr;
};

// root at (10, 0, 0) turned 90 degrees about y (its +z points along world +x), scaled 2; child 1 m ahead of
// it; grandchild 1 m above the child.
Chain buildChain(Scene& s) {
  Chain c;
  GameObject& root = s.createObject("root");
  GameObject& child = s.createObject("child", &root);
  GameObject& grandchild = s.createObject("grandchild", &child);
  c.root = &root.transform();
  c.child = &child.transform();
  c.grandchild = &grandchild.transform();
  c.root->setPosition({10, 0, 0});
  c.root->setRotation(Quat::euler(0, 90, 0));
  c.root->setLocalScale({2, 2, 2});
  c.child->setLocalPosition({0, 0, 1});
  c.grandchild->setLocalPosition({0, 1, 0});
  return c;
}

TEST(TransformTest, ChildrenFollowEveryMoveOfTheirParents) {
  SceneFixture f;
  Chain c;
  f.load("chain", [&c](Scene& s) { c = buildChain(s); });

  // Read once so the world placements are worked out and kept.
  expectVec(c.child->position(), {12, 0, 0}, "child ahead of the turned, scaled root");
  expectVec(c.grandchild->position(), {12, 2, 0}, "grandchild above it");
  expectVec(c.grandchild->lossyScale(), {2, 2, 2}, "scale passes down");

  // The root moves and turns back: both descendants follow.
  c.root->setPositionAndRotation({0, 5, 0}, Quat::identity());
  expectVec(c.child->position(), {0, 5, 2}, "child after the root moved");
  expectVec(c.grandchild->position(), {0, 7, 2}, "grandchild after the root moved");
  expectVec(c.grandchild->forward(), {0, 0, 1}, "grandchild's heading after the root turned");

  // A change in the middle of the chain reaches the grandchild but leaves the root alone.
  c.child->setLocalRotation(Quat::euler(90, 0, 0));
  expectVec(c.grandchild->position(), {0, 5, 4}, "grandchild after the child tipped forward");
  expectVec(c.root->position(), {0, 5, 0}, "root unchanged");
  c.root->setLocalScale({1, 1, 1});
  expectVec(c.grandchild->position(), {0, 5, 2}, "grandchild after the root's scale changed");
  expectVec(c.grandchild->inverseTransformPoint({0, 5, 2}), {0, 0, 0}, "world to local follows too");

  // Setting a world position under a moved parent, and reparenting keeping the world placement.
  c.grandchild->setPosition({3, 3, 3});
  expectVec(c.grandchild->position(), {3, 3, 3}, "world position set under a turned parent");
  c.grandchild->setParent(c.root);
  expectVec(c.grandchild->position(), {3, 3, 3}, "kept its place when moved to the root");
  expectVec(c.grandchild->localPosition(), {3, -2, 3}, "its local position under the root");
  c.root->setPosition({1, 0, 0});
  expectVec(c.grandchild->position(), {4, -2, 3}, "follows its new parent");
  expectVec(c.child->position(), {1, 0, 1}, "the old parent no longer carries it");
}

TEST(TransformTest, VersionsCountChangesOfTheObjectAndItsParents) {
  SceneFixture f;
  Chain c;
  f.load("chain", [&c](Scene& s) { c = buildChain(s); });
  const unsigned root = c.root->version(), child = c.child->version(), grandchild = c.grandchild->version();
  c.child->setLocalPosition({0, 0, 2});
  EXPECT_EQ(c.root->version(), root);
  EXPECT_EQ(c.child->version(), child + 1);
  EXPECT_EQ(c.grandchild->version(), grandchild + 1);

  // Watched transforms count their changes (and their parents' changes reach them).
  const uint64_t before = Transform::watchedChanges();
  c.root->setPosition({1, 1, 1});
  EXPECT_EQ(Transform::watchedChanges(), before);
  c.grandchild->addWatcher();
  c.root->setPosition({2, 2, 2});
  EXPECT_EQ(Transform::watchedChanges(), before + 1);
  c.grandchild->removeWatcher();
  c.root->setPosition({3, 3, 3});
  EXPECT_EQ(Transform::watchedChanges(), before + 1);
}

}  // namespace
