#pragma once
// The cameras a player vehicle carries (chase, bonnet, high...) and the switch that cycles through them.
// Slot 0 becomes the level's main camera 0.3 s after start; the shared `runValues().camera_NO` is the slot
// the next switch turns on, 1 after every start, so the presses go 1, 2, ..., 0, 1...
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Script.h"

namespace offroad {

class Camera;

class Camera_Manager : public Script {
 public:
  static constexpr float kFindDelay = 0.3f;

  /// The cameras to cycle through (scene data); slot 0 is replaced by the main camera.
  std::vector<Handle<Camera>> player_Cameras;

  void start() override;
  void Get_MainCamera();
  /// Enables the camera of slot camera_NO (wrapping to 0), disables the others, and moves camera_NO on.
  void switch_camera();
};

}  // namespace offroad
