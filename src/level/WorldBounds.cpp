/*
 * About ten times per second of game time, tests each vehicle in the scene against the area and
 * the ground under it, and adds the time passed to that vehicle's entry in outFor_. One look that
 * finds it inside erases the entry, so only an unbroken stay outside reaches returnAfter. The
 * vehicle is then stopped and set down at the nearest spawn point that still exists.
 */
#include "level/WorldBounds.h"

#include "level/vehicle/VehicleController.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Terrain.h"

namespace offroad {

namespace {
const ClassRegistration<WorldBounds> kRegistration("WorldBounds", [](auto& c) {
  c.field("fallBelow", &WorldBounds::fallBelow);
  c.field("returnAfter", &WorldBounds::returnAfter);
  c.field("returned", &WorldBounds::returned);
});
}  // namespace

int WorldBounds::nearestSpawnPoint(const std::vector<Vec3>& spawns, const Vec3& position) {
  int best = -1;
  float bestDistance = 0;
  for (size_t i = 0; i < spawns.size(); ++i) {
    const float d = (spawns[i] - position).length();
    // The first point is taken at whatever distance, so a list that isn't empty always gives an
    // index.
    if (best < 0 || d < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = d;
    }
  }
  return best;
}

bool WorldBounds::isOut(const Vec3& p, float groundHeight) const {
  // NaN fails every comparison below, so without this test such a position would count as inside.
  if (!p.isFinite()) return true;
  return p.x < minX || p.x > maxX || p.z < minZ || p.z > maxZ || p.y < groundHeight - fallBelow;
}

void WorldBounds::fixedUpdate() {
  // A look every tenth of a second is enough for a return after a moment, and spares every physics step a
  // search of the whole scene.
  sinceCheck_ += engine().time().deltaTime();
  if (sinceCheck_ < kCheckEvery) return;
  // The whole time gathered is passed on, not kCheckEvery, so long steps don't slow the count.
  const float dt = sinceCheck_;
  sinceCheck_ = 0;
  const Terrain* terrain = Terrain::activeTerrain(scene());
  for (VehicleController* car : scene().findObjectsOfType<VehicleController>()) {
    GameObject& vehicle = car->gameObject();
    const Vec3 p = vehicle.transform().position();
    const float ground = terrain && p.isFinite() ? terrain->sampleHeight(p) : 0.f;
    if (!isOut(p, ground)) {
      outFor_.erase(&vehicle);
      continue;
    }
    float& time = outFor_[&vehicle];
    time += dt;
    if (time < returnAfter) continue;
    // Cleared before the search: with no spawn point left, the count starts again from 0.
    outFor_.erase(&vehicle);

    std::vector<Vec3> positions;
    std::vector<GameObject*> points;
    for (const Handle<GameObject>& h : spawnPoints)
      if (GameObject* s = h.get()) {
        positions.push_back(s->transform().position());
        points.push_back(s);
      }
    const int nearest = nearestSpawnPoint(positions, p.isFinite() ? p : Vec3{});
    if (nearest < 0) continue;
    const Transform& to = points[nearest]->transform();
    if (Rigidbody* body = vehicle.getComponent<Rigidbody>()) {
      // Without this the vehicle would keep its falling speed at the spawn point.
      body->setVelocity({});
      body->setAngularVelocity({});
      body->setPosition(to.position());
      body->setRotation(to.rotation());
    }
    vehicle.transform().setPositionAndRotation(to.position(), to.rotation());
    ++returned;
    engine().log().info("bounds: put " + vehicle.name + " back at " + points[nearest]->name);
  }
}

}  // namespace offroad
