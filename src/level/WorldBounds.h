#pragma once
// Keeps every vehicle of a level inside its world. A vehicle that leaves the area (past the walls at the
// edge) or falls more than `fallBelow` metres under the ground is put back at the spawn point nearest to it
// once it has been out for `returnAfter` seconds of game time, standing still and upright. This is not a
// respawn of the player's: no respawn is counted and no panel changes.
#include <unordered_map>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Script.h"

namespace offroad {

class WorldBounds : public Script {
 public:
  /// The spawn points (their position and rotation are a valid placement for a vehicle).
  std::vector<Handle<GameObject>> spawnPoints;
  /// The world's area, world x and z, metres.
  float minX = -500, maxX = 500, minZ = -500, maxZ = 500;
  /// How far under the ground a vehicle may sink before it counts as fallen out, metres.
  float fallBelow = 6;
  /// Seconds of game time out of bounds before the vehicle is put back.
  float returnAfter = 1.5f;
  /// Vehicles put back so far (for tests and the debug overlay).
  int returned = 0;
  /// Seconds of game time between two looks at the vehicles.
  static constexpr float kCheckEvery = 0.1f;

  void fixedUpdate() override;

  /// Index of the spawn point nearest to `position` (strictly nearer wins, so a tie keeps the earlier one);
  /// -1 when there is none.
  static int nearestSpawnPoint(const std::vector<Vec3>& spawnPositions, const Vec3& position);
  /// True when a point lies outside the area or `fallBelow` under the ground height `groundHeight`.
  bool isOut(const Vec3& position, float groundHeight) const;

 private:
  std::unordered_map<const GameObject*, float> outFor_;
  float sinceCheck_ = 0;
};

}  // namespace offroad
