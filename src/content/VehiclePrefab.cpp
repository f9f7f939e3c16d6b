#include "content/VehiclePrefab.h"

#include <memory>

#include "content/models/VehicleLook.h"
#include "content/prefabs/PrefabParts.h"
#include "level/vehicle/VehicleController.h"
#include "level/vehicle/WheelGrip.h"
#include "platform/audio/GameSounds.h"
#include "platform/core/Scene.h"
#include "platform/math/Matrix4.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/Light.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/MeshShapes.h"
#include "platform/scene/ParticleEmitter.h"

namespace offroad {

namespace {

constexpr Color kHeadLamp{1, 0.95f, 0.7f, 1};
/// Where the suspension rests along its travel (0 hanging, 1 compressed).
constexpr float kRestTravel = 0.5f;

Color shade(const Color& c, float f) {
  return {c.r * f, c.g * f, c.b * f, c.a};
}

float cabLength(const VehicleTuning& t) {
  return t.body == VehicleTuning::Body::Pickup ? t.bodySize.z * 0.36f : t.bodySize.z * 0.62f;
}
float cabZ(const VehicleTuning& t) {
  return t.body == VehicleTuning::Body::Pickup ? t.bodySize.z * 0.08f : -t.bodySize.z * 0.1f;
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
  // Dim while dark; the lit lamp's glow brings it up to its colour.
  Mesh mesh = MeshShapes::box(size, shade(lens, 0.45f));
  mesh.name = name;
  GameObject& o = prefabs::meshObject(s, &chassis, name, std::move(mesh), at);
  o.getComponent<MeshRenderer>()->castsShadows = false;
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
                             const VehicleTuning& t, const models::VehicleModel& model) {
  for (int i = 0; i < 2; ++i) {
    const char* tag = i == 0 ? "Left" : "Right";
    Light& head = addLamp(s, chassis, std::string("headLight") + tag, model.headLamps[i].size,
                          model.headLamps[i].centre, kHeadLamp, LightType::Spot, 30);
    head.intensity = 1.6f;
    head.spotAngle = 55;
    head.setEnabled(false);
    c.headLights.push_back(head);
    c.brakeLights.push_back(addLamp(s, chassis, std::string("brakeLight") + tag, model.brakeLamps[i].size,
                                    model.brakeLamps[i].centre, Color{1, 0.08f, 0.05f, 1}, LightType::Point, 4));
    c.reverseLights.push_back(addLamp(s, chassis, std::string("reverseLight") + tag, model.reverseLamps[i].size,
                                      model.reverseLamps[i].centre, Color{1, 1, 0.95f, 1}, LightType::Point, 6));
  }

  const float restY = VehiclePrefab::wheelMountHeight(t) - t.suspensionDistance * (1 - kRestTravel);
  const float groundDrop = restY - t.wheelRadius - t.centerOfMassHeight;
  c.wheelSlipAsphalt =
      wheelSmoke("wheelSmokeAsphalt", Color{0.85f, 0.85f, 0.85f, 0.55f}, groundDrop, t.wheelRadius * 2);
  c.wheelSlipSand =
      wheelSmoke("wheelSmokeSand", Color{0.78f, 0.66f, 0.45f, 0.6f}, groundDrop, t.wheelRadius * 2);

  GameObject& pipe = s.createObject("exhaustGas", &root);
  pipe.transform().setLocalPosition(model.exhaust);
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
  const models::VehicleModel model = models::buildVehicleModel(t);
  models::dressVehicle(s, root, model);
  const float restY = wheelMountHeight(t) - t.suspensionDistance * (1 - kRestTravel);
  const char* names[] = {"FrontLeftWheelModel", "FrontRightWheelModel", "RearLeftWheelModel",
                         "RearRightWheelModel"};
  const float corners[4][2] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
  const auto far = std::make_shared<Mesh>(model.farWheel);
  for (int i = 0; i < 4; ++i) {
    GameObject& wheel = prefabs::meshObject(s, &root, names[i], model.wheel,
                                            {corners[i][0] * t.trackWidth / 2, restY, corners[i][1] * t.wheelBase / 2});
    MeshRenderer& look = *wheel.getComponent<MeshRenderer>();
    look.farMesh = far;
    look.farDistance = models::kVehicleFarFrom;
  }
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

  const models::VehicleModel model = models::buildVehicleModel(t);
  const models::DressedLook look = models::dressVehicle(s, root, model);
  GameObject& chassis = *look.chassis;
  GameObject& com = s.createObject("COM", &root);
  com.transform().setLocalPosition({0, t.centerOfMassHeight, 0});

  VehicleController& c = root.addComponent<VehicleController>();
  static_cast<VehicleDriveSettings&>(c) = t;
  // Dents come on only once a level's hazard has hit the vehicle.
  c.useDamage = false;
  c.COM = com.transform();
  c.chassis = chassis;
  c.SteeringWheel = *look.steeringWheel;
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
  const auto wheelShadow = std::make_shared<Mesh>(model.wheelShadow);
  const auto farWheel = std::make_shared<Mesh>(model.farWheel);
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
    GameObject& wheelModel =
        prefabs::meshObject(s, &root, std::string(k.name) + "Model", model.wheel, {x, restY, z});
    MeshRenderer& look = *wheelModel.getComponent<MeshRenderer>();
    look.shadowMesh = wheelShadow;
    look.farMesh = farWheel;
    look.farDistance = models::kVehicleFarFrom;
    c.*k.model = wheelModel.transform();
  }

  addVehicleLampsAndSmoke(s, root, chassis, c, t, model);
  addWheelGrips(c);
  root.setActive(false);
  result.vehicle = &root;
  return result;
}

}  // namespace offroad
