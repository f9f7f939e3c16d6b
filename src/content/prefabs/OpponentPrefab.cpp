/*
 * Turns an entry of the vehicles file into an AI-driven rival. The settings are checked before the
 * file is loaded; then a renamed and repainted copy of the matching tuning goes to
 * VehiclePrefab::build, and the built car gets its tag, driver and script before it is activated.
 * The shorter overload only supplies the default file path.
 */
#include "content/prefabs/OpponentPrefab.h"

#include <cmath>

#include "content/VehiclePrefab.h"
#include "content/VehicleTuningFile.h"
#include "level/oponentScript.h"
#include "level/vehicle/VehicleAIDriver.h"
#include "level/vehicle/VehicleController.h"
#include "platform/core/Scene.h"

namespace offroad::prefabs {

PrefabResult opponent(Scene& s, const Place& at, const OpponentSettings& o) {
  return opponent(s, at, o, VehicleTuningFile::defaultPath());
}

PrefabResult opponent(Scene& s, const Place& at, const OpponentSettings& o, const std::string& vehiclesFile) {
  const std::string name = "opponent" + std::to_string(o.number);
  if (o.number != 1 && o.number != 2) return PrefabResult::refused(name, "number must be 1 or 2");
  if (!std::isfinite(o.maximumSpeed) || o.maximumSpeed < 0)
    return PrefabResult::refused(name, "maximumSpeed must be 0 or more");
  for (const VehicleTuningResult& r : VehicleTuningFile::load(vehiclesFile)) {
    // The first usable entry with the wanted name decides: a build error below refuses at once,
    // and no later entry is tried.
    if (!r.ok() || r.tuning.name != o.vehicle) continue;
    VehicleTuning tuning = r.tuning;
    tuning.name = name;
    tuning.paint = o.paint;
    const Vec3 standing = at.position + Vec3{0, tuning.groundClearance + 0.02f, 0};
    VehicleBuildResult built = VehiclePrefab::build(s, tuning, standing, at.rotation());
    if (!built.ok()) return PrefabResult::refused(name, built.error);
    GameObject& root = *built.vehicle;
    root.tag = "opo" + std::to_string(o.number);
    VehicleAIDriver& driver = root.addComponent<VehicleAIDriver>();
    // At 0 the driver's own speed settings stay as they were created.
    if (o.maximumSpeed > 0) {
      driver.limitSpeed = true;
      driver.maximumSpeed = o.maximumSpeed;
    }
    root.addComponent<oponentScript>();
    root.setActive(true);
    return {&root, {}};
  }
  return PrefabResult::refused(name, "no usable vehicle '" + o.vehicle + "' in " + vehiclesFile);
}

}  // namespace offroad::prefabs
