#pragma once
// A hand-built vehicle for the visuals rules: a kinematic body with a hull and a skid plate (colliders of
// its own that its wheel rays must ignore), four platform wheels whose objects sit 0.4 m below the body's
// origin with their mount points 0.2 m lower, four wheel models, the centre of mass marker 0.2 m above the
// origin, a chassis and an in-cabin steering wheel; a test may add ground and more. Nothing moves unless a
// test runs frames, so the rules can be called directly on the controller.
#include "level/vehicle/VehicleController.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "support/SceneFixture.h"

namespace offroad::testing {

struct VehicleRig {
  static constexpr float kRadius = 0.4f;
  static constexpr float kSuspension = 0.3f;
  /// The mount point sits this far below the wheel object (WheelCollider::center).
  static constexpr float kMountDrop = 0.2f;
  static constexpr float kComHeight = 0.2f;
  static constexpr float kWheelHeight = -0.4f;

  SceneFixture f;
  VehicleController* c = nullptr;

  /// Builds the rig with its root at `at` (scaled by `scale`). `build` may add more to the scene (ground,
  /// templates) before the controller starts.
  VehicleController& open(const Vec3& at = {0, 5, 0}, const Vec3& scale = Vec3::one(),
                          const std::function<void(Scene&, VehicleController&)>& build = {}) {
    f.load("vehicleRig", [&](Scene& s) {
      GameObject& root = s.createObject("rig");
      root.transform().setPosition(at);
      root.transform().setLocalScale(scale);
      root.addComponent<Rigidbody>().setIsKinematic(true);
      root.addComponent<BoxCollider>().setSize({2, 1, 4});
      // A skid plate 0.3..0.4 m below the mount points, a part of the vehicle the wheel model rays must
      // look past.
      GameObject& plate = s.createObject("skidPlate", &root);
      plate.transform().setLocalPosition({0, kWheelHeight - kMountDrop - 0.35f, 0});
      plate.addComponent<BoxCollider>().setSize({3, 0.1f, 5});
      VehicleController& v = root.addComponent<VehicleController>();
      v.runEngineAtAwake = false;
      GameObject& com = s.createObject("COM", &root);
      com.transform().setLocalPosition({0, kComHeight, 0});
      v.COM = com.transform();
      v.chassis = s.createObject("chassis", &root);
      v.SteeringWheel = s.createObject("steeringWheel", &root).transform();
      struct Corner {
        float x, z;
        Handle<WheelCollider> VehicleController::*wheel;
        Handle<Transform> VehicleController::*model;
      };
      const Corner corners[] = {
          {-0.8f, 1.3f, &VehicleController::FrontLeftWheelCollider,
           &VehicleController::FrontLeftWheelTransform},
          {0.8f, 1.3f, &VehicleController::FrontRightWheelCollider,
           &VehicleController::FrontRightWheelTransform},
          {-0.8f, -1.3f, &VehicleController::RearLeftWheelCollider,
           &VehicleController::RearLeftWheelTransform},
          {0.8f, -1.3f, &VehicleController::RearRightWheelCollider,
           &VehicleController::RearRightWheelTransform},
      };
      for (const Corner& k : corners) {
        GameObject& w = s.createObject("wheel", &root);
        w.transform().setLocalPosition({k.x, kWheelHeight, k.z});
        auto& wc = w.addComponent<WheelCollider>();
        wc.center = {0, -kMountDrop, 0};
        wc.radius = kRadius;
        wc.suspensionDistance = kSuspension;
        v.*k.wheel = wc;
        v.*k.model = s.createObject("wheelModel", &root).transform();
      }
      if (build) build(s, v);
      c = &v;
    });
    return *c;
  }
  /// A static box whose top face lies at world height `top`, under the whole rig.
  static BoxCollider& ground(Scene& s, float top, bool trigger = false) {
    GameObject& g = s.createObject(trigger ? "triggerZone" : "ground");
    g.transform().setPosition({0, top - 0.5f, 0});
    auto& box = g.addComponent<BoxCollider>();
    box.setSize({40, 1, 40});
    box.setIsTrigger(trigger);
    return box;
  }
};

}  // namespace offroad::testing
