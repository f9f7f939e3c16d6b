#pragma once
// Internal state the physics components and the world share. Physics sources only: it includes Bullet.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/detail/RayQuery.h"
#include "platform/physics/detail/SweptDynamicsWorld.h"
#include "platform/physics/detail/TyreFriction.h"
#include "platform/physics/detail/WheelSettings.h"

namespace offroad {

class Scene;
class PhysicsWorld;
class TerrainCollider;
struct BodyState;
struct SolverBody;
struct TyreContact;

/// btCollisionObject::getUserIndex() of the objects we own; the user pointer then names the state.
enum ObjectKind : int { kForeignObject = 0, kBodyObject = 1, kColliderObject = 2 };

struct ColliderState {
  enum class Role { None, BodyPart, Static, Trigger };

  explicit ColliderState(Collider& c) : owner(c) {}
  Collider& owner;
  /// Set while registered with a world; cleared when the world goes first.
  PhysicsWorld* world = nullptr;
  uint64_t serial = 0;
  Role role = Role::None;
  /// BodyPart: the body whose compound holds the shape, and the child index in it.
  BodyState* body = nullptr;
  int childIndex = -1;
  /// The body whose object also receives this collider's events (BodyPart, or a trigger under a body).
  Rigidbody* attached = nullptr;

  std::unique_ptr<btCollisionShape> shape;
  Vec3 builtScale{};
  bool builtConvexOnly = false;
  uint64_t builtSourceVersion = 0;
  bool shapeDirty = true;
  float volume = 0;
  /// Static / Trigger roles: the object in the Bullet world.
  std::unique_ptr<btCollisionObject> object;
  /// BodyPart: placement of the shape's origin relative to the body object's origin (world units).
  btTransform localPose = btTransform::getIdentity();
  /// Transform version last looked at.
  unsigned seenVersion = ~0u;
  /// World box, worked out when asked for (Collider::bounds) after the collider or its body moved.
  Bounds worldBounds;
  bool boundsStale = true;
  /// Set when the collider is a terrain collider (looked up once).
  TerrainCollider* terrainCollider = nullptr;
  /// The transform this collider watches while registered (nullptr once it must not be touched).
  Transform* watched = nullptr;
};

struct BodyState {
  explicit BodyState(Rigidbody& r);
  ~BodyState();
  Rigidbody& owner;
  PhysicsWorld* world = nullptr;
  uint64_t serial = 0;
  btCompoundShape compound{true, 4};
  std::unique_ptr<btRigidBody> body;
  bool inWorld = false;
  /// Colliders in the compound, in child-index order.
  std::vector<ColliderState*> parts;
  /// Mass properties and compound placement must be recomputed.
  bool massDirty = true;
  /// Centre of mass relative to the object's origin along its axes, metres: the wanted one (set by a
  /// script or computed) and the one the Bullet body is built around.
  Vec3 com{};
  Vec3 appliedCom{};
  bool comUserSet = false;
  /// The compound must be rebuilt from `parts`.
  bool compoundDirty = true;
  /// Kinematic flag the Bullet body was added with.
  bool addedKinematic = false;
  Vec3 inertia{1, 1, 1};
  unsigned seenVersion = ~0u;
  // Pending force and torque (newtons, newton-metres) and impulses (N s, N m s) since the last step.
  Vec3 force{}, torque{}, impulse{}, angularImpulse{};
  /// A script handed the body a non-finite value; reset at the next step.
  bool poisoned = false;
  btTransform lastGood = btTransform::getIdentity();
  /// The transform this body watches while registered (nullptr once it must not be touched).
  Transform* watched = nullptr;
  bool hasMovePosition = false, hasMoveRotation = false;
  Vec3 movePosition{};
  Quat moveRotation{};
  /// Metres the body may move in a step before it sweeps its shape along it (SweptDynamicsWorld); 0 never.
  float sweepDistance = 0;
  /// The wheel solver's group of this body in the step numbered wheelGroupStep.
  uint64_t wheelGroupStep = 0;
  int wheelGroup = -1;
  /// Velocities at the start of the step, for collision reports.
  btVector3 preVelocity{0, 0, 0}, preAngularVelocity{0, 0, 0};
  /// Object placement of the body (its origin) from the Bullet transform.
  btTransform objectPose() const;
  void setObjectPose(const btTransform& pose, bool teleport);
  void applyMassProperties();
};

/// What the world looked like when something was worked out from it: any step, any change of which
/// colliders and bodies take part, or any move of a collider's or body's transform makes it stale.
struct WorldStamp {
  uint64_t steps = 0, topology = 0, watchedMoves = 0;
  bool operator==(const WorldStamp&) const = default;
};

/// Every hit along a wheel's suspension line, cast once and shared: the wheel's own ground contact and the
/// scripts' rays along the same line (wheel models, grip, skid sound) read it while the world is unchanged.
struct GroundProbe {
  /// World start (the wheel's mount point) and unit direction (down the wheel's up axis), length in metres.
  btVector3 from{0, 0, 0}, dir{0, -1, 0};
  float length = 0;
  /// The world it was cast in; `valid` false until it is first cast.
  WorldStamp stamp;
  bool valid = false;
  /// Every hit, nearest first (fractions of `length`; one per object part), but those on `skipped`: a probe
  /// the wheel cast for itself leaves out its own body, and answers no script's ray.
  std::vector<RayCandidate> hits;
  const btCollisionObject* skipped = nullptr;
};

/// Where a wheel hangs on the object that carries it (its body's, or its own root): kept until the wheel's
/// transform or one between it and that object changes, so that every step and every ray along the wheel's
/// line works it out from the carrier's placement alone.
struct WheelFrame {
  const Transform* carrier = nullptr;
  /// wheel transform version - carrier version when worked out, the carrier's scale, the wheel's center.
  unsigned relativeVersion = ~0u;
  Vec3 carrierScale{};
  Vec3 center{};
  /// In the carrier's frame (its rotation undone, its scale kept in): mount point, the wheel's up, forward
  /// and right axes (unit), and the wheel's world scale along its up axis.
  Vec3 mount{};
  Vec3 up{0, 1, 0}, forward{0, 0, 1}, right{1, 0, 0};
  float scaleY = 1;
};

/// Where an object carrying wheels stands now: looked up once for all of its wheels in a step.
struct CarrierPose {
  const Transform* carrier = nullptr;
  Vec3 position, scale;
  Quat rotation;
  /// The rotation as a matrix: each wheel's mount, line and heading turn by it (cheaper than by the
  /// quaternion, and worked out once for all of the carrier's wheels).
  btMatrix3x3 basis;
  static CarrierPose of(const Transform& t);
};

struct WheelState {
  explicit WheelState(WheelCollider& w) : owner(w) {}
  WheelCollider& owner;
  PhysicsWorld* world = nullptr;
  uint64_t serial = 0;
  /// Spin, radians per second, and accumulated spin angle, degrees (0..360).
  float omega = 0;
  float spinAngle = 0;
  bool grounded = false;
  WheelHit hit;
  Handle<Collider> hitCollider;
  const Collider* hitColliderSeen = nullptr;
  /// How far the wheel centre hangs below the mount, metres (0..suspension distance).
  float extension = 0;
  float sprungMass = 0;
  bool warnedInput = false;
  /// The body the wheel pushes, as found at topology epoch `bodyEpoch`.
  BodyState* body = nullptr;
  uint64_t bodyEpoch = 0;
  /// The combined slip of the last tyre solve (a good first guess for the next).
  float lastSigma = -1;
  /// The wheel's settings as the step uses them.
  WheelSettings settings;
  /// Steering angle (degrees) whose sine and cosine are kept, so a held angle costs no trigonometry.
  float steerSeen = 0, steerSin = 0, steerCos = 1;
  GroundProbe probe;
  mutable WheelFrame frame;
};

struct PhysicsWorldImpl {
  explicit PhysicsWorldImpl(Scene& s);
  ~PhysicsWorldImpl();

  Scene& scene;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  SweptDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  Vec3 gravity{0, -9.81f, 0};
  uint64_t steps = 0;
  uint64_t nextSerial = 1;
  bool topologyDirty = true;
  /// Counts syncs that found the topology changed; cached look-ups older than it are redone.
  uint64_t topologyEpoch = 1;
  /// Transform::watchedChanges() as of the last sync that looked at every collider (or the last step's
  /// write-back, which accounts for the moves it made itself).
  uint64_t seenWatchedMoves = ~0ull;
  /// A component was removed: the registration lists hold gaps to close.
  bool listsHaveGaps = false;

  /// Registered components in registration order; removed ones are nulled and compacted at the next sync.
  std::vector<ColliderState*> colliders;
  std::vector<BodyState*> bodies;
  std::vector<WheelState*> wheels;

  struct PairKey {
    uint64_t a, b;
    auto operator<=>(const PairKey&) const = default;
  };
  struct TouchRecord {
    Handle<Collider> a, b;
    bool seen = false;
    /// Reported in an earlier step (the next report is a stay, not an enter).
    bool seenBefore = false;
    // Collisions: data of this step, from a's side.
    std::vector<ContactPoint> points;
    Vec3 relativeVelocity{};
    Vec3 impulse{};
  };
  std::map<PairKey, TouchRecord> contacts;
  std::map<PairKey, TouchRecord> triggers;

  void log(const std::string& line);

  // The components keep their state private; the world's own code reaches it here.
  static BodyState& stateOf(const Rigidbody& r) { return *r.state_; }
  static ColliderState& stateOf(const Collider& c) { return *c.state_; }
  static WheelState& stateOf(const WheelCollider& w) { return *w.state_; }

  // Sections of the step, each in its own source file.
  /// Brings registrations, activation, shape and placement changes into the Bullet world (PhysicsSync.cpp).
  void sync();
  void detachCollider(ColliderState& cs);
  /// World box of a collider from where its Bullet object or body is now.
  static void updateBounds(ColliderState& cs);
  void removeBody(BodyState& bs);
  /// Makes `shape` the body's collision shape (cleaning the pairs made for the old one).
  void useShape(BodyState& bs, btCollisionShape* shape);
  /// The body's own part shape when it is the only one and sits on the centre of mass, else the compound.
  void chooseShape(BodyState& bs);
  /// The body a wheel pushes (nearest Rigidbody in the world on its object or a parent), or nullptr.
  BodyState* bodyOf(WheelState& ws) const;
  /// Wheels push their bodies for a step of dt seconds (WheelSolver.cpp).
  void stepWheels(float dt);
  /// One wheel's ground contact for the step (WheelSolver.cpp); false when the wheel is in the air.
  /// `candidates` hold every object near the body's wheels; `line` is the wheel's (wheelLine).
  struct WheelLine {
    btVector3 from, dir;
    float reach = 0;
    /// How far the mount moves across its line over the step, metres (world); zero when too little to
    /// look along (the ground under the path is then the ground under the mount).
    btVector3 sweep{0, 0, 0};
    /// World rotation of the object the wheel's frame (ws.frame) is kept in: its body's, held by stepWheels
    /// for all of the body's wheels.
    const btMatrix3x3* carrierBasis = nullptr;
    /// The world as it is for the whole of stepWheels (stamp()).
    const WorldStamp* stamp = nullptr;
  };
  bool gatherContact(WheelState& ws, const WheelLine& line, const SolverBody& body, float sprungMass, float dt,
                     const RayCandidates& candidates, TyreContact& c);
  /// Contact and trigger events of the step just simulated (PhysicsEvents.cpp).
  void sendEvents();
  /// The world as it is now (GroundProbe.cpp).
  WorldStamp stamp() const;
  /// A wheel's mount point, unit down direction and reach (travel + radius, metres) from its transform now;
  /// `known` (optional) is the pose of the object its frame (ws.frame) is kept in when the caller has it.
  static void wheelLine(const WheelState& ws, btVector3& from, btVector3& dir, float& reach,
                        const CarrierPose* known = nullptr);
  /// The wheel's probe along its line from `from` down `dir`, at least `length` metres long; cast again when
  /// the line or the world changed since (GroundProbe.cpp).
  /// `candidates`, when given, hold every object near the line, and the object the probe leaves out (its
  /// `skip`); `now`, when given, is stamp() (a caller probing many wheels works it out once).
  const GroundProbe& probe(WheelState& ws, const btVector3& from, const btVector3& dir, float length,
                           const RayCandidates* candidates = nullptr, const WorldStamp* now = nullptr);
  /// Whether the wheel's probe along that line, at least `length` long, is still good in the world `now`
  /// (stamp()) for a cast leaving out `skip` (a probe that left out no body is good for any).
  bool probeValid(const WheelState& ws, const btVector3& from, const btVector3& dir, float length,
                  const WorldStamp& now, const btCollisionObject* skip) const;
  /// The probe of a wheel whose line the ray from `from` along unit `dir` follows, covering the ray's
  /// `length` metres from `offset` metres down the wheel's line; nullptr when no wheel's line fits.
  const GroundProbe* probeAlong(const btVector3& from, const btVector3& dir, float length, float& offset);
  /// The collider a Bullet object stands for; `childIndex` picks a part of a body (-1: unknown).
  Collider* colliderOf(const btCollisionObject* object, int childIndex) const;
};

}  // namespace offroad
