/*
 * Cycles through a vehicle's cameras by a slot index kept in the shared run values. start resets
 * the index and delays Get_MainCamera, which fills slot 0; each switch_camera call enables the
 * slot the index names and then advances it.
 */
#include "level/Camera_Manager.h"

#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/scene/Camera.h"
#include "state/SharedRunValues.h"

namespace offroad {

void Camera_Manager::start() {
  runValues().camera_NO = 1;
  invoke("Get_MainCamera", kFindDelay);
}

void Camera_Manager::Get_MainCamera() {
  GameObject* main = scene().findWithTag("MainCamera");
  Camera* camera = main ? main->getComponent<Camera>() : nullptr;
  if (!camera) return;
  // front() needs an element, so an empty list first gets a slot to hold the main camera.
  if (player_Cameras.empty()) player_Cameras.emplace_back();
  player_Cameras.front() = camera;
}

void Camera_Manager::switch_camera() {
  if (player_Cameras.empty()) return;
  int& next = runValues().camera_NO;
  // The wrap happens on entry, so camera_NO may rest one past the last slot between presses: with
  // 3 slots, a press on 2 leaves 3, and the next press turns that into 0.
  if (next < 0 || next >= static_cast<int>(player_Cameras.size())) next = 0;
  Camera* chosen = player_Cameras[next].get();
  for (const Handle<Camera>& slot : player_Cameras)
    if (Camera* c = slot.get()) c->setEnabled(c == chosen);
  // A camera that stands in two slots is on whenever either is chosen.
  if (chosen) chosen->setEnabled(true);
  ++next;
}

namespace {
const ClassRegistration<Camera_Manager> kRegistration("Camera_Manager", [](ClassBuilder<Camera_Manager>& c) {
  c.method("Get_MainCamera", &Camera_Manager::Get_MainCamera);
  c.method("switch_camera", &Camera_Manager::switch_camera);
  c.sharedField("camera_NO", &runValues().camera_NO);
  c.readOnly<int>("cameraCount", [](const Camera_Manager& m) { return static_cast<int>(m.player_Cameras.size()); });
});
}  // namespace

}  // namespace offroad
