#pragma once
// The player vehicle's events: what the vehicle drives into and bumps against becomes a game event. The
// finish line completes or fails the level by the running level's rule; checkpoints add 30 s to the
// countdown and count down; speed points fail the level when passed too slowly; trigger zones release
// falling stones; water fails the level after a splash; a stone hit shoves and turns the vehicle and switches
// its damage on. The level run ends only through the level controller, and always through a delayed call.
//
// Speeds are the vehicle controller's speed figure (3 x metres per second).
#include <string>
#include <vector>

#include "level/RunEndCause.h"
#include "platform/core/Handle.h"
#include "platform/core/Prefab.h"
#include "platform/core/Script.h"

namespace offroad {

class Rigidbody;
class Text;

class playerController1 : public Script {
 public:
  /// Sideways push of a stone hit, metres per second squared for one physics step (along world -x).
  float thrust = 0;
  /// The vehicle's rigid body; taken from the script's own object at start.
  Handle<Rigidbody> rb;
  /// The splash made when the vehicle drives into water, and where (made a child of the vehicle at start).
  Prefab waterEffect;
  Handle<GameObject> waterEffectpos;
  /// Stones released by the zones "test", "test2", "test3" and "test4".
  std::vector<Handle<GameObject>> fallingStone, fallingStone2, fallingStone3, fallingStone4;
  /// Shown for a second after a fast pass of speed point 1, 2 or 3.
  Handle<GameObject> cam1text, cam2text, cam3text;
  /// Shows the checkpoints still to pass.
  Handle<Text> checkpointstext;

  /// Seconds added to the countdown by each checkpoint.
  static constexpr float kCheckpointBonus = 30;
  /// Slowest speed figure that passes speed point 1, 2 and 3.
  static constexpr float kSpeedPointMinimum[3] = {100, 120, 80};
  /// km/h per speed figure: the figure is 3 x m/s.
  static constexpr float kKmhPerSpeedFigure = 1.2f;
  /// Coins that "level7"'s finish asks for.
  static constexpr int kLevel7Coins = 25;

  void start() override;
  void onTriggerEnter(Collider& other) override;
  void onCollisionEnter(const Collision& collision) override;

  void levelcompeletFnc();
  void levelFailedFnc();
  void hideTextFnc();

  /// What the finish line does in a level scene: "levelcompeletFnc", "levelFailedFnc" or "" for nothing.
  static std::string finishRule(const std::string& sceneName, int checkpointsLeft, int coins, int speedPointsLeft);

 private:
  void setCountText();
  void releaseTagged(const char* const* tags, int count);
  static void release(const std::vector<Handle<GameObject>>& stones);
  void checkpoint(GameObject& point, bool logCount);
  void speedPoint(GameObject& point, int index);
  void water();
  /// Asks for `levelFailedFnc` after `delay` seconds, remembering what it fails for.
  void failLater(float delay, RunEndCause cause, int detail);

  /// The failures asked for and not yet run: the game time each falls due and its cause.
  struct PendingFailure {
    double due;
    RunEndCause cause;
    int detail;
  };
  std::vector<PendingFailure> pendingFailures;
};

}  // namespace offroad
