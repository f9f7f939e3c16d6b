/*
 * Finds the object tagged "Player" at start and again half a second later, then copies its x and z
 * every frame.
 */
#include "level/minimap.h"

#include "platform/core/Registry.h"
#include "platform/core/Scene.h"

namespace offroad {

void minimap::start() {
  invoke("ActivateSelectedCar", kFindDelay);
  ActivateSelectedCar();
}

void minimap::ActivateSelectedCar() {
  // A search that finds nothing keeps the earlier target, so the second look can't lose the first
  // one's result.
  if (GameObject* player = scene().findWithTag("Player")) target = player->transform();
}

void minimap::update() {
  const Transform* t = target.get();
  if (!t) return;
  const Vec3 at = t->position();
  transform().setPosition({at.x, transform().position().y, at.z});
}

namespace {
const ClassRegistration<minimap> kRegistration("minimap", [](ClassBuilder<minimap>& c) {
  c.method("ActivateSelectedCar", &minimap::ActivateSelectedCar);
  c.readOnly<bool>("hasTarget", [](const minimap& m) { return static_cast<bool>(m.target); });
});
}  // namespace

}  // namespace offroad
