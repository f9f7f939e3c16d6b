#pragma once
// Scenery motion: turn about the object's own axes (rotate), bob up and down (move), or ease up or down to a
// height once `move_once_` is set (move_once). Runs on the scaled frame time, so a paused game stands still.
#include "platform/core/Script.h"

namespace offroad {

class rotate_ : public Script {
 public:
  enum Status { rotate = 0, move = 1, move_once = 2 };

  /// rotate: degrees per second about the own x, y and z axes; move_once: `y` is the height to reach.
  float x = 0, y = 0, z = 0;
  /// move: height of the bob (world units) above its lowest height `center_val`.
  float ping_pong_val = 0;
  float center_val = 0;
  int obj_status = rotate;
  /// Time factor of the bob and of the rise.
  float speed = 1.2f;
  /// Gate of move_once; cleared at start, set by the scene (a RiseWhenPlayerArrives, for example).
  bool move_once_ = false;

  void start() override { move_once_ = false; }
  void update() override;

 private:
  float delta_val = 0;
};

}  // namespace offroad
