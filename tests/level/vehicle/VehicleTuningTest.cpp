// Vehicle tunings: validation naming vehicle and field, the JSON file's errors, the five shipped vehicles,
// and the prefab and test track leaving out a rejected vehicle without harm.
#include "content/VehicleTuning.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>

#include "content/TestTrack.h"
#include "content/VehiclePrefab.h"
#include "content/VehicleTuningFile.h"
#include "level/vehicle/VehicleController.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/save/SaveRecord.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

using namespace offroad;
using offroad::testing::SceneFixture;

namespace {

VehicleTuning validTuning() {
  VehicleTuning t;
  t.name = "car9";
  t.totalGears = 2;
  t.gearSpeed = {40, 80};
  t.engineTorqueCurve = {TorqueCurve({{0, 1}, {50, 0}}), TorqueCurve({{0, 0.6f}, {100, 0}})};
  return t;
}

TEST(VehicleTuningValidation, RejectsImpossibleValuesNamingVehicleAndField) {
  ASSERT_EQ(validTuning().validate(), "");
  struct Case {
    const char* field;
    std::function<void(VehicleTuning&)> spoil;
  };
  const Case cases[] = {
      {"totalGears",
       [](VehicleTuning& t) {
         t.totalGears = 0;
         t.gearSpeed.clear();
         t.engineTorqueCurve.clear();
       }},
      {"mass", [](VehicleTuning& t) { t.mass = -1500; }},
      {"mass", [](VehicleTuning& t) { t.mass = NAN; }},
      {"wheelRadius", [](VehicleTuning& t) { t.wheelRadius = -0.4f; }},
      {"wheelRadius", [](VehicleTuning& t) { t.wheelRadius = 0; }},
      {"gearSpeed", [](VehicleTuning& t) { t.gearSpeed = {40}; }},
      {"gearSpeed[1]",
       [](VehicleTuning& t) {
         t.gearSpeed = {40, 30};
       }},
      {"engineTorqueCurve", [](VehicleTuning& t) { t.engineTorqueCurve.pop_back(); }},
      {"engineTorqueCurve[1]", [](VehicleTuning& t) { t.engineTorqueCurve[1] = TorqueCurve(); }},
      {"maxEngineRPM", [](VehicleTuning& t) { t.maxEngineRPM = 900; }},
      {"brake", [](VehicleTuning& t) { t.brake = -1; }},
      {"_wheelTypeChoise", [](VehicleTuning& t) { t._wheelTypeChoise = 3; }},
      {"bodySize.y", [](VehicleTuning& t) { t.bodySize.y = 0; }},
  };
  for (const Case& c : cases) {
    VehicleTuning t = validTuning();
    c.spoil(t);
    const std::string error = t.validate();
    EXPECT_NE(error.find("vehicle 'car9'"), std::string::npos) << error;
    EXPECT_NE(error.find("field '" + std::string(c.field) + "'"), std::string::npos) << error;
  }
}

TEST(VehicleTuningFileTest, ShipsFiveVehiclesInStoreOrderEachBetterThanTheLast) {
  const auto results = VehicleTuningFile::load(VehicleTuningFile::defaultPath());
  ASSERT_EQ(results.size(), 5u);
  const char* titles[] = {"Black pickup", "Orange jeep", "White pickup", "Yellow jeep", nullptr};
  for (size_t i = 0; i < results.size(); ++i) {
    ASSERT_TRUE(results[i].ok()) << results[i].error;
    const VehicleTuning& t = results[i].tuning;
    EXPECT_EQ(t.name, "car" + std::to_string(i + 1));
    if (titles[i]) {
      EXPECT_EQ(t.title, titles[i]);
    }
    if (i == 0) continue;
    const VehicleTuning& before = results[i - 1].tuning;
    EXPECT_GT(t.maxspeed, before.maxspeed) << t.name;
    EXPECT_GT(t.engineTorque / t.mass, before.engineTorque / before.mass) << t.name << " pulls harder";
    // Every brake can lock its wheels, so the tyres decide how hard a vehicle stops (two with the same tyres
    // stop alike): the measured figures.
    EXPECT_LE(t.performance.brake100To0Metres, before.performance.brake100To0Metres)
        << t.name << " stops at least as hard";
    EXPECT_LT(t.performance.zeroTo100Seconds, before.performance.zeroTo100Seconds) << t.name << " is quicker";
  }
}

TEST(VehicleTuningFileTest, BadDataNamesTheFileTheVehicleAndTheField) {
  struct Case {
    const char* what;
    const char* json;
    const char* expected;  // part of the error
  };
  const Case cases[] = {
      {"not JSON", "{ vehicles: ", "cars.json: is not valid JSON"},
      // A number too large for a double is refused by the JSON reader as out of range, not as bad syntax.
      {"number out of range", R"({"vehicles": [{"name": "car1", "mass": 1e999}]})",
       "cars.json: is not valid JSON: [json.exception.out_of_range.406] number overflow parsing '1e999'"},
      {"no list", R"({"cars": []})", "cars.json: field 'vehicles' must be a list"},
      {"wrong type", R"({"vehicles": [{"name": "car1", "mass": "heavy"}]})",
       "cars.json: vehicle 0 ('car1'): field 'mass' must be a number"},
      {"misspelt field", R"({"vehicles": [{"name": "car1", "mas": 1500}]})",
       "vehicle 0 ('car1'): field 'mas' is not a vehicle field"},
      {"bad drive", R"({"vehicles": [{"name": "car1", "driveWheels": "six"}]})",
       "field 'driveWheels' must be"},
      {"bad curve key", R"({"vehicles": [{"name": "car1", "engineTorqueCurve": [[[0, 1, 2]]]}]})",
       "field 'engineTorqueCurve[0][0]' must have 2 numbers"},
      {"invalid tuning", R"({"vehicles": [{"name": "car1", "totalGears": 1, "gearSpeed": [30, 60]}]})",
       "cars.json: vehicle 'car1': field 'gearSpeed' must have one speed per gear (1), got 2"},
      {"not an object", R"({"vehicles": [7]})", "cars.json: vehicle 0: must be an object"},
  };
  for (const Case& c : cases) {
    const auto results = VehicleTuningFile::parse(c.json, "cars.json");
    ASSERT_EQ(results.size(), 1u) << c.what;
    EXPECT_FALSE(results[0].ok()) << c.what;
    EXPECT_NE(results[0].error.find(c.expected), std::string::npos) << c.what << ": " << results[0].error;
  }
  const auto missing = VehicleTuningFile::load("/nonexistent/vehicles.json");
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0].error, "/nonexistent/vehicles.json: cannot be read");
}

TEST(VehiclePrefabTest, BuildsASwitchedOffPlayerVehicleOnFourWheels) {
  SceneFixture f;
  f.load("prefab", [](Scene& s) {
    VehicleTuning t = validTuning();
    t.mass = 1234;
    ASSERT_TRUE(VehiclePrefab::build(s, t, {0, 1, 0}).ok());
  });
  GameObject* car = f.scene().find("car9", true);
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->tag, "Player");
  EXPECT_FALSE(car->activeSelf());
  EXPECT_FLOAT_EQ(car->getComponent<Rigidbody>()->mass(), 1234);
  auto* c = car->getComponent<VehicleController>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->gearSpeed, (std::vector<float>{40, 80}));
  EXPECT_EQ(c->totalGears, 2);
  EXPECT_EQ(car->getComponentsInChildren<WheelCollider>(true).size(), 4u);
  for (const auto* w : {&c->FrontLeftWheelCollider, &c->FrontRightWheelCollider, &c->RearLeftWheelCollider,
                        &c->RearRightWheelCollider})
    ASSERT_TRUE(*w);
  EXPECT_LT(c->FrontLeftWheelCollider->transform().localPosition().x, 0);
  EXPECT_GT(c->FrontLeftWheelCollider->transform().localPosition().z, 0);
  EXPECT_GT(c->RearRightWheelCollider->transform().localPosition().x, 0);
  EXPECT_TRUE(c->COM);
}

TEST(VehiclePrefabTest, RejectedTuningAddsNothing) {
  SceneFixture f;
  VehicleBuildResult result;
  f.load("prefab", [&result](Scene& s) {
    VehicleTuning t = validTuning();
    t.engineTorqueCurve.clear();
    result = VehiclePrefab::build(s, t, {});
  });
  EXPECT_FALSE(result.ok());
  EXPECT_NE(result.error.find("field 'engineTorqueCurve'"), std::string::npos);
  EXPECT_TRUE(f.scene().objects().empty());
}

TEST(TestTrackTest, LeavesOutARejectedVehicleAndBuildsTheRest) {
  const TempFolder folder;  // removed with the file at the end
  const std::string path = folder.file("vehicles_one_bad.json");
  {
    std::ofstream out(path);
    out << R"({"vehicles": [
      {"name": "car1", "totalGears": 1, "gearSpeed": [40], "engineTorqueCurve": [[[0, 1], [60, 0]]]},
      {"name": "car2", "totalGears": 2, "gearSpeed": [40], "engineTorqueCurve": [[[0, 1]], [[0, 1]]]}
    ]})";
  }
  SceneFixture f;
  f.engine.save().setInt("buss", 110);
  f.load("track", [&path](Scene& s) { buildTestTrack(s, path); });
  f.frames(2);
  EXPECT_NE(f.scene().find("car1", true), nullptr);
  EXPECT_EQ(f.scene().find("car2", true), nullptr);
  EXPECT_TRUE(
      f.log().contains("content: vehicle skipped: " + path +
                       ": vehicle 'car2': field 'gearSpeed' must have one speed per gear (2), got 1"));
  GameObject* player = f.scene().findWithTag("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->name, "car1");
}

}  // namespace
