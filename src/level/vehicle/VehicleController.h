#pragma once
// The vehicle controller: one per vehicle, on the object that carries the vehicle's Rigidbody. It turns the
// player's keys, touches or tilt into driving inputs (DrivingControls), drives the four wheels from them
// (DriveModel, Gearbox) and ties the vehicle to the game: the main menu's control choice, the saved "Sound"
// switch and the level controller's panels.
//
// Frame step (update):   controls -> front wheel steering -> [lights] -> self-righting -> gearbox ->
//                        [wheel models] -> [skid surface] -> [wheel tilt] -> [sounds] -> [damage repair] ->
//                        [centre of mass, body lean] -> control choice
// Physics step:          engine -> braking -> differential -> anti-roll bars -> [smoke]
// Places in [brackets] are where the vehicle's sounds, damage, wheel models, lights and smoke plug in; see
// "Extension places" below and in VehicleController.cpp.
//
// Units: `speed` and every other speed figure is 3 x the body's speed in metres per second; torques in
// newton-metres; angles in degrees; rpm for engine and wheels.
#include <string>
#include <vector>

#include "level/vehicle/DrivingControls.h"
#include "level/vehicle/OnScreenSteeringWheel.h"
#include "level/vehicle/TorqueCurve.h"
#include "level/vehicle/VehicleDriveSettings.h"
#include "level/vehicle/VehicleSounds.h"
#include "platform/core/Handle.h"
#include "platform/core/Prefab.h"
#include "platform/core/Script.h"
#include "platform/math/Quaternion.h"

namespace offroad {

class Light;
class MeshFilter;
class ParticleEmitter;
class PedalButton;
struct PhysicMaterial;
class Rigidbody;
class WheelCollider;

/// One kind of on-screen driving buttons. Any of them may be missing (then it reads as not pressed).
struct PedalButtonSet {
  Handle<PedalButton> gasPedal, brakePedal, leftArrow, rightArrow, handbrakeButton, boostButton;
};

class VehicleController : public Script, public VehicleDriveSettings {
 public:
  // Driving inputs.
  float gasInput = 0;        ///< 0..1
  float brakeInput = 0;      ///< 0..1; the throttle while reversing
  float steerInput = 0;      ///< -1..1 (more with tilt), positive to the right
  float handbrakeInput = 0;  ///< 0..1
  float boostInput = 1;      ///< 1..1.5, torque multiplier
  float clutchInput = 0;     ///< 0 engaged .. 1 open; set by the gearbox
  float fuelInput = 1;       ///< 1 while the engine runs, else 0

  // Control settings.
  bool canControl = true;
  bool mobileController = false;
  /// 0: buttons of the UI toolkit; 1: the second kind of on-screen button (same behaviour).
  int _mobileControllerType = 0;
  /// Driven by the AI driver, which sets it.
  bool AIController = false;
  bool useAccelerometerForSteer = false;
  bool steeringWheelControl = false;
  float gyroTiltMultiplier = 2;
  /// With touch controls, take the on-screen buttons from the scene's PedalButtons when starting.
  bool autoFindButtons = true;
  /// Buttons of kind 0 and kind 1.
  PedalButtonSet buttonSets[2];
  /// The brake button's layout offset when the controller started (x, y in reference pixels; z unused).
  Vec3 defbrakePedalPosition;
  /// steerAngle (the current largest front wheel angle, a drive setting) as it was at start.
  float defSteerAngle = 40;
  bool demoGUI = false;
  OnScreenSteeringWheel steeringWheel;

  // Vehicle settings beside the drive settings (VehicleDriveSettings).
  bool useDifferential = true;
  bool ABS = true;
  bool ASR = true;
  bool automaticGear = true;
  bool autoReverse = true;
  bool canEngineStall = true;
  bool runEngineAtAwake = true;
  bool applyEngineTorqueToExtraRearWheelColliders = true;

  // Wheels (scene data): the platform wheels and, for the wheel models, the visible wheels.
  Handle<WheelCollider> FrontLeftWheelCollider, FrontRightWheelCollider, RearLeftWheelCollider,
      RearRightWheelCollider;
  std::vector<Handle<WheelCollider>> ExtraRearWheelsCollider;
  Handle<Transform> FrontLeftWheelTransform, FrontRightWheelTransform, RearLeftWheelTransform,
      RearRightWheelTransform;
  std::vector<Handle<Transform>> ExtraRearWheelsTransform;
  /// Centre of mass marker in the vehicle's space; the body's centre of mass is put there at start.
  Handle<Transform> COM;
  /// The visible body that leans (optional).
  Handle<GameObject> chassis;

  // Wheel models, body lean, lights and smoke (WheelModels, BodyLean, VehicleLights, VehicleSmoke).
  /// Accumulated spin of each wheel model, degrees; one per extra rear wheel model in rotationValueExtra.
  float _rotationValueFL = 0, _rotationValueFR = 0, _rotationValueRL = 0, _rotationValueRR = 0;
  std::vector<float> rotationValueExtra;
  /// The in-cabin steering wheel model (optional).
  Handle<Transform> SteeringWheel;
  /// Lean factors and the current lean angles (degrees, -3..3).
  float chassisVerticalLean = 4, chassisHorizontalLean = 4;
  float verticalLean = 0, horizontalLean = 0;
  /// The lamps. A lamp's object may carry its lens (a MeshRenderer), which glows with the lamp.
  std::vector<Handle<Light>> headLights, brakeLights, reverseLights;
  bool headLightsOn = false;
  /// Eased brake light level, 0..1.
  float brakeLightInput = 0;
  /// Wheel smoke templates (an object with a ParticleEmitter on it or below it); either may be empty.
  Prefab wheelSlipAsphalt, wheelSlipSand;
  /// One copy of each template's emitter per wheel, in the order of allWheels(); made at start.
  std::vector<Handle<ParticleEmitter>> _wheelSlipAsphalt, _wheelSlipSand;
  std::vector<Handle<ParticleEmitter>> exhaustGas;

  // Sounds (VehicleSounds). Clips are scene data; loudness 0..1, pitch as a playback rate.
  AudioClipRef engineClipOn, engineClipOff, windClip, brakeClip;
  AudioClipRef asphaltSkidClip, grassSkidClip, sandSkidClip;
  AudioClipRef engineStartClip;
  std::vector<AudioClipRef> gearShiftingClips, crashClips;
  /// On a terrain, tell the ground surface from the terrain's texture layers.
  bool UseTerrainSplatMapForGroundPhysic = false;
  /// The grass and sand surfaces; loaded by name ("Grass", "Sand") at start unless the scene set them.
  std::shared_ptr<const PhysicMaterial> grassPhysicsMaterial, sandPhysicsMaterial;
  /// The surface under the front right wheel found in the last frame (stays Asphalt with "Sound" "Off").
  GroundMaterial _groundMaterial = GroundMaterial::Asphalt;
  /// Engine pitch at zero and at maxEngineRPM; engine loudness range.
  float minEngineSoundPitch = 0.75f, maxEngineSoundPitch = 1.75f;
  float minEngineSoundVolume = 0.05f, maxEngineSoundVolume = 0.85f;
  float maxGearShiftingSoundVolume = 0.3f;
  float maxCrashSoundVolume = 1;
  /// Wind loudness at maxspeed; brake loudness at full brake.
  float maxWindSoundVolume = 0.25f;
  float maxBrakeSoundVolume = 0.35f;
  /// Smallest relative speed of an impact that sounds (and dents), metres per second.
  float minimumCollisionForce = 5;

  // Game hooks.
  /// Body deformation on impact (the vehicle events switch it on after a stone hit).
  bool useDamage = true;

  // Impact damage (VehicleDamage). Distances in metres, in the dented mesh's own space.
  /// The body meshes that dent; when none are given at start, every mesh holder of the vehicle except the
  /// wheel models.
  std::vector<Handle<MeshFilter>> deformableMeshFilters;
  /// Vertices closer than this to a contact point move.
  float damageRadius = 0.5f;
  /// Size of the random part of each vertex move (divided by 500).
  float randomizeVertices = 1;
  /// Largest distance a vertex may end up from its undamaged place; 0 or less: no limit.
  float maximumDamage = 0.5f;
  float damageMultiplier = 1;
  /// A vertex closer than this to its undamaged place counts as repaired.
  float minimumVertDistanceForDamagedMesh = 0.002f;
  /// The spark effect template (an object with a ParticleEmitter on it or below it); may be empty.
  Prefab contactSparkle;
  /// Spark effects held ready, made at start under the vehicle's child "Contact Spark Particles".
  int maximumContactSparkle = 5;
  std::vector<Handle<ParticleEmitter>> contactSparkeList;
  /// Request to smooth every dent out; cleared once done.
  bool repairNow = false;
  /// No repair work pending.
  bool sleep = true;
  /// The undamaged vertices of each deformable mesh, in the order of deformableMeshFilters.
  std::vector<std::vector<Vec3>> originalMeshData;
  /// The latest impact in the vehicle's own frame, scaled for denting.
  Vec3 localVector;
  /// Rotation applied to every vertex move.
  Quat rot = Quat::identity();
  /// The meshes and spark pool above have been set up (at start with useDamage, else when damage is first
  /// needed after useDamage was switched on later).
  bool damageSetUpDone = false;

  // Running state.
  float speed = 0;         ///< speed figure, 3 x body speed in m/s, every physics step
  float acceleration = 0;  ///< m/s^2 along the vehicle's forward axis
  float lastVelocity = 0;  ///< forward velocity in the last physics step, m/s
  float engineRPM = 0;
  int currentGear = 0;
  bool changingGear = false;
  bool reversing = false;
  bool canGoReverseNow = true;
  bool engineRunning = false;
  bool engineStarting = false;
  float differentialRatioLeft = 1;
  float differentialRatioRight = 1;
  float differentialDifference = 0;
  /// Seconds spent overturned at low speed.
  float resetTime = 0;

  // Lifecycle.
  void awake() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onGui() override;
  void onCollisionEnter(const Collision& collision) override;

  /// The start/stop request (key "i"): starts a stopped engine (running 1 s later), stops a running one.
  void KillOrStartEngine();
  /// Starts a gear change to `gear` (0.5 s with the throttle held at 0). Ignored while one is under way.
  void changeGear(int gear);

  // Readings for the other parts of the vehicle.
  Rigidbody* rigid() const;
  /// Front left, front right, rear left, rear right, then the extra rear wheels; missing ones left out.
  std::vector<WheelCollider*> allWheels() const;
  /// brakeInput while reversing, otherwise gasInput: the pedal the engine and clutch follow.
  float pedal() const { return reversing ? brakeInput : gasInput; }
  /// The wheel speed w of the engine and clutch rules (from the front wheels), speed figure.
  float wheelSpeed() const;
  /// The saved "Sound" switch is not "Off".
  bool soundAllowed() const;
  /// One of the level controller's complete, failed and pause panels shows (false outside a level).
  static bool resultOrPausePanelShowing();
  /// The buttons of the chosen kind.
  PedalButtonSet& activeButtons();
  /// The vehicle's sound sources (none when "Sound" was "Off" at start).
  const VehicleSounds& sounds() const { return sounds_; }
  /// Puts the brake button back where it was when the controller started (after tilt mode moved it).
  void restoreBrakePedalPlacement();

 private:
  Routine gearChangeRoutine(int gear);
  Routine engineStartRoutine();
  void applyControlChoice();
  void findButtons();
  void steerFrontWheels();
  void selfRighting(float dt);
  void gearbox(float dt);
  void engineStep(float dt);
  void braking();
  void differential();
  void antiRollBars();
  void antiRollBar(WheelCollider* left, WheelCollider* right);
  void applyMotorTorque(WheelCollider* wheel, float torque, bool isLeft);

  // Extension places (empty for now; see VehicleController.cpp).
  void makeAudioSourcesAndEffects();
  void updateLights();
  void updateWheelModels();
  void updateSkidSurface();
  void updateWheelTilt();
  void updateSounds();
  void updateDamageRepair();
  void updateCenterOfMassAndBodyLean();
  void updateSmoke();
  void collisionResponse(const Collision& collision);
  void playGearShiftClip();
  void playEngineStartClip();
  bool hasAiDriver() const;

  mutable Handle<Rigidbody> rigid_;
  DrivingControls::KeyAssist keyAssist_;
  bool soundAllowedAtStart_ = true;
  VehicleSounds sounds_;
  Vec2 defBrakeAnchor_{0, 0};
  Vec2 defBrakePivot_{0, 0};
  bool haveDefBrakePlacement_ = false;
};

}  // namespace offroad
