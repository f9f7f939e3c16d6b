#pragma once
// The five player vehicles of a level scene, switched off until DisplaySelectedCar switches the selected one
// on. Each is the vehicle prefab dressed for a level run: touch controls (the keyboard and gamepad work too),
// the vehicle events (playerController1) and coin counter (playerControler2) wired to the read-outs, a
// Camera_Manager with the chase (the main camera), bonnet and high cameras, and dust behind the rear wheels.
#include <string>
#include <vector>

#include "content/prefabs/PrefabPlace.h"

namespace offroad {

class Camera_Manager;
class playerController1;
class playerControler2;
struct LevelHud;

struct LevelVehicle {
  GameObject* root = nullptr;
  playerController1* events = nullptr;
  playerControler2* coins = nullptr;
  Camera_Manager* cameras = nullptr;
};

struct LevelVehicles {
  /// In the order of the file (car1 .. car5); vehicles whose tuning was refused are left out (logged).
  std::vector<LevelVehicle> vehicles;
  /// Height above the ground at which every vehicle can be placed to settle onto its wheels, metres.
  float spawnHeight = 0.5f;
};

/// Builds the vehicles of `vehiclesFile` standing at `start`, with DisplaySelectedCar for them.
LevelVehicles buildLevelVehicles(Scene& scene, const Place& start, const LevelHud& hud, const std::string& vehiclesFile);

}  // namespace offroad
