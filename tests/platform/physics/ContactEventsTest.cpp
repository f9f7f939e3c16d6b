#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/core/Script.h"
#include "platform/physics/Collision.h"
#include "platform/physics/SphereCollider.h"

namespace offroad::testing {
namespace {

// Writes every physics event it receives as "<label> <event> <other object>".
class EventRecorder : public Script {
 public:
  std::vector<std::string>* out = nullptr;
  std::string label;
  std::vector<Collision> enters;

  void onTriggerEnter(Collider& o) override { add("trigger-enter", o); }
  void onTriggerStay(Collider& o) override { add("trigger-stay", o); }
  void onTriggerExit(Collider& o) override { add("trigger-exit", o); }
  void onCollisionEnter(const Collision& c) override {
    enters.push_back(c);
    add("collision-enter", *c.collider);
  }
  void onCollisionStay(const Collision& c) override { add("collision-stay", *c.collider); }
  void onCollisionExit(const Collision& c) override { add("collision-exit", *c.collider); }

 private:
  void add(const std::string& what, Collider& other) {
    out->push_back(label + " " + what + " " + other.gameObject().name);
  }
};

class ContactEventsTest : public PhysicsFixture {
 protected:
  EventRecorder& record(GameObject& o, const std::string& label) {
    auto& r = o.addComponent<EventRecorder>();
    r.out = &events;
    r.label = label;
    return r;
  }
  int count(const std::string& line) const {
    return static_cast<int>(std::count(events.begin(), events.end(), line));
  }
  std::vector<std::string> events;
};

TEST_F(ContactEventsTest, TriggersReportToTheColliderAndToItsBody) {
  // A falling body whose collider sits on a child object drops through a static trigger zone.
  GameObject& zone = scene().createObject("zone");
  zone.transform().setPosition({0, 5, 0});
  zone.addComponent<BoxCollider>().setIsTrigger(true);
  zone.getComponent<BoxCollider>()->setSize({4, 1, 4});
  record(zone, "zone");

  GameObject& body = scene().createObject("body");
  body.transform().setPosition({0, 8, 0});
  body.addComponent<Rigidbody>();
  record(body, "body");
  GameObject& shell = scene().createObject("shell", &body);
  shell.addComponent<SphereCollider>().setRadius(0.3f);
  record(shell, "shell");

  simulate(2);
  for (const char* who : {"body", "shell"}) {
    EXPECT_EQ(count(std::string(who) + " trigger-enter zone"), 1) << who;
    EXPECT_EQ(count(std::string(who) + " trigger-exit zone"), 1) << who;
    EXPECT_GE(count(std::string(who) + " trigger-stay zone"), 1) << who;
  }
  EXPECT_EQ(count("zone trigger-enter shell"), 1);
  EXPECT_EQ(count("zone trigger-exit shell"), 1);
  // Enter comes before stay, stay before exit.
  auto at = [&](const std::string& l) { return std::find(events.begin(), events.end(), l) - events.begin(); };
  EXPECT_LT(at("zone trigger-enter shell"), at("zone trigger-stay shell"));
  EXPECT_LT(at("zone trigger-stay shell"), at("zone trigger-exit shell"));
}

TEST_F(ContactEventsTest, StaticTriggersMeetOnlyBodiesAndOnlyRunningScriptsHearThem) {
  GameObject& zone = scene().createObject("zone");
  zone.addComponent<SphereCollider>().setIsTrigger(true);
  record(zone, "zone");
  EventRecorder& off = record(zone, "disabled");
  off.setEnabled(false);
  // Static ground and walls never enter a trigger that no body carries...
  GameObject& wall = scene().createObject("wall");
  wall.transform().setPosition({0.8f, 0, 0});
  wall.addComponent<BoxCollider>();
  // ...a body does, also a kinematic one standing still.
  Rigidbody& crate = createBox("crate", {-0.8f, 0, 0});
  crate.setIsKinematic(true);
  simulate(0.1f);
  EXPECT_EQ(count("zone trigger-enter wall"), 0);
  EXPECT_EQ(count("zone trigger-enter crate"), 1);
  EXPECT_EQ(count("disabled trigger-enter crate"), 0);

  // Switching the body off ends the overlap.
  crate.gameObject().setActive(false);
  simulate(0.1f);
  EXPECT_EQ(count("zone trigger-exit crate"), 1);
}

TEST_F(ContactEventsTest, CollisionsReportClosingSpeedContactsAndEnd) {
  GameObject& floor = createFloor();
  record(floor, "floor");
  Rigidbody& ball = createBox("ball", {0, 5.5f, 0});
  EventRecorder& ballEvents = record(ball.gameObject(), "ball");
  simulate(2);

  ASSERT_EQ(ballEvents.enters.size(), 1u);
  const Collision& hit = ballEvents.enters.front();
  // Dropped 5 m: it closes at about sqrt(2 g h) = 9.9 m/s; the floor comes up at it.
  EXPECT_NEAR(hit.relativeVelocity.y, std::sqrt(2 * 9.81f * 5), 0.3f);
  EXPECT_EQ(hit.gameObject, &floor);
  EXPECT_EQ(hit.rigidbody, nullptr);
  ASSERT_GE(hit.contactCount(), 1);
  for (const ContactPoint& p : hit.contacts) {
    EXPECT_NEAR(p.normal.y, 1, 1e-3f) << "pushes the ball up";
    EXPECT_NEAR(p.point.y, 0, 0.05f);
  }
  EXPECT_EQ(count("floor collision-enter ball"), 1);
  EXPECT_GE(count("ball collision-stay floor"), 10);

  ball.transform().setPosition({0, 3, 0});
  simulate(0.1f);
  EXPECT_EQ(count("ball collision-exit floor"), 1);
  EXPECT_EQ(count("floor collision-exit ball"), 1);
}

// Fast enough to cross a wall's thickness several times over in one step, a body still meets the wall,
// reports the hit and stays on its side; one sliding fast along the floor is not held back. (The report's
// closing speed is the body's in the step the contact starts, which the contact may already have slowed.)
TEST_F(ContactEventsTest, FastBodiesMeetThinWallsInsteadOfPassingThrough) {
  const struct {
    const char* what;
    Vec3 size;
    float speed;  // m/s, along +z; steps of 0.02 s
  } cases[] = {
      {"a 1 m crate at 100 m/s", {1, 1, 1}, 100},
      {"a 4 m long body nose first at 70 m/s", {2, 0.6f, 4}, 70},
      {"a 0.3 m cube at 40 m/s", {0.3f, 0.3f, 0.3f}, 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine.scenes().loadNow("physics");
    events.clear();
    GameObject& wall = scene().createObject("wall");
    wall.transform().setPosition({0, 0, 20.1f});
    wall.addComponent<BoxCollider>().setSize({10, 10, 0.2f});  // z 20 .. 20.2
    Rigidbody& body = createBox("body", {0, 0, 0}, c.size, 50);
    body.setUseGravity(false);
    body.setVelocity({0, 0, c.speed});
    EventRecorder& seen = record(body.gameObject(), "body");
    float furthest = 0;
    for (int i = 0; i < 30; ++i) {
      engine.frame(dt());
      furthest = std::max(furthest, body.transform().position().z + c.size.z / 2);
    }
    EXPECT_LT(furthest, 20.1f) << "the front went past the wall's middle";
    EXPECT_LT(body.velocity().z, 0.5f * c.speed) << "still going";
    ASSERT_EQ(seen.enters.size(), 1u);
    EXPECT_GT(std::fabs(seen.enters.front().relativeVelocity.z), 0.8f * c.speed);
  }

  engine.scenes().loadNow("physics");
  createFloor();
  Rigidbody& slider = createBox("slider", {0, 0.5f, 0}, {1, 1, 1}, 50);
  simulate(0.2f);
  slider.setVelocity({0, 0, 60});
  simulate(0.5f);
  // Floor friction alone (about 6 m/s^2) leaves it some 29 m on.
  EXPECT_GT(slider.transform().position().z, 25.f);
}

TEST_F(ContactEventsTest, ABodyOfSeveralCollidersMeetsAnotherColliderOnce) {
  // A body with a collider of its own and one on a child (a hull and a cab) drops through a zone and lands
  // on the floor with both. Its own scripts hear one meeting with each; the zone and the child hear every
  // collider pair.
  GameObject& floor = createFloor();
  GameObject& zone = scene().createObject("zone");
  zone.transform().setPosition({0, 5, 0});
  zone.addComponent<BoxCollider>().setIsTrigger(true);
  zone.getComponent<BoxCollider>()->setSize({6, 1, 6});
  record(zone, "zone");

  GameObject& body = scene().createObject("body");
  body.transform().setPosition({0, 8, 0});
  body.addComponent<BoxCollider>().setSize({1, 0.4f, 2});
  body.addComponent<Rigidbody>();
  EventRecorder& bodyEvents = record(body, "body");
  GameObject& cab = scene().createObject("cab", &body);
  cab.transform().setLocalPosition({0.8f, 0, 0});
  cab.addComponent<BoxCollider>().setSize({0.5f, 0.4f, 2});
  record(cab, "cab");
  (void)floor;

  simulate(3);
  EXPECT_EQ(count("body trigger-enter zone"), 1);
  EXPECT_EQ(count("body trigger-exit zone"), 1);
  EXPECT_EQ(count("cab trigger-enter zone"), 1);
  EXPECT_EQ(count("zone trigger-enter body"), 1);
  EXPECT_EQ(count("zone trigger-enter cab"), 1);
  EXPECT_EQ(count("body collision-enter floor"), 1);
  EXPECT_EQ(count("body collision-exit floor"), 0);
  // One landing, with the contacts of both colliders.
  ASSERT_EQ(bodyEvents.enters.size(), 1u);
  bool hull = false, child = false;
  for (const ContactPoint& p : bodyEvents.enters.front().contacts) {
    hull |= p.thisCollider == body.getComponent<BoxCollider>();
    child |= p.thisCollider == cab.getComponent<BoxCollider>();
  }
  EXPECT_TRUE(hull && child);
  // At most one stay a step, not one per collider.
  EXPECT_LE(count("body collision-stay floor"), static_cast<int>(std::lround(3 / dt())));
}

}  // namespace
}  // namespace offroad::testing
