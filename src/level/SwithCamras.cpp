/*
 * Serves the camera and hold buttons through a vehicle handle filled shortly after start. Until
 * FindPlayer has run, the buttons find no vehicle and leave cameras and body alone. A hold is a
 * pair of steps: respwnFunc makes the body kinematic and AgainTrue, scheduled by it, gives it back
 * to physics.
 */
#include "level/SwithCamras.h"

#include "level/Camera_Manager.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"

namespace offroad {

void SwithCamras::start() {
  respunbool = true;
  invoke("FindPlayer", kFindDelay);
}

void SwithCamras::FindPlayer() {
  current_car = scene().findWithTag("Player");
}

void SwithCamras::switch_Camera() {
  if (GameObject* car = current_car.get())
    if (auto* cameras = car->getComponent<Camera_Manager>()) cameras->switch_camera();
}

void SwithCamras::respwnFunc() {
  if (GameObject* car = current_car.get())
    if (auto* body = car->getComponent<Rigidbody>()) body->setIsKinematic(true);
  invoke("AgainTrue", kHoldSeconds);
  // Only the count is gated, not the hold: presses at 0 s, 0.1 s and 0.4 s all hold the vehicle
  // but count as two.
  if (respunbool) {
    ++respCount;
    engine().log().info("responCount:" + std::to_string(respCount));
    respunbool = false;
    invoke("truebool", kHoldSeconds);
  }
}

void SwithCamras::AgainTrue() {
  if (GameObject* car = current_car.get())
    if (auto* body = car->getComponent<Rigidbody>()) body->setIsKinematic(false);
}

namespace {
const ClassRegistration<SwithCamras> kRegistration("SwithCamras", [](ClassBuilder<SwithCamras>& c) {
  // The names passed to invoke above match these entries, so rename them together.
  c.method("FindPlayer", &SwithCamras::FindPlayer);
  c.method("switch_Camera", &SwithCamras::switch_Camera);
  c.method("respwnFunc", &SwithCamras::respwnFunc);
  c.method("AgainTrue", &SwithCamras::AgainTrue);
  c.method("truebool", &SwithCamras::truebool);
  c.field("respCount", &SwithCamras::respCount);
  c.field("respunbool", &SwithCamras::respunbool);
  c.readOnly<bool>("hasCar", [](const SwithCamras& s) { return static_cast<bool>(s.current_car); });
});
}  // namespace

}  // namespace offroad
