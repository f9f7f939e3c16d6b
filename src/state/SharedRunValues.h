#pragma once
// The shared run values: class-wide fields of the game's scripts (registered script instances, counters,
// flags). They exist once for the whole run of the app and keep their values across scene changes; each is
// reset only by the script that owns it, when that script starts in a new scene.
//
// References are weak handles: a reference to a script reads as empty once that script's scene is gone,
// until a script of the new scene registers itself.
#include "platform/core/Handle.h"

namespace offroad {

class UiController;
class UiManager;
class storescrpt;
class playerControler2;
class Playerrespawn;
class Timer2;
class AdsManager;

struct SharedRunValues {
  // UiController
  Handle<UiController> uiinstance;  ///< the running level controller
  bool steeringbool = false;        ///< the objective panel has been dismissed
  // UiManager (main menu)
  Handle<UiManager> uiManagerInstance;
  bool isSteering = false;  ///< the player chose the on-screen steering wheel
  bool isButtons = false;   ///< the player chose on-screen buttons
  // storescrpt
  Handle<storescrpt> storeInstance;
  int currentItem = 0;  ///< store index of the vehicle on display
  // playerControler2 (coins)
  Handle<playerControler2> coinCounterInstance;
  int countCoins = 0;
  // playerController1 (vehicle events)
  int countcheckpoint = 0;  ///< checkpoints still to pass
  int countspeedpoint = 0;  ///< speed points still to pass
  // Playerrespawn
  Handle<Playerrespawn> pl_instance;
  bool responpanelfalse = false;
  // Timer2
  Handle<Timer2> timerInstance;
  // Camera_Manager
  int camera_NO = 1;  ///< index of the camera the next switch turns on
  // AdsManager
  Handle<AdsManager> adsManagerInstance;
};

/// The values of this run of the app.
SharedRunValues& runValues();
/// Puts every value back to its state at app start (tests start each case from a fresh run).
void resetRunValues();

}  // namespace offroad
