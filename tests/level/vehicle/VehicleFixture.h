#pragma once
// The test track opened headless with one of the five vehicles switched on, plus helpers to drive it with the
// keyboard axes and to wait for a condition.
#include <functional>

#include "content/TestTrack.h"
#include "level/vehicle/VehicleController.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/save/SaveRecord.h"
#include "support/SceneFixture.h"

namespace offroad::testing {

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
  float until(const std::function<bool()>& done, float limit) {
    for (float t = 0; t <= limit; t += f.frameTime) {
      if (done()) return t;
      f.frames(1);
    }
    return -1;
  }
  Rigidbody& body() { return *vehicle->gameObject().getComponent<Rigidbody>(); }
  Transform& place() { return vehicle->transform(); }
  /// Velocity along the vehicle's forward axis, metres per second.
  float forwardVelocity() { return dot(body().velocity(), place().forward()); }

  SceneFixture f;
  VehicleController* vehicle = nullptr;
};

}  // namespace offroad::testing
