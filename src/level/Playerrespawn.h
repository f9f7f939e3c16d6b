#pragma once
// Puts the player's vehicle back on the level's spawn point nearest to it (the level controller asks, through
// the registered `runValues().pl_instance`). Distances are straight lines between world positions; the
// earlier spawn point wins a tie. The vehicle takes the chosen point's local position and rotation.
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Script.h"

namespace offroad {

class UiController;

class Playerrespawn : public Script {
 public:
  /// Delay of the second "Player" look-up after start, seconds.
  static constexpr float kFindDelay = 0.5f;

  /// The level's spawn points (scene data).
  std::vector<Handle<GameObject>> spawnPoints;
  /// The player's vehicle, looked up by the tag "Player".
  Handle<GameObject> playerCar;
  /// Written to the debug log by each respawn; kept as the scene sets it.
  int respCount = 0;
  /// Set by truebool; nothing reads it.
  bool respunbool = false;
  /// The level controller (scene data); nothing reads it.
  Handle<UiController> gamemanger;

  void start() override;
  /// The spawn search and the move.
  void Respawn();
  void truebool() { respunbool = true; }
  void iswatchBoolfalse() {}
  /// Looks the vehicle up again, once the selected vehicle is surely switched on (delayed from start).
  void ActivateSelectedCar();

  /// The spawn point chosen by the latest search (the first one after start).
  GameObject* currentSpawnPoint() const { return curentSpawnPoint.get(); }

 private:
  float currentMinDistance = 0;
  float currentDistance = 0;
  Handle<GameObject> curentSpawnPoint;
};

}  // namespace offroad
