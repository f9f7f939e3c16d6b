#include "PhysicsFixture.h"
#include "platform/core/Script.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

namespace offroad::testing {
namespace {

using PhysicsLifecycleTest = PhysicsFixture;

// Counts trigger entries and exits it hears.
class TriggerCounter : public Script {
 public:
  int enters = 0, exits = 0;
  void onTriggerEnter(Collider&) override { ++enters; }
  void onTriggerExit(Collider&) override { ++exits; }
};

TEST_F(PhysicsLifecycleTest, PartsBodiesAndWheelsCanGoAtAnyTime) {
  createFloor();
  Vehicle v = createVehicle({0, 0.8f, 0});
  GameObject& roof = scene().createObject("roof", &v.body->gameObject());
  roof.transform().setLocalPosition({0, 0.6f, 0});
  roof.addComponent<BoxCollider>().setSize({1.8f, 0.6f, 2});
  GameObject& zone = scene().createObject("zone");
  zone.transform().setPosition({0, 5.2f, 0});  // clear of the floor
  zone.addComponent<BoxCollider>().setSize({10, 10, 10});
  zone.getComponent<BoxCollider>()->setIsTrigger(true);
  TriggerCounter& counter = zone.addComponent<TriggerCounter>();
  simulate(1);
  EXPECT_EQ(counter.enters, 2) << "body and roof";

  // A part goes: the body carries on with the rest; the zone hears nothing about the gone part.
  scene().removeObject(roof);
  simulate(0.5f);
  EXPECT_EQ(counter.exits, 0);
  RaycastHit hit;
  ASSERT_TRUE(
      Physics::raycast(scene(), {0, 5, 0}, {0, -1, 0}, hit, 10, Physics::kAllLayers, QueryTriggers::Ignore));
  EXPECT_EQ(hit.gameObject(), &v.body->gameObject());

  // The body goes but its wheels' object stays: the wheels stop pushing anything.
  WheelCollider* wheel = v.wheels[0];
  v.body->gameObject().getComponent<BoxCollider>()->setEnabled(false);
  scene().removeComponent(*v.body);
  simulate(0.5f);
  EXPECT_FALSE(wheel->isGrounded());
  EXPECT_EQ(wheel->attachedRigidbody(), nullptr);

  // Everything goes with the scene: the new one has no objects and nothing for a ray to hit.
  engine.scenes().loadNow("physics");
  simulate(0.1f);
  EXPECT_TRUE(scene().objects().empty());
  EXPECT_FALSE(Physics::raycast(scene(), {0, 5, 0}, {0, -1, 0}, hit, 10, Physics::kAllLayers, QueryTriggers::Collide));
}

TEST_F(PhysicsLifecycleTest, RestingBodiesSleepAndWakeWhenPushed) {
  createFloor();
  Rigidbody& box = createBox("box", {0, 0.6f, 0});
  simulate(4);
  EXPECT_TRUE(box.isSleeping());
  box.addForce({0, 0, 5}, ForceMode::VelocityChange);
  EXPECT_FALSE(box.isSleeping());
  simulate(0.1f);
  EXPECT_GT(box.transform().position().z, 0.2f);
}

TEST_F(PhysicsLifecycleTest, WheelsPushTheBodyTheyStandOn) {
  // A vehicle driving on a loose 3000 kg plank pushes the plank back.
  createFloor();
  Rigidbody& plank = createBox("plank", {0, 0.1f, 0}, {6, 0.2f, 20}, 3000);
  GameObject& plankObject = plank.gameObject();
  plankObject.getComponent<BoxCollider>()->setSharedMaterial(std::make_shared<PhysicMaterial>("ice", 0));
  createFloor().getComponent<BoxCollider>()->setSharedMaterial(std::make_shared<PhysicMaterial>("ice", 0));
  Vehicle v = createVehicle({0, 1.0f, 0});
  simulate(1);
  v.wheels[2]->motorTorque = v.wheels[3]->motorTorque = 800;
  simulate(1);
  EXPECT_GT(v.body->velocity().z, 1.f);
  EXPECT_LT(plank.velocity().z, -0.2f);
  WheelHit hit;
  ASSERT_TRUE(v.wheels[2]->getGroundHit(hit));
  EXPECT_EQ(hit.collider, plankObject.getComponent<Collider>());
}

}  // namespace
}  // namespace offroad::testing
