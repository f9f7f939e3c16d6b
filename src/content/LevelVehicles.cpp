/*
 * Turns a vehicle tuning file into drivable vehicles standing at one start place. Tunings are read
 * first, a common spawn height is taken from them, and each is then built as a prefab and dressed
 * with its event, coin, camera and dust parts. The results go two ways: into the returned list,
 * and by name into the car slots of DisplaySelectedCar. A tuning that fails to load or build is
 * noted and passed over, so the list can be shorter than the file, or empty.
 */
#include "content/LevelVehicles.h"

#include <algorithm>
#include <map>

#include "content/LevelHud.h"
#include "content/SkippedVehicles.h"
#include "content/VehiclePrefab.h"
#include "content/VehicleTuningFile.h"
#include "content/prefabs/Effects.h"
#include "content/prefabs/WheelDustPrefab.h"
#include "front/soundcontroller.h"
#include "level/Camera_Manager.h"
#include "level/playerControler2.h"
#include "level/playerController1.h"
#include "level/vehicle/VehicleController.h"
#include "platform/ui/Text.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/GameSounds.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/scene/Camera.h"
#include "store/DisplaySelectedCar.h"

namespace offroad {

namespace {

/// The stone hit's shove, metres per second squared for one physics step: about 3 m/s sideways.
constexpr float kStoneThrust = 150;

Camera& vehicleCamera(Scene& s, GameObject& vehicle, const std::string& name, const Vec3& at, const Vec3& euler,
                      float fieldOfView) {
  GameObject& o = s.createObject(name, &vehicle);
  o.transform().setLocalPosition(at);
  o.transform().setLocalEulerAngles(euler);
  Camera& c = o.addComponent<Camera>();
  c.fieldOfView = fieldOfView;
  c.nearClip = 0.1f;
  // Disabled from the start, so adding a view does not by itself change what is on screen.
  c.setEnabled(false);
  return c;
}

// Adds the level parts to a built vehicle and records plain pointers to them in out. The pointers
// own nothing and are valid only while the vehicle exists. The read-outs in hud must be filled in
// before this runs, because they are assigned to the components here.
void dress(Scene& s, GameObject& root, const VehicleTuning& t, const LevelHud& hud, LevelVehicle& out) {
  out.root = &root;
  if (auto* c = root.getComponent<VehicleController>()) c->mobileController = true;

  playerController1& events = root.addComponent<playerController1>();
  events.thrust = kStoneThrust;
  events.waterEffect = effects::splash();
  GameObject& splashAt = s.createObject("waterEffectpos", &root);
  // The front end of the body, 0.3 above the vehicle's origin: a body 4 long puts the splash 2
  // ahead of the origin.
  splashAt.transform().setLocalPosition({0, 0.3f, t.bodySize.z / 2});
  events.waterEffectpos = splashAt;
  events.cam1text = hud.cam1text;
  events.cam2text = hud.cam2text;
  events.cam3text = hud.cam3text;
  events.checkpointstext = hud.checkpointstext;
  out.events = &events;

  playerControler2& coins = root.addComponent<playerControler2>();
  coins.coinstext = hud.coinstext;
  GameObject& chimeObject = s.createObject("soundSource", &root);
  AudioSource& chime = chimeObject.addComponent<AudioSource>();
  chime.volume = 0.8f;
  // The main menu's sound switch reaches the level's sounds.
  chimeObject.addComponent<soundcontroller>();
  coins.soundSource = chime;
  coins.coinCollect = GameSounds::coin();
  out.coins = &coins;

  // Slot 0 (the chase view) becomes the main camera once the vehicle starts.
  Camera_Manager& cameras = root.addComponent<Camera_Manager>();
  // The empty entry holds index 0, which keeps the bonnet view at 1 and the high view at 2.
  cameras.player_Cameras.emplace_back();
  cameras.player_Cameras.emplace_back(
      vehicleCamera(s, root, "bonnetCamera", {0, t.bodySize.y + 0.3f, t.bodySize.z / 2 - 0.4f}, {6, 0, 0}, 65));
  cameras.player_Cameras.emplace_back(vehicleCamera(s, root, "highCamera", {0, 10, -12}, {36, 0, 0}, 55));
  out.cameras = &cameras;

  prefabs::wheelDust(s, root, t.groundClearance);
}

}  // namespace

LevelVehicles buildLevelVehicles(Scene& s, const Place& start, const LevelHud& hud, const std::string& vehiclesFile) {
  LevelVehicles out;
  DisplaySelectedCar& selector = s.createObject("DisplaySelectedCar").addComponent<DisplaySelectedCar>();
  const std::map<std::string, Handle<GameObject>*> fields = {{"car1", &selector.car1}, {"car2", &selector.car2},
                                                             {"car3", &selector.car3}, {"car4", &selector.car4},
                                                             {"car5", &selector.car5}};
  SkippedVehicles skipped(s.engine().log());
  std::vector<VehicleTuning> tunings;
  for (const VehicleTuningResult& r : VehicleTuningFile::load(vehiclesFile)) {
    if (!r.ok()) {
      skipped.add(r.error);
      continue;
    }
    // Kept for a second pass, since the spawn height must cover all accepted tunings before the
    // first vehicle is placed.
    tunings.push_back(r.tuning);
  }
  // Every vehicle starts a little above the ground at the same height, so one spawn point fits them all.
  for (const VehicleTuning& t : tunings) out.spawnHeight = std::max(out.spawnHeight, t.groundClearance + 0.1f);
  // With clearances 0.3 and 0.6 the height is now 0.6 + 0.1 = 0.7; with none above 0.4 the default
  // 0.5 stands.
  for (const VehicleTuning& t : tunings) {
    VehicleBuildResult built =
        VehiclePrefab::build(s, t, start.position + Vec3{0, out.spawnHeight, 0}, start.rotation());
    if (!built.ok()) {
      skipped.add(built.error);
      continue;
    }
    LevelVehicle v;
    dress(s, *built.vehicle, t, hud, v);
    out.vehicles.push_back(v);
    // A name outside car1 .. car5 still gives a vehicle in the list, but no selector slot points
    // to it.
    if (auto field = fields.find(t.name); field != fields.end()) *field->second = built.vehicle;
  }
  // Called once after both loops, so load and build failures are told together.
  skipped.tellPlayer();
  return out;
}

}  // namespace offroad
