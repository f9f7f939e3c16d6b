// Our wheels against Bullet's own raycast vehicle: the cost of one physics step with N vehicles of each,
// built the same way (mass, body, wheel placement, radius, suspension) on the same height-field terrain in
// a world of its own, and how far each creeps when left standing.
//
//   offroad_bench --benchmark_filter=Vehicles
#include <benchmark/benchmark.h>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchReport.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Terrain.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/physics/WheelCollider.h"

namespace offroad::bench {
namespace {

constexpr float kStep = 0.02f;
// The test vehicle: a 1200 kg box body 2 x 0.6 x 4 m on four wheels.
constexpr float kMass = 1200;
constexpr float kRadius = 0.35f;
constexpr float kTravel = 0.2f;
constexpr float kSpring = 35000, kDamper = 4500;
const Vec3 kMounts[4] = {
    {-0.9f, -0.3f, 1.4f}, {0.9f, -0.3f, 1.4f}, {-0.9f, -0.3f, -1.4f}, {0.9f, -0.3f, -1.4f}};
// Driving while timed: rear-wheel torque up to 8 m/s on a steady 10 degree circle (about 32 m across),
// so that the vehicles stay on the hills however long the benchmark runs.
constexpr float kDriveTorque = 800;
constexpr float kCruise = 8;
constexpr float kSteer = 10;

enum class Ground { Hills, Flat, TenDegreeSlope };

// A scene with a 400 x 400 m terrain whose corner is at (-200, 0, -200).
struct World {
  explicit World(Ground ground) {
    engine.scenes().registerScene("bench", [](Scene&) {});
    engine.scenes().loadNow("bench");
    scene = &engine.scene();
    physics = &scene->system<PhysicsWorld>();
    GameObject& o = scene->createObject("terrain");
    o.transform().setPosition({-200, 0, -200});
    const int n = 129;
    const float maxHeight = ground == Ground::TenDegreeSlope ? 80.f : 4.f;
    TerrainData d = TerrainData::flat(n, {400, maxHeight, 400});
    for (int z = 0; z < n; ++z)
      for (int x = 0; x < n; ++x) {
        const float wx = 400.f * x / (n - 1), wz = 400.f * z / (n - 1);
        float h = 0;
        if (ground == Ground::Hills) h = 2 + 0.6f * std::sin(wx / 13) * std::cos(wz / 17);
        if (ground == Ground::TenDegreeSlope) h = wz * std::tan(10 * kDegToRad);
        d.setHeight(x, z, h / maxHeight);
      }
    o.addComponent<Terrain>().setData(std::move(d));
    o.addComponent<TerrainCollider>();
    terrain = o.getComponent<Terrain>();
    physics->syncNow();
  }
  void step() { physics->fixedStep(*scene, kStep); }
  Vec3 groundAt(float x, float z) const { return {x, terrain->sampleHeight({x, 0, z}), z}; }
  Quat slopeRotation(Ground ground) const {
    return ground == Ground::TenDegreeSlope ? Quat::euler(-10, 0, 0) : Quat::identity();
  }

  Engine engine;
  Scene* scene = nullptr;
  PhysicsWorld* physics = nullptr;
  Terrain* terrain = nullptr;
};

// Ours: a Rigidbody with a box collider and four WheelColliders on child objects.
struct OurVehicle {
  OurVehicle(World& w, const Vec3& position, const Quat& rotation) {
    GameObject& o = w.scene->createObject("vehicle");
    o.transform().setPositionAndRotation(position, rotation);
    o.addComponent<BoxCollider>().setSize({2, 0.6f, 4});
    body = &o.addComponent<Rigidbody>();
    body->setMass(kMass);
    for (int i = 0; i < 4; ++i) {
      GameObject& wheel = w.scene->createObject("wheel", &o);
      wheel.transform().setLocalPosition(kMounts[i]);
      WheelCollider& wc = wheel.addComponent<WheelCollider>();
      wc.radius = kRadius;
      wc.suspensionDistance = kTravel;
      wc.suspensionSpring = {kSpring, kDamper, 0.5f};
      wheels[i] = &wc;
    }
  }
  void drive(float steerDegrees) {
    const float torque = body->velocity().length() < kCruise ? kDriveTorque : 0.f;
    wheels[2]->motorTorque = wheels[3]->motorTorque = torque;
    wheels[0]->steerAngle = wheels[1]->steerAngle = steerDegrees;
  }
  void handBrake(float torque) { wheels[2]->brakeTorque = wheels[3]->brakeTorque = torque; }
  float speed() const { return body->velocity().length(); }
  Vec3 position() const { return body->position(); }
  int wheelsOnGround() const {
    int n = 0;
    for (const WheelCollider* w : wheels) n += w->isGrounded();
    return n;
  }

  Rigidbody* body = nullptr;
  WheelCollider* wheels[4] = {};
};

// Bullet's vehicle finds its ground with this: its default one only stands on rigid bodies, and our static
// colliders are plain collision objects. The chassis itself is never ground.
struct GroundRaycaster final : btVehicleRaycaster {
  GroundRaycaster(btDynamicsWorld* w, const btCollisionObject* chassis) : world(w), self(chassis) {}
  struct NotSelf final : btCollisionWorld::ClosestRayResultCallback {
    NotSelf(const btVector3& from, const btVector3& to, const btCollisionObject* s)
        : ClosestRayResultCallback(from, to), self(s) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return proxy->m_clientObject != self && ClosestRayResultCallback::needsCollision(proxy);
    }
    const btCollisionObject* self;
  };
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    NotSelf ray(from, to, self);
    world->rayTest(from, to, ray);
    if (!ray.hasHit() || !ray.m_collisionObject->hasContactResponse()) return nullptr;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    result.m_distFraction = ray.m_closestHitFraction;
    return const_cast<btCollisionObject*>(ray.m_collisionObject);
  }
  btDynamicsWorld* world;
  const btCollisionObject* self;
};

// Bullet's: a chassis body with the same box and mass driven by btRaycastVehicle, in the same Bullet world.
struct BulletVehicle {
  BulletVehicle(World& w, const Vec3& position, const Quat& rotation) : world(&w.physics->bulletWorld()) {
    btVector3 inertia;
    shape.calculateLocalInertia(kMass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(kMass, nullptr, &shape, inertia);
    info.m_startWorldTransform = btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w),
                                             btVector3(position.x, position.y, position.z));
    chassis = std::make_unique<btRigidBody>(info);
    chassis->setActivationState(DISABLE_DEACTIVATION);
    world->addRigidBody(chassis.get());
    raycaster = std::make_unique<GroundRaycaster>(world, chassis.get());
    btRaycastVehicle::btVehicleTuning tuning;
    // Bullet's suspension figures are per kilogram of chassis.
    tuning.m_suspensionStiffness = kSpring / kMass;
    tuning.m_suspensionDamping = kDamper / kMass;
    tuning.m_suspensionCompression = kDamper / kMass;
    tuning.m_maxSuspensionTravelCm = kTravel * 100;
    tuning.m_frictionSlip = 1;
    tuning.m_maxSuspensionForce = 1e6f;
    vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis.get(), raycaster.get());
    vehicle->setCoordinateSystem(0, 1, 2);
    for (int i = 0; i < 4; ++i)
      vehicle->addWheel(btVector3(kMounts[i].x, kMounts[i].y, kMounts[i].z), btVector3(0, -1, 0),
                        btVector3(-1, 0, 0), kTravel, kRadius, tuning, i < 2);
    for (int i = 0; i < 4; ++i) vehicle->getWheelInfo(i).m_rollInfluence = 1;
    world->addAction(vehicle.get());
  }
  ~BulletVehicle() {
    world->removeAction(vehicle.get());
    world->removeRigidBody(chassis.get());
  }
  void drive(float steerDegrees) {
    const float force = speed() < kCruise ? kDriveTorque / kRadius : 0.f;
    vehicle->applyEngineForce(force, 2);
    vehicle->applyEngineForce(force, 3);
    vehicle->setSteeringValue(-steerDegrees * kDegToRad, 0);
    vehicle->setSteeringValue(-steerDegrees * kDegToRad, 1);
  }
  // Bullet's brake is the largest rolling-friction impulse per step: torque / radius x step.
  void handBrake(float torque) {
    vehicle->setBrake(torque / kRadius * kStep, 2);
    vehicle->setBrake(torque / kRadius * kStep, 3);
  }
  float speed() const { return chassis->getLinearVelocity().length(); }
  Vec3 position() const {
    const btVector3& p = chassis->getWorldTransform().getOrigin();
    return {p.x(), p.y(), p.z()};
  }
  int wheelsOnGround() const {
    int n = 0;
    for (int i = 0; i < vehicle->getNumWheels(); ++i)
      n += vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact;
    return n;
  }

  btDiscreteDynamicsWorld* world;
  btBoxShape shape{btVector3(1, 0.3f, 2)};
  std::unique_ptr<btRigidBody> chassis;
  std::unique_ptr<GroundRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;
};

// Bullet's vehicle with Bullet's own standard guard against fast bodies, for comparison with ours (whose
// chassis sweeps its box when it moves more than a quarter of its thinnest side in a step): its continuous
// collision, a sphere inside the chassis swept when the chassis moves as far. Not a deciding row: the peer
// of the step's ratios is Bullet's vehicle as it comes.
struct BulletVehicleWithCcd final : BulletVehicle {
  BulletVehicleWithCcd(World& w, const Vec3& position, const Quat& rotation)
      : BulletVehicle(w, position, rotation) {
    chassis->setCcdMotionThreshold(0.15f);   // half of the box's thinnest half extent, as ours
    chassis->setCcdSweptSphereRadius(0.3f);  // the largest sphere inside the 0.6 m tall box
  }
};

// N vehicles of one kind on the hills, 40 m apart, settled for a second.
template <class V>
struct Fleet {
  explicit Fleet(int n) : world(Ground::Hills) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    // A grid centred on the terrain's middle, so that even the largest fleet drives on it.
    const float first = -20.f * static_cast<float>(side - 1);
    for (int i = 0; i < n; ++i) {
      const float x = first + 40.f * static_cast<float>(i % side),
                  z = first + 40.f * static_cast<float>(i / side);
      vehicles.push_back(
          std::make_unique<V>(world, world.groundAt(x, z) + Vec3{0, 0.8f, 0}, Quat::identity()));
    }
    for (int i = 0; i < 50; ++i) world.step();
  }
  // Not inlined, so that a profiler can pick out the timed steps (valgrind --toggle-collect='*Fleet*step*').
  [[gnu::noinline]] void step() {
    for (auto& v : vehicles) v->drive(kSteer);
    world.step();
  }
  World world;
  std::vector<std::unique_ptr<V>> vehicles;
};

template <class V>
void vehicleStep(benchmark::State& state) {
  Fleet<V> fleet(static_cast<int>(state.range(0)));
  for (auto _ : state) fleet.step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
  // Every vehicle should still be driving on the terrain, or the figure means nothing.
  int onGround = 0;
  for (auto& v : fleet.vehicles) onGround += v->wheelsOnGround() == 4;
  state.counters["on_ground"] = static_cast<double>(onGround) / static_cast<double>(fleet.vehicles.size());
}

void BM_OurVehicles(benchmark::State& state) {
  vehicleStep<OurVehicle>(state);
}
void BM_BulletVehicles(benchmark::State& state) {
  vehicleStep<BulletVehicle>(state);
}
// Five repetitions each, interleaved with their peer's by the benchmark program (see BenchMain.cpp), so a
// burst of load on the machine falls on both sides of a ratio rather than on one.
BENCHMARK(BM_OurVehicles)->Arg(1)->Arg(4)->Arg(16)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_BulletVehicles)->Arg(1)->Arg(4)->Arg(16)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond)->Repetitions(5);
void BM_BulletVehiclesWithCcd(benchmark::State& state) {
  vehicleStep<BulletVehicleWithCcd>(state);
}
BENCHMARK(BM_BulletVehiclesWithCcd)->Arg(1)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond)->Repetitions(5);

const bool kRatios = addRatio("vehicle physics step, N=1", "BM_OurVehicles/1", "BM_BulletVehicles/1") &&
                     addRatio("vehicle physics step, N=4", "BM_OurVehicles/4", "BM_BulletVehicles/4") &&
                     addRatio("vehicle physics step, N=16", "BM_OurVehicles/16", "BM_BulletVehicles/16") &&
                     addRatio("vehicle physics step, N=32", "BM_OurVehicles/32", "BM_BulletVehicles/32") &&
                     addRatio("vehicle physics step, N=64", "BM_OurVehicles/64", "BM_BulletVehicles/64") &&
                     // For information only: the peer with Bullet's own guard against fast bodies.
                     addRatio("vehicle step vs Bullet's with its CCD, N=1", "BM_OurVehicles/1",
                              "BM_BulletVehiclesWithCcd/1") &&
                     addRatio("vehicle step vs Bullet's with its CCD, N=4", "BM_OurVehicles/4",
                              "BM_BulletVehiclesWithCcd/4") &&
                     addRatio("vehicle step vs Bullet's with its CCD, N=16", "BM_OurVehicles/16",
                              "BM_BulletVehiclesWithCcd/16") &&
                     addRatio("vehicle step vs Bullet's with its CCD, N=64", "BM_OurVehicles/64",
                              "BM_BulletVehiclesWithCcd/64");

// How fast a vehicle left standing for 3 s still moves over the next 2 s (the hand brake on on slopes),
// from its placement step by step: the largest distance moved in one step / step time.
template <class V>
float restCreep(Ground ground) {
  World world(ground);
  const Vec3 at = world.groundAt(0, 0) + Vec3{0, 0.8f, 0};
  V v(world, at, world.slopeRotation(ground));
  if (ground != Ground::Flat) v.handBrake(5000);
  for (int i = 0; i < 150; ++i) world.step();
  float largest = 0;
  Vec3 last = v.position();
  for (int i = 0; i < 100; ++i) {
    world.step();
    largest = std::max(largest, distance(v.position(), last) / kStep);
    last = v.position();
  }
  return largest;
}

const bool kCreep =
    addReport("Rest creep (m/s moved per step over 2 s, after standing 3 s)", [](std::ostream& out) {
      char line[160];
      std::snprintf(line, sizeof line, "  %-34s %12s %12s\n", "", "ours", "btRaycastVehicle");
      out << line;
      const struct {
        const char* what;
        Ground ground;
      } cases[] = {{"flat ground", Ground::Flat},
                   {"hills, rear hand brake", Ground::Hills},
                   {"10 degree slope, rear hand brake", Ground::TenDegreeSlope}};
      for (const auto& c : cases) {
        std::snprintf(line, sizeof line, "  %-34s %12.6f %12.6f\n", c.what, restCreep<OurVehicle>(c.ground),
                      restCreep<BulletVehicle>(c.ground));
        out << line;
      }
    });

}  // namespace
}  // namespace offroad::bench
