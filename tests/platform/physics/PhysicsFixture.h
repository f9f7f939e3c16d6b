#pragma once
// A headless engine with one empty scene, stepped one physics step per frame, and helpers to build
// floors, boxes and a small four-wheeled test vehicle.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace offroad::testing {

class PhysicsFixture : public ::testing::Test {
 protected:
  PhysicsFixture() {
    engine.scenes().registerScene("physics", [](Scene&) {});
    engine.scenes().loadNow("physics");
  }

  Scene& scene() { return engine.scene(); }
  PhysicsWorld& world() { return scene().system<PhysicsWorld>(); }
  float dt() { return engine.time().fixedDeltaTime; }

  /// Runs whole frames of one physics step each for `seconds` of game time.
  void simulate(float seconds) {
    const int frames = static_cast<int>(std::lround(seconds / dt()));
    for (int i = 0; i < frames; ++i) engine.frame(dt());
  }

  /// A static box whose top face is the plane y = 0 (tilted by `pitchDegrees` about x through the origin).
  GameObject& createFloor(float size = 400, float pitchDegrees = 0) {
    GameObject& floor = scene().createObject("floor");
    floor.addComponent<BoxCollider>().setSize({size, 2, size});
    floor.transform().setRotation(Quat::euler(pitchDegrees, 0, 0));
    floor.transform().setPosition(floor.transform().rotation() * Vec3{0, -1, 0});
    return floor;
  }

  /// A dynamic box of `size` metres and `mass` kilograms at `position`.
  Rigidbody& createBox(const std::string& name, const Vec3& position, const Vec3& size = Vec3::one(),
                       float mass = 1) {
    GameObject& o = scene().createObject(name);
    o.transform().setPosition(position);
    o.addComponent<BoxCollider>().setSize(size);
    Rigidbody& rb = o.addComponent<Rigidbody>();
    rb.setMass(mass);
    return rb;
  }

  struct Vehicle {
    Rigidbody* body = nullptr;
    WheelCollider* wheels[4] = {};  // front left, front right, rear left, rear right
  };
  /// A 1200 kg box body (2 x 0.6 x 4 m) on four wheels of radius 0.35 m, mounts 0.1 m below the body's
  /// underside, resting about 0.5 m above y = 0 at `position`, facing +z turned by `yawDegrees`.
  Vehicle createVehicle(const Vec3& position, float yawDegrees = 0, const std::string& name = "vehicle") {
    Vehicle v;
    GameObject& o = scene().createObject(name);
    o.transform().setPositionAndRotation(position, Quat::euler(0, yawDegrees, 0));
    o.addComponent<BoxCollider>().setSize({2, 0.6f, 4});
    v.body = &o.addComponent<Rigidbody>();
    v.body->setMass(1200);
    v.body->setCenterOfMass({0, -0.2f, 0});
    const Vec3 mounts[4] = {
        {-0.9f, -0.3f, 1.4f}, {0.9f, -0.3f, 1.4f}, {-0.9f, -0.3f, -1.4f}, {0.9f, -0.3f, -1.4f}};
    const char* names[4] = {"wheelFL", "wheelFR", "wheelRL", "wheelRR"};
    for (int i = 0; i < 4; ++i) {
      GameObject& w = scene().createObject(names[i], &o);
      w.transform().setLocalPosition(mounts[i]);
      WheelCollider& wc = w.addComponent<WheelCollider>();
      wc.radius = 0.35f;
      wc.suspensionDistance = 0.2f;
      wc.suspensionSpring = {35000, 4500, 0.5f};
      v.wheels[i] = &wc;
    }
    return v;
  }

  Engine engine;
};

}  // namespace offroad::testing
