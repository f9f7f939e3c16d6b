/*
 * Puts the player's car at the nearest spawn point. start publishes this object as pl_instance,
 * takes the first point as the current one and looks up the car, and a delayed ActivateSelectedCar
 * looks it up again. Respawn works on that stored handle and logs its count even when it then
 * moves nothing.
 */
#include "level/Playerrespawn.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "state/SharedRunValues.h"

namespace offroad {

void Playerrespawn::start() {
  SharedRunValues& run = runValues();
  run.pl_instance = Handle<Playerrespawn>(this);
  run.responpanelfalse = false;
  if (!spawnPoints.empty()) curentSpawnPoint = spawnPoints.front();
  playerCar = scene().findWithTag("Player");
  invoke("ActivateSelectedCar", kFindDelay);
}

void Playerrespawn::ActivateSelectedCar() {
  // Replaces the handle taken in start, so a car that gets the tag only after start is still
  // found.
  playerCar = scene().findWithTag("Player");
}

void Playerrespawn::Respawn() {
  engine().log().info("responCount:" + std::to_string(respCount));
  GameObject* car = playerCar.get();
  if (!car || spawnPoints.empty()) return;
  const Vec3 from = car->transform().position();
  // Strictly nearer wins, so on equal distances the earlier point stays chosen. A spawn point that has gone
  // is passed over.
  GameObject* chosen = nullptr;
  for (const Handle<GameObject>& point : spawnPoints) {
    GameObject* p = point.get();
    if (!p) continue;
    currentDistance = (p->transform().position() - from).length();
    // The first living point is taken through !chosen, so a currentMinDistance left from an
    // earlier call can't rule it out. Distances 12, 7 and 7 choose the second point.
    if (!chosen || currentDistance < currentMinDistance) {
      chosen = p;
      currentMinDistance = currentDistance;
    }
  }
  // With no living point left, the car and curentSpawnPoint stay as they were.
  if (!chosen) return;
  curentSpawnPoint = chosen;
  car->transform().setLocalPosition(chosen->transform().localPosition());
  car->transform().setLocalRotation(chosen->transform().localRotation());
}

namespace {
const ClassRegistration<Playerrespawn> kRegistration("Playerrespawn", [](ClassBuilder<Playerrespawn>& c) {
  c.method("Respawn", &Playerrespawn::Respawn);
  c.method("truebool", &Playerrespawn::truebool);
  c.method("iswatchBoolfalse", &Playerrespawn::iswatchBoolfalse);
  c.method("ActivateSelectedCar", &Playerrespawn::ActivateSelectedCar);
  c.field("respCount", &Playerrespawn::respCount);
  c.field("respunbool", &Playerrespawn::respunbool);
  c.sharedField("responpanelfalse", &runValues().responpanelfalse);
  c.readOnly<std::string>("curentSpawnPoint", [](const Playerrespawn& p) {
    const GameObject* o = p.currentSpawnPoint();
    return o ? o->name : std::string();
  });
});
}  // namespace

}  // namespace offroad
