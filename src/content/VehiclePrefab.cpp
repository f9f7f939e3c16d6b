#include "content/VehiclePrefab.h"

#include <memory>

#include "level/vehicle/VehicleController.h"
#include "platform/core/Scene.h"
#include "platform/math/Matrix4.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/MeshFilter.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/MeshShapes.h"

namespace offroad {

namespace {

constexpr Color kGlass{0.12f, 0.16f, 0.2f, 1};
constexpr Color kTyre{0.08f, 0.08f, 0.08f, 1};
constexpr Color kRim{0.7f, 0.7f, 0.72f, 1};
constexpr Color kTrim{0.15f, 0.15f, 0.16f, 1};
constexpr Color kHeadLamp{1, 0.95f, 0.7f, 1};
constexpr Color kTailLamp{0.8f, 0.05f, 0.05f, 1};
/// Where the suspension rests along its travel (0 hanging, 1 compressed).
constexpr float kRestTravel = 0.5f;

Color shade(const Color& c, float f) {
  return {c.r * f, c.g * f, c.b * f, c.a};
}

void addBox(Mesh& mesh, const Vec3& size, const Vec3& centre, const Color& color) {
  mesh.append(MeshShapes::box(size, color), Mat4::trs(centre, Quat::identity(), Vec3::one()));
}

float cabLength(const VehicleTuning& t) {
  return t.body == VehicleTuning::Body::Pickup ? t.bodySize.z * 0.36f : t.bodySize.z * 0.62f;
}
float cabZ(const VehicleTuning& t) {
  return t.body == VehicleTuning::Body::Pickup ? t.bodySize.z * 0.08f : -t.bodySize.z * 0.1f;
}

/// The painted body: a lower hull, a cab (pickup: with an open bed behind; jeep: a long roof), windows,
/// bumpers and lamps. Origin at the middle of the underside, +z forward.
Mesh bodyMesh(const VehicleTuning& t) {
  Mesh m("body");
  const Vec3 s = t.bodySize;
  const float hull = s.y * 0.55f;
  addBox(m, {s.x, hull, s.z}, {0, hull / 2, 0}, t.paint);
  const float cabHeight = s.y * 0.75f;
  const float cabLength = offroad::cabLength(t);
  const float cabZ = offroad::cabZ(t);
  addBox(m, {s.x * 0.92f, cabHeight, cabLength}, {0, hull + cabHeight / 2, cabZ}, shade(t.paint, 0.92f));
  // Windscreen and side windows: dark panels just proud of the cab.
  addBox(m, {s.x * 0.8f, cabHeight * 0.55f, 0.04f},
         {0, hull + cabHeight * 0.55f, cabZ + cabLength / 2 + 0.01f}, kGlass);
  addBox(m, {s.x * 0.94f, cabHeight * 0.5f, cabLength * 0.8f}, {0, hull + cabHeight * 0.55f, cabZ}, kGlass);
  if (t.body == VehicleTuning::Body::Pickup) {
    // Bed walls behind the cab.
    const float bedLength = s.z * 0.4f;
    const float bedZ = -s.z / 2 + bedLength / 2;
    addBox(m, {0.08f, s.y * 0.3f, bedLength}, {-s.x / 2 + 0.04f, hull + s.y * 0.15f, bedZ}, t.paint);
    addBox(m, {0.08f, s.y * 0.3f, bedLength}, {s.x / 2 - 0.04f, hull + s.y * 0.15f, bedZ}, t.paint);
    addBox(m, {s.x, s.y * 0.3f, 0.08f}, {0, hull + s.y * 0.15f, -s.z / 2 + 0.04f}, t.paint);
  } else {
    // Spare wheel on the tailgate and a roll bar.
    m.append(MeshShapes::cylinder(t.wheelRadius * 0.9f, 0.25f, 12, kTyre),
             Mat4::trs({0, hull + 0.1f, -s.z / 2 - 0.12f}, Quat::euler(90, 0, 0), Vec3::one()));
    addBox(m, {s.x * 0.9f, 0.08f, 0.08f}, {0, hull + cabHeight + 0.04f, cabZ - cabLength * 0.3f}, kTrim);
  }
  addBox(m, {s.x * 1.02f, 0.18f, 0.14f}, {0, 0.12f, s.z / 2 + 0.05f}, kTrim);
  addBox(m, {s.x * 1.02f, 0.18f, 0.14f}, {0, 0.12f, -s.z / 2 - 0.05f}, kTrim);
  for (float side : {-1.f, 1.f}) {
    addBox(m, {0.3f, 0.14f, 0.04f}, {side * s.x * 0.34f, hull * 0.7f, s.z / 2 + 0.01f}, kHeadLamp);
    addBox(m, {0.22f, 0.14f, 0.04f}, {side * s.x * 0.38f, hull * 0.7f, -s.z / 2 - 0.01f}, kTailLamp);
  }
  return m;
}

/// A tyre with its rim, lying along x (the axle).
Mesh wheelMesh(float radius) {
  Mesh m("wheel");
  const float width = radius * 0.7f;
  m.append(MeshShapes::cylinder(radius, width, 14, kTyre), Mat4::trs({}, Quat::euler(0, 0, 90), Vec3::one()));
  m.append(MeshShapes::cylinder(radius * 0.55f, width * 1.04f, 10, kRim),
           Mat4::trs({}, Quat::euler(0, 0, 90), Vec3::one()));
  return m;
}

GameObject& meshObject(Scene& s, GameObject& parent, const std::string& name, Mesh mesh,
                       const Vec3& localPosition) {
  GameObject& o = s.createObject(name, &parent);
  o.transform().setLocalPosition(localPosition);
  o.addComponent<MeshFilter>().setMesh(std::move(mesh));
  o.addComponent<MeshRenderer>();
  return o;
}

}  // namespace

float VehiclePrefab::wheelMountHeight(const VehicleTuning& t) {
  return -t.groundClearance + t.wheelRadius + t.suspensionDistance * (1 - kRestTravel);
}

VehicleBuildResult VehiclePrefab::build(Scene& s, const VehicleTuning& t, const Vec3& position,
                                        const Quat& rotation) {
  VehicleBuildResult result;
  result.error = t.validate();
  if (!result.error.empty()) return result;

  GameObject& root = s.createObject(t.name);
  root.tag = "Player";
  root.transform().setPositionAndRotation(position, rotation);

  Rigidbody& body = root.addComponent<Rigidbody>();
  body.setMass(t.mass);
  BoxCollider& hull = root.addComponent<BoxCollider>();
  hull.setSize({t.bodySize.x, t.bodySize.y * 0.55f, t.bodySize.z});
  hull.setCenter({0, t.bodySize.y * 0.55f / 2, 0});

  // The cab as a collider of its own, so a vehicle on its roof or side rests on it.
  GameObject& cab = s.createObject("cabCollider", &root);
  BoxCollider& cabBox = cab.addComponent<BoxCollider>();
  cabBox.setSize({t.bodySize.x * 0.92f, t.bodySize.y * 0.75f, cabLength(t)});
  cabBox.setCenter({0, t.bodySize.y * (0.55f + 0.75f / 2), cabZ(t)});

  GameObject& chassis = meshObject(s, root, "chassis", bodyMesh(t), {});
  GameObject& com = s.createObject("COM", &root);
  com.transform().setLocalPosition({0, t.centerOfMassHeight, 0});

  VehicleController& c = root.addComponent<VehicleController>();
  static_cast<VehicleDriveSettings&>(c) = t;
  // Dents come on only once a level's hazard has hit the vehicle.
  c.useDamage = false;
  c.COM = com.transform();
  c.chassis = chassis;

  const float mountY = wheelMountHeight(t);
  const float restY = mountY - t.suspensionDistance * (1 - kRestTravel);
  struct Corner {
    const char* name;
    float x, z;
    Handle<WheelCollider> VehicleController::*collider;
    Handle<Transform> VehicleController::*model;
  };
  const Corner corners[] = {
      {"FrontLeftWheel", -1, 1, &VehicleController::FrontLeftWheelCollider,
       &VehicleController::FrontLeftWheelTransform},
      {"FrontRightWheel", 1, 1, &VehicleController::FrontRightWheelCollider,
       &VehicleController::FrontRightWheelTransform},
      {"RearLeftWheel", -1, -1, &VehicleController::RearLeftWheelCollider,
       &VehicleController::RearLeftWheelTransform},
      {"RearRightWheel", 1, -1, &VehicleController::RearRightWheelCollider,
       &VehicleController::RearRightWheelTransform},
  };
  for (const Corner& k : corners) {
    const float x = k.x * t.trackWidth / 2;
    const float z = k.z * t.wheelBase / 2;
    // The wheel's object sits at the height of the centre of mass and its mount point above that, so the
    // centre of mass stays put when body lean moves it towards the wheels' height at speed.
    GameObject& wheelObject = s.createObject(k.name, &root);
    wheelObject.transform().setLocalPosition({x, t.centerOfMassHeight, z});
    WheelCollider& w = wheelObject.addComponent<WheelCollider>();
    w.center = Vec3{0, mountY - t.centerOfMassHeight, 0};
    w.radius = t.wheelRadius;
    w.mass = t.wheelMass;
    w.suspensionDistance = t.suspensionDistance;
    w.suspensionSpring = JointSpring{t.suspensionSpring, t.suspensionDamper, kRestTravel};
    w.forwardFriction.stiffness = t.forwardGrip;
    w.sidewaysFriction.stiffness = t.sidewaysGrip * (k.z < 0 ? t.rearSidewaysGrip : 1.f);
    c.*k.collider = w;
    GameObject& model =
        meshObject(s, root, std::string(k.name) + "Model", wheelMesh(t.wheelRadius), {x, restY, z});
    c.*k.model = model.transform();
  }

  root.setActive(false);
  result.vehicle = &root;
  return result;
}

}  // namespace offroad
