#pragma once
// The level's camera and hold buttons: `switch_Camera` cycles the cameras of the player's vehicle through its
// Camera_Manager; `respwnFunc` holds the vehicle still for 0.3 s (kinematic), for the respawn button.
#include "platform/core/Handle.h"
#include "platform/core/Script.h"

namespace offroad {

class UiController;

class SwithCamras : public Script {
 public:
  /// Delay of the "Player" look-up after start, and length of the hold, seconds.
  static constexpr float kFindDelay = 0.3f;
  static constexpr float kHoldSeconds = 0.3f;

  /// The player's vehicle, found 0.3 s after start.
  Handle<GameObject> current_car;
  /// The level controller (scene data); nothing reads it.
  Handle<UiController> gamemanger;
  /// Holds counted, at most one per 0.3 s; nothing reads it.
  int respCount = 0;
  bool respunbool = false;

  void start() override;
  void FindPlayer();
  void switch_Camera();
  void respwnFunc();
  void AgainTrue();
  void truebool() { respunbool = true; }
};

}  // namespace offroad
