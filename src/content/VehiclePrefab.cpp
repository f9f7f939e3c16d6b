#include "content/VehiclePrefab.h"

#include <memory>

#include "level/vehicle/VehicleController.h"
#include "level/vehicle/WheelGrip.h"
#include "platform/audio/GameSounds.h"
#include "platform/core/Scene.h"
#include "platform/math/Matrix4.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/Light.h"
#include "platform/scene/MeshFilter.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/MeshShapes.h"
#include "platform/scene/ParticleEmitter.h"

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

/// Every vehicle sounds alike: the game's synthesized engine, wind, brake, skid and one-shot clips.
void assignVehicleSounds(VehicleController& c) {
  c.engineClipOn = GameSounds::engineOn();
  c.engineClipOff = GameSounds::engineOff();
  c.windClip = GameSounds::wind();
  c.brakeClip = GameSounds::brake();
  c.asphaltSkidClip = GameSounds::asphaltSkid();
  c.grassSkidClip = GameSounds::grassSkid();
  c.sandSkidClip = GameSounds::sandSkid();
  c.engineStartClip = GameSounds::engineStart();
  c.gearShiftingClips = GameSounds::gearShifts();
  c.crashClips = GameSounds::crashes();
}

/// A lamp: a small glowing lens (its MeshRenderer) with the Light on the same object, on the chassis so it
/// leans with the body. Lamps start dark; the vehicle's lights step drives them.
Light& addLamp(Scene& s, GameObject& chassis, const std::string& name, const Vec3& size, const Vec3& at,
               const Color& lens, LightType type, float range) {
  Mesh mesh(name);
  // Dim while dark; the lit lamp's glow brings it up to its colour.
  addBox(mesh, size, {}, shade(lens, 0.45f));
  GameObject& o = meshObject(s, chassis, name, std::move(mesh), at);
  Light& light = o.addComponent<Light>();
  light.type = type;
  light.color = lens;
  light.range = range;
  light.intensity = 0;
  return light;
}

/// A wheel smoke template: an object whose emitter child sits `groundDrop` below it, where the tyre meets
/// the ground (the copies hang on the wheel objects, which sit higher).
Prefab wheelSmoke(const char* name, const Color& color, float groundDrop, float size) {
  return Prefab{name, [=](Scene& s) -> GameObject& {
                  GameObject& root = s.createObject(name);
                  GameObject& puff = s.createObject("emitter", &root);
                  puff.transform().setLocalPosition({0, groundDrop, 0});
                  auto& e = puff.addComponent<ParticleEmitter>();
                  e.emitting = false;
                  e.emissionRate = 30;
                  e.lifetime = 1.6f;
                  e.startSpeed = 0.8f;
                  e.spreadAngle = 50;
                  e.startRadius = 0.15f;
                  e.startSize = size * 0.4f;
                  e.endSize = size * 2.2f;
                  e.startColor = color;
                  e.endColor = Color{color.r, color.g, color.b, 0};
                  e.acceleration = {0, 0.5f, 0};
                  e.damping = 0.8f;
                  e.maxParticles = 120;
                  return root;
                }};
}

/// The spark effect thrown where the body hits something: a short additive burst of hot orange specks
/// that fall. It emits only when the vehicle's damage starts it.
Prefab contactSparks() {
  return Prefab{"contactSparks", [](Scene& s) -> GameObject& {
                  GameObject& root = s.createObject("contactSparks");
                  auto& e = root.addComponent<ParticleEmitter>();
                  e.emitting = false;
                  e.emissionRate = 0;
                  e.lifetime = 0.45f;
                  e.startSpeed = 4;
                  e.speedVariation = 0.6f;
                  e.spreadAngle = 80;
                  e.startRadius = 0.05f;
                  e.startSize = 0.06f;
                  e.endSize = 0.02f;
                  e.startColor = Color{1, 0.85f, 0.4f, 1};
                  e.endColor = Color{1, 0.35f, 0.05f, 0};
                  e.acceleration = {0, -9.81f, 0};
                  e.damping = 0.3f;
                  e.maxParticles = 40;
                  e.additive = true;
                  return root;
                }};
}

/// Head, brake and reverse lamps, the wheel smoke templates (asphalt, sand) and the exhaust pipe's smoke.
void addVehicleLampsAndSmoke(Scene& s, GameObject& root, GameObject& chassis, VehicleController& c,
                             const VehicleTuning& t) {
  const Vec3 b = t.bodySize;
  const float lampY = b.y * 0.55f * 0.7f;
  for (float side : {-1.f, 1.f}) {
    const char* tag = side < 0 ? "Left" : "Right";
    Light& head = addLamp(s, chassis, std::string("headLight") + tag, {0.26f, 0.1f, 0.03f},
                          {side * b.x * 0.34f, lampY, b.z / 2 + 0.035f}, kHeadLamp, LightType::Spot, 30);
    head.intensity = 1.6f;
    head.spotAngle = 55;
    head.setEnabled(false);
    c.headLights.push_back(head);
    c.brakeLights.push_back(addLamp(s, chassis, std::string("brakeLight") + tag, {0.18f, 0.1f, 0.03f},
                                    {side * b.x * 0.38f, lampY, -b.z / 2 - 0.035f}, Color{1, 0.08f, 0.05f, 1},
                                    LightType::Point, 4));
    c.reverseLights.push_back(addLamp(s, chassis, std::string("reverseLight") + tag, {0.09f, 0.09f, 0.03f},
                                      {side * b.x * 0.22f, lampY, -b.z / 2 - 0.035f}, Color{1, 1, 0.95f, 1},
                                      LightType::Point, 6));
  }

  const float restY = VehiclePrefab::wheelMountHeight(t) - t.suspensionDistance * (1 - kRestTravel);
  const float groundDrop = restY - t.wheelRadius - t.centerOfMassHeight;
  c.wheelSlipAsphalt =
      wheelSmoke("wheelSmokeAsphalt", Color{0.85f, 0.85f, 0.85f, 0.55f}, groundDrop, t.wheelRadius * 2);
  c.wheelSlipSand =
      wheelSmoke("wheelSmokeSand", Color{0.78f, 0.66f, 0.45f, 0.6f}, groundDrop, t.wheelRadius * 2);

  GameObject& pipe = s.createObject("exhaustGas", &root);
  pipe.transform().setLocalPosition({-b.x * 0.3f, 0.12f, -b.z / 2 - 0.1f});
  auto& gas = pipe.addComponent<ParticleEmitter>();
  gas.emitting = false;
  gas.emissionRate = 4;
  gas.lifetime = 1.2f;
  gas.direction = {0, 0.25f, -1};
  gas.spreadAngle = 15;
  gas.startSpeed = 1.2f;
  gas.startRadius = 0.03f;
  gas.startSize = 0.1f;
  gas.endSize = 0.6f;
  gas.startColor = Color{0.45f, 0.45f, 0.47f, 0.45f};
  gas.endColor = Color{0.6f, 0.6f, 0.62f, 0};
  gas.acceleration = {0, 0.3f, 0};
  gas.maxParticles = 60;
  c.exhaustGas.push_back(gas);
}

/// Ground grip and skid marks: one WheelGrip beside each wheel.
void addWheelGrips(VehicleController& c) {
  for (WheelCollider* wheel : c.allWheels()) wheel->gameObject().addComponent<WheelGrip>();
}

}  // namespace

float VehiclePrefab::wheelMountHeight(const VehicleTuning& t) {
  return -t.groundClearance + t.wheelRadius + t.suspensionDistance * (1 - kRestTravel);
}

GameObject& VehiclePrefab::buildModel(Scene& s, const VehicleTuning& t, const std::string& name,
                                      GameObject* parent) {
  GameObject& root = s.createObject(name, parent);
  meshObject(s, root, "chassis", bodyMesh(t), {});
  const float restY = wheelMountHeight(t) - t.suspensionDistance * (1 - kRestTravel);
  const char* names[] = {"FrontLeftWheelModel", "FrontRightWheelModel", "RearLeftWheelModel",
                         "RearRightWheelModel"};
  const float corners[4][2] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
  for (int i = 0; i < 4; ++i)
    meshObject(s, root, names[i], wheelMesh(t.wheelRadius),
               {corners[i][0] * t.trackWidth / 2, restY, corners[i][1] * t.wheelBase / 2});
  return root;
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
  assignVehicleSounds(c);
  c.contactSparkle = contactSparks();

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

  addVehicleLampsAndSmoke(s, root, chassis, c, t);
  addWheelGrips(c);
  root.setActive(false);
  result.vehicle = &root;
  return result;
}

}  // namespace offroad
