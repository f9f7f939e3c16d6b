#pragma once
// The vehicle's sounds: five loops (running engine, idle engine, skid, wind, brake) made when the controller
// starts, and one-shots for the engine start, gear changes and crashes. The controller owns one of these and
// calls it from its sound steps; the settings (clips, loudness and pitch ranges) are the controller's own
// fields. The rules are static functions on plain numbers so they can be checked without a scene.
//
// Every sound plays from its own AudioSource on a child object of the vehicle, spatial and at full loudness
// within kFullLoudnessDistance. A one-shot's object is removed once its clip has played out.
//
// Units: loudness 0..1, pitch as a playback rate, `speed` figures are 3 x metres per second, body speeds in
// metres per second, frame times in seconds of game time.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Handle.h"

namespace offroad {

class AudioSource;
struct Collision;
struct PhysicMaterial;
class VehicleController;

/// The ground under the vehicle as the skid loop and the wheel smoke tell it apart.
enum class GroundMaterial { Asphalt = 0, Grass = 1, Sand = 2 };

class VehicleSounds {
 public:
  /// Every vehicle sound is at full loudness within this distance of the listener, world units.
  static constexpr float kFullLoudnessDistance = 5;
  /// Engine loudness and pitch move towards their targets by this fraction per second (50 x frame time of
  /// the way each frame, the whole way at frames of 1/50 s and longer).
  static constexpr float kFollowRate = 50;
  /// Resource names of the grass and sand surface materials.
  static constexpr const char* kGrassMaterial = "Grass";
  static constexpr const char* kSandMaterial = "Sand";

  /// The game's surface material of that resource name. Surfaces are told apart by name only, so the
  /// material made here matches every collider whose material has the same name.
  static std::shared_ptr<const PhysicMaterial> loadSurfaceMaterial(const std::string& name);

  // ---- rules on plain numbers ---------------------------------------------------------------------------

  /// `current` moved towards `target` by the fraction kFollowRate x dt (limited to 0..1).
  static float towards(float current, float target, float dt);
  /// Pitch both engine loops head for: min..max with engineRPM / maxEngineRPM (limited to 0..1) while the
  /// engine runs, 0 while it does not. A maxEngineRPM of 0 or less counts as the red line reached.
  static float enginePitchTarget(float minPitch, float maxPitch, float engineRPM, float maxEngineRPM,
                                 bool engineRunning);
  /// Running-engine loudness target: the pedal limited to minVolume..maxVolume.
  static float engineOnVolumeTarget(float pedal, float minVolume, float maxVolume);
  /// Idle-engine loudness target: 1 - pedal limited to minVolume..0.5.
  static float engineOffVolumeTarget(float pedal, float minVolume);
  /// Wind loudness: maxWindVolume x speed / maxspeed (limited to 0..1; 0 without a top speed).
  static float windVolume(float maxWindVolume, float speed, float maxspeed);
  /// Brake loudness: 0 while reversing, else maxBrakeVolume x brakeInput (0..1) x front-left rpm / 50 (0..1).
  static float brakeVolume(float maxBrakeVolume, float brakeInput, float frontLeftRpm, bool reversing);

  /// The surface a terrain's texture-layer weights at one cell mean: first layer above 0.5 asphalt, else
  /// second sand, else third grass; none when no layer is above 0.5 (the skid loop is then left alone).
  static std::optional<GroundMaterial> surfaceFromLayers(const std::vector<float>& weights);
  /// The surface a hit collider's material name means: the grass material's "<name> (Instance)" grass, the
  /// sand material's sand, anything else (or a missing material) asphalt.
  static GroundMaterial surfaceFromMaterialName(const std::string& hitMaterialName,
                                                const PhysicMaterial* grass, const PhysicMaterial* sand);

  /// What the skid loudness is worked out from: the front-right and rear-right wheels' slips (signs are
  /// ignored; 0 for a wheel off the ground) and the body's speed.
  struct SkidInputs {
    float frontSideways = 0;
    float rearSideways = 0;
    float frontForward = 0;
    float rearForward = 0;
    /// Body speed, metres per second.
    float bodySpeed = 0;
    /// The controller's speed figure.
    float speed = 0;
  };
  /// The skid loop's loudness after a frame of `dt` seconds, starting from `current`.
  static float nextSkidVolume(GroundMaterial ground, float current, const SkidInputs& in, float dt);

  // ---- the vehicle's sources ----------------------------------------------------------------------------

  /// Makes the five loops on child objects of `vehicle`: looping, playing, silent. Call once, at start, and
  /// only while sound is allowed.
  void makeLoops(VehicleController& vehicle);
  /// The loops exist (they were made at start).
  bool hasLoops() const;
  /// Ground surface under the front right wheel, the skid loop's clip and loudness. Does nothing without the
  /// skid loop.
  void updateSkid(VehicleController& vehicle, float dt);
  /// Engine, wind and brake loops for one frame; `windPitch` is this frame's random wind pitch.
  void updateLoops(VehicleController& vehicle, float dt, float windPitch);

  /// Plays `clip` once at `volume` from a new child object of `vehicle`, removed when the clip ends.
  /// Nothing without a clip. Returns the new source (valid until its object is removed) or nullptr.
  static AudioSource* playOneShot(VehicleController& vehicle, const AudioClipRef& clip, float volume,
                                  const std::string& objectName);
  /// A random clip of `clips` (none when empty) at `volume`.
  static AudioSource* playRandomOneShot(VehicleController& vehicle, const std::vector<AudioClipRef>& clips,
                                        float volume, const std::string& objectName);
  /// Whether a collision is hard enough to sound and not with the vehicle's own parent.
  static bool isCrash(const VehicleController& vehicle, const Collision& collision);

  AudioSource* engineOnSource() const;
  AudioSource* engineOffSource() const;
  AudioSource* skidSource() const;
  AudioSource* windSource() const;
  AudioSource* brakeSource() const;

 private:
  Handle<AudioSource> engineOn_, engineOff_, skid_, wind_, brake_;
};

}  // namespace offroad
