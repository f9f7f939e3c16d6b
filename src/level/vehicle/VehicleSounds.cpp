// Sections: plain-number rules | loops | skid surface | one-shots
#include "level/vehicle/VehicleSounds.h"

#include <algorithm>
#include <cmath>

#include "level/vehicle/VehicleController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Terrain.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/physics/WheelCollider.h"

namespace offroad {

namespace {

/// `v` held between lo and hi; when lo > hi the upper limit wins.
float limit(float v, float lo, float hi) {
  // The upper bound is applied last, so crossed bounds give a defined result: limit(0.5, 0.8, 0.6)
  // is 0.6. std::clamp would be undefined there, and the bounds can come straight from the
  // controller's settings.
  return std::min(std::max(v, lo), hi);
}

/// Wheels skid above these slips (sideways slips differ between asphalt and loose ground).
constexpr float kAsphaltSidewaysSkid = 0.25f;
constexpr float kLooseSidewaysSkid = 0.2f;
constexpr float kForwardSkid = 0.7f;
/// On loose ground the loop also sounds above this body speed, m/s.
constexpr float kLooseMovingSpeed = 5;
/// The loop is only set from the slips above this body speed, m/s.
constexpr float kSkidMinBodySpeed = 1;
/// Loudness fall per second when the wheels stop skidding.
constexpr float kAsphaltFade = 1.5f;
// At this rate a loop at full loudness is silent after 0.8 s, against about 0.67 s on asphalt.
constexpr float kLooseFade = 1.25f;
/// Loose-ground floor: kLooseFloor x speed / kLooseFloorSpeed (limited to 0..1).
constexpr float kLooseFloor = 0.35f;
// In the controller's speed figure, not in metres per second: 35 is reached at about 11.7 m/s.
constexpr float kLooseFloorSpeed = 35;
/// Front-left wheel rpm at which the brake squeals at full loudness.
constexpr float kBrakeFullRpm = 50;
/// Idle-engine loudness ceiling.
constexpr float kIdleMaxVolume = 0.5f;

// The source comes back without a clip and not yet playing. Both makeLoop and playOneShot set clip
// and volume first and call play() last.
AudioSource& makeSource(VehicleController& vehicle, const std::string& name) {
  GameObject& object = vehicle.scene().createObject(name, &vehicle.gameObject());
  AudioSource& source = object.addComponent<AudioSource>();
  source.spatial = true;
  source.minDistance = VehicleSounds::kFullLoudnessDistance;
  return source;
}

// A loop starts at volume 0 and is left playing from then on; the update methods change its volume
// and pitch instead of stopping and restarting it.
AudioSource& makeLoop(VehicleController& vehicle, const std::string& name, const AudioClipRef& clip) {
  AudioSource& source = makeSource(vehicle, name);
  source.clip = clip;
  source.loop = true;
  source.volume = 0;
  source.play();
  return source;
}

/// The wheel's sideways and forward slip as absolute values; 0 for a missing wheel or one off the ground.
void slipsOf(const WheelCollider* wheel, float& sideways, float& forward) {
  // Both outputs are cleared before the early return, so a caller reads "no slip" and not
  // leftovers when there is no contact.
  sideways = forward = 0;
  WheelHit hit;
  if (!wheel || !wheel->getGroundHit(hit)) return;
  sideways = std::abs(hit.sidewaysSlip);
  forward = std::abs(hit.forwardSlip);
}

}  // namespace

// ---- plain-number rules ---------------------------------------------------------------------------------

std::shared_ptr<const PhysicMaterial> VehicleSounds::loadSurfaceMaterial(const std::string& name) {
  return std::make_shared<PhysicMaterial>(name);
}

float VehicleSounds::towards(float current, float target, float dt) {
  // With dt = 0.01 the fraction is 0.5, so 0.2 heading for 0.8 becomes 0.5. The clamp keeps a long
  // frame from overshooting the target.
  return current + (target - current) * clamp01(kFollowRate * dt);
}

float VehicleSounds::enginePitchTarget(float minPitch, float maxPitch, float engineRPM, float maxEngineRPM,
                                       bool engineRunning) {
  // A stopped engine does not stop its loops. They go on playing while updateLoops brings their
  // pitch down to 0.
  if (!engineRunning) return 0;
  // 3000 of 6000 rpm with a pitch range of 0.5..1.5 gives 1.0. The test also keeps a zero maximum
  // out of the division.
  const float share = maxEngineRPM > 0 ? clamp01(engineRPM / maxEngineRPM) : 1.f;
  return minPitch + (maxPitch - minPitch) * share;
}

float VehicleSounds::engineOnVolumeTarget(float pedal, float minVolume, float maxVolume) {
  // The pedal value is itself the loudness between the bounds: with 0.1..0.8, a pedal of 0 gives
  // 0.1, 0.5 gives 0.5 and 1 gives 0.8.
  return limit(pedal, minVolume, maxVolume);
}

float VehicleSounds::engineOffVolumeTarget(float pedal, float minVolume) {
  // Runs opposite to the running-engine loop, so the two cross over as the pedal goes down: 0.7
  // gives 0.3 here. A minVolume above 0.5 still yields 0.5, because limit lets the upper bound
  // win.
  return limit(1 - pedal, minVolume, kIdleMaxVolume);
}

float VehicleSounds::windVolume(float maxWindVolume, float speed, float maxspeed) {
  if (maxspeed <= 0) return 0;
  return maxWindVolume * clamp01(speed / maxspeed);
}

float VehicleSounds::brakeVolume(float maxBrakeVolume, float brakeInput, float frontLeftRpm, bool reversing) {
  if (reversing) return 0;
  // With a maximum of 0.8, half brake and 25 rpm the result is 0.8 x 0.5 x 0.5 = 0.2. A front-left
  // wheel that stands still or has a negative rpm gives silence.
  return maxBrakeVolume * clamp01(brakeInput) * clamp01(frontLeftRpm / kBrakeFullRpm);
}

std::optional<GroundMaterial> VehicleSounds::surfaceFromLayers(const std::vector<float>& weights) {
  // The size test lets a terrain have fewer than three layers. The comparison is strict, so an
  // even 0.5 / 0.5 blend names no surface.
  auto above = [&](size_t layer) { return layer < weights.size() && weights[layer] > 0.5f; };
  if (above(0)) return GroundMaterial::Asphalt;
  if (above(1)) return GroundMaterial::Sand;
  if (above(2)) return GroundMaterial::Grass;
  return std::nullopt;
}

GroundMaterial VehicleSounds::surfaceFromMaterialName(const std::string& hitMaterialName,
                                                      const PhysicMaterial* grass,
                                                      const PhysicMaterial* sand) {
  // A null material skips its test, so its surface is then reported as asphalt, as is the empty
  // name passed in for a hit without a collider.
  if (grass && hitMaterialName == grass->instanceName()) return GroundMaterial::Grass;
  if (sand && hitMaterialName == sand->instanceName()) return GroundMaterial::Sand;
  return GroundMaterial::Asphalt;
}

float VehicleSounds::nextSkidVolume(GroundMaterial ground, float current, const SkidInputs& in, float dt) {
  // Signs are dropped here as well as in slipsOf, so the rule also holds for callers that pass raw
  // signed slips.
  const float sF = std::abs(in.frontSideways), sR = std::abs(in.rearSideways);
  const float fF = std::abs(in.frontForward), fR = std::abs(in.rearForward);
  const bool forwardSkid = fF > kForwardSkid || fR > kForwardSkid;
  if (ground == GroundMaterial::Asphalt) {
    const bool skidding = sF > kAsphaltSidewaysSkid || sR > kAsphaltSidewaysSkid || forwardSkid;
    // Loudness jumps straight to the value given by the slips; only the way down is gradual.
    // Forward slips of 0.8 front and 0.2 rear, with no sideways slip, give 0.8 + 0.1 = 0.9.
    if (skidding && in.bodySpeed > kSkidMinBodySpeed) return limit(sF + sR / 10 + fF + 0.5f * fR, 0, 1);
    // Also reached when wheels slip on a body at 1 m/s or less, so wheelspin at a standstill fades
    // out. A 0.02 s frame takes off 0.03.
    return std::max(0.f, current - kAsphaltFade * dt);
  }
  // Unlike on asphalt, plain movement above 5 m/s counts here, so rolling over grass or sand is
  // heard without any slip.
  const bool skidding =
      sF > kLooseSidewaysSkid || sR > kLooseSidewaysSkid || forwardSkid || in.bodySpeed > kLooseMovingSpeed;
  if (skidding && in.bodySpeed > kSkidMinBodySpeed) {
    // Keeps rolling audible when the slips are near zero: a speed figure of 21 (7 m/s) gives 0.35
    // x 0.6 = 0.21. The floor cannot pass 0.35, so it stays below the upper limit of 1.
    const float floor = kLooseFloor * clamp01(in.speed / kLooseFloorSpeed);
    return limit((sF + sR) / 10 + fF + 0.5f * fR, floor, 1);
  }
  return std::max(0.f, current - kLooseFade * dt);
}

// ---- loops ----------------------------------------------------------------------------------------------

void VehicleSounds::makeLoops(VehicleController& v) {
  // The handles are simply overwritten. A second call would leave the first five loops playing
  // with nothing left to adjust them.
  engineOn_ = makeLoop(v, "Engine Sound On", v.engineClipOn);
  engineOff_ = makeLoop(v, "Engine Sound Off", v.engineClipOff);
  // Starts with the asphalt clip; updateSkid swaps it once another surface is found.
  skid_ = makeLoop(v, "Skid Sound", v.asphaltSkidClip);
  wind_ = makeLoop(v, "Wind Sound", v.windClip);
  brake_ = makeLoop(v, "Brake Sound", v.brakeClip);
}

bool VehicleSounds::hasLoops() const {
  // One remaining loop is enough for true, so the update methods still test each handle on its
  // own.
  return engineOn_ || engineOff_ || skid_ || wind_ || brake_;
}

void VehicleSounds::updateLoops(VehicleController& v, float dt, float windPitch) {
  const float pedal = v.pedal();
  // Worked out once, so both engine loops head for the same pitch and differ only in loudness.
  const float pitch = enginePitchTarget(v.minEngineSoundPitch, v.maxEngineSoundPitch, v.engineRPM,
                                        v.maxEngineRPM, v.engineRunning);
  if (AudioSource* on = engineOn_.get()) {
    on->volume =
        towards(on->volume, engineOnVolumeTarget(pedal, v.minEngineSoundVolume, v.maxEngineSoundVolume), dt);
    on->pitch = towards(on->pitch, pitch, dt);
  }
  if (AudioSource* off = engineOff_.get()) {
    off->volume = towards(off->volume, engineOffVolumeTarget(pedal, v.minEngineSoundVolume), dt);
    off->pitch = towards(off->pitch, pitch, dt);
  }
  // Wind and brake are set outright each frame, without the easing used for the engine loops.
  if (AudioSource* wind = wind_.get()) {
    wind->volume = windVolume(v.maxWindSoundVolume, v.speed, v.maxspeed);
    wind->pitch = windPitch;
  }
  if (AudioSource* brake = brake_.get()) {
    const WheelCollider* frontLeft = v.FrontLeftWheelCollider.get();
    // A missing front-left wheel counts as 0 rpm, which silences the brake.
    brake->volume =
        brakeVolume(v.maxBrakeSoundVolume, v.brakeInput, frontLeft ? frontLeft->rpm() : 0.f, v.reversing);
  }
}

// ---- skid surface ---------------------------------------------------------------------------------------

void VehicleSounds::updateSkid(VehicleController& v, float dt) {
  AudioSource* skid = skid_.get();
  if (!skid) return;
  WheelCollider* frontRight = v.FrontRightWheelCollider.get();
  if (!frontRight) return;

  // Stays asphalt when the ray finds nothing. A wheel in the air also reports no slip, so the loop
  // then fades at the asphalt rate.
  GroundMaterial ground = GroundMaterial::Asphalt;
  RaycastHit hit;
  const Transform& wheel = frontRight->transform();
  if (Physics::raycast(v.scene(), wheel.position(), -wheel.up(), hit)) {
    GameObject* hitObject = hit.collider ? &hit.collider->gameObject() : nullptr;
    // Layer weights are used only when the setting is on and the ray hit a terrain. Rocks, roads
    // and other colliders go by material name.
    if (v.UseTerrainSplatMapForGroundPhysic && hitObject && hitObject->getComponent<TerrainCollider>()) {
      const Terrain* terrain = Terrain::activeTerrain(v.scene());
      if (!terrain) return;
      int column = 0, row = 0;
      // The cell is taken at the vehicle's own position, although the ray starts at the front
      // right wheel.
      terrain->alphamapCell(v.transform().position(), column, row);
      const std::optional<GroundMaterial> layered =
          surfaceFromLayers(terrain->data().alphamapWeights(column, row));
      // Leaving here skips the fade too: the recorded surface, the clip and the loudness all keep
      // their last values.
      if (!layered) return;
      ground = *layered;
    } else {
      ground = surfaceFromMaterialName(hit.collider ? hit.collider->materialName() : std::string(),
                                       v.grassPhysicsMaterial.get(), v.sandPhysicsMaterial.get());
    }
  }
  v._groundMaterial = ground;

  const AudioClipRef& clip = ground == GroundMaterial::Grass  ? v.grassSkidClip
                             : ground == GroundMaterial::Sand ? v.sandSkidClip
                                                              : v.asphaltSkidClip;
  // Swapped and started only when the clip differs, so a steady surface leaves the loop running
  // undisturbed.
  if (skid->clip != clip) {
    skid->clip = clip;
    skid->play();
  }

  SkidInputs in;
  slipsOf(frontRight, in.frontSideways, in.frontForward);
  slipsOf(v.RearRightWheelCollider.get(), in.rearSideways, in.rearForward);
  const Rigidbody* body = v.rigid();
  // Without a body the speed is 0, below the skid minimum, so nextSkidVolume can only fade.
  in.bodySpeed = body ? body->velocity().length() : 0.f;
  in.speed = v.speed;
  skid->volume = nextSkidVolume(ground, skid->volume, in, dt);
}

// ---- one-shots ------------------------------------------------------------------------------------------

AudioSource* VehicleSounds::playOneShot(VehicleController& v, const AudioClipRef& clip, float volume,
                                        const std::string& objectName) {
  if (!clip) return nullptr;
  AudioSource& source = makeSource(v, objectName);
  source.clip = clip;
  source.volume = volume;
  source.play();
  // The delay is the clip's length at normal playback rate. Lowering the pitch of the returned
  // source would let the removal cut the sound short.
  v.scene().removeObject(source.gameObject(), static_cast<float>(clip->length()));
  return &source;
}

AudioSource* VehicleSounds::playRandomOneShot(VehicleController& v, const std::vector<AudioClipRef>& clips,
                                              float volume, const std::string& objectName) {
  // Tested before the draw, since a range from 0 to 0 holds no valid index. An empty entry that
  // gets picked is caught by playOneShot.
  if (clips.empty()) return nullptr;
  const int pick = v.engine().random().rangeInt(0, static_cast<int>(clips.size()));
  return playOneShot(v, clips[static_cast<size_t>(pick)], volume, objectName);
}

bool VehicleSounds::isCrash(const VehicleController& v, const Collision& collision) {
  // An impact exactly at minimumCollisionForce still counts as a crash.
  if (collision.relativeVelocity.length() < v.minimumCollisionForce) return false;
  const Transform* parent = v.transform().parent();
  if (!parent) return true;
  // The parent is recognised by either the collision's transform or its game object, and the
  // latter may be null.
  const bool hitParent =
      collision.transform == parent || (collision.gameObject && &collision.gameObject->transform() == parent);
  return !hitParent;
}

// ---- readings -------------------------------------------------------------------------------------------

AudioSource* VehicleSounds::engineOnSource() const {
  // Empty until makeLoops has run, so callers of these readings must test for null as updateLoops
  // does.
  return engineOn_.get();
}
AudioSource* VehicleSounds::engineOffSource() const {
  return engineOff_.get();
}
AudioSource* VehicleSounds::skidSource() const {
  return skid_.get();
}
AudioSource* VehicleSounds::windSource() const {
  return wind_.get();
}
AudioSource* VehicleSounds::brakeSource() const {
  return brake_.get();
}

}  // namespace offroad
