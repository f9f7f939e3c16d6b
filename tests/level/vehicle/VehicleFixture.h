#pragma once
// The test track opened headless with one of the five vehicles switched on, plus helpers to drive it with the
// keyboard axes and to wait for a condition.
#include <functional>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/TestTrack.h"
#include "content/VehiclePrefab.h"
#include "content/VehicleTuningFile.h"
#include "level/vehicle/VehicleController.h"
#include "platform/physics/Terrain.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/save/SaveRecord.h"
#include "support/SceneFixture.h"

namespace offroad::testing {

/// The five vehicles of the store, by vehicle code and object name.
struct VehicleCase {
  int code;
  const char* name;
};
inline constexpr VehicleCase kVehicles[] = {{110, "car1"}, {120, "car2"}, {130, "car3"}, {140, "car4"}, {150, "car5"}};

/// A flat 100 x 100 m terrain centred on the origin whose every alphamap cell holds the three layer
/// `weights`. Fails the test (and returns false) when the terrain refuses the data.
inline bool addUniformTerrain(Scene& s, const std::vector<float>& weights) {
  GameObject& ground = s.createObject("Terrain");
  ground.transform().setPosition({-50, 0, -50});
  TerrainData data = TerrainData::flat(5, {100, 10, 100});
  data.alphamapWidth = data.alphamapHeight = 4;
  data.alphamapLayers = 3;
  data.alphamaps.assign(4 * 4 * 3, 0);
  for (int column = 0; column < 4; ++column)
    for (int row = 0; row < 4; ++row)
      for (int layer = 0; layer < 3; ++layer) data.setAlphamap(column, row, layer, weights[layer]);
  std::string error;
  const bool ok = ground.addComponent<Terrain>().setData(data, &error);
  EXPECT_TRUE(ok) << error;
  if (ok) ground.addComponent<TerrainCollider>();
  return ok;
}

/// The first vehicle of the game's list, built standing at the origin and switched on; nullptr (and a
/// failure) when it could not be built.
inline VehicleController* addFirstVehicle(Scene& s) {
  const auto tunings = VehicleTuningFile::load(VehicleTuningFile::defaultPath());
  EXPECT_TRUE(!tunings.empty() && tunings[0].ok());
  if (tunings.empty() || !tunings[0].ok()) return nullptr;
  auto built = VehiclePrefab::build(s, tunings[0].tuning, {0, tunings[0].tuning.groundClearance + 0.02f, 0});
  EXPECT_TRUE(built.ok()) << built.error;
  if (!built.ok()) return nullptr;
  built.vehicle->setActive(true);
  return built.vehicle->getComponent<VehicleController>();
}

class VehicleFixture {
 public:
  VehicleFixture() { f.frameTime = 1.f / 50.f; }

  /// Opens the test track with the vehicle of that code switched on and runs its first frame.
  VehicleController& openTestTrack(int vehicleCode) {
    f.engine.save().setInt("buss", vehicleCode);
    if (!f.engine.scenes().hasScene(test_track::kSceneName)) registerTestTrack(f.engine.scenes());
    f.engine.scenes().loadNow(test_track::kSceneName);
    f.frames(1);
    vehicle = f.scene().findObjectOfType<VehicleController>();
    return *vehicle;
  }
  void axis(const char* name, float value) { f.engine.input().setAxis(name, value); }
  /// Runs frames until `done` holds or `limit` seconds pass; returns the seconds it took, or -1.
  float until(const std::function<bool()>& done, float limit) { return f.until(done, limit); }
  Rigidbody& body() { return *vehicle->gameObject().getComponent<Rigidbody>(); }
  Transform& place() { return vehicle->transform(); }
  /// Velocity along the vehicle's forward axis, metres per second.
  float forwardVelocity() { return dot(body().velocity(), place().forward()); }

  SceneFixture f;
  VehicleController* vehicle = nullptr;
};

}  // namespace offroad::testing
