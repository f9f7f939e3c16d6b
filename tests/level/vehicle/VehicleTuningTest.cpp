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
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/save/SaveRecord.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

using namespace offroad;
using offroad::testing::SceneFixture;

namespace {

// The baseline for the tests: two gears with rising speeds and one torque curve per gear, the
// lists that must agree with `totalGears`. The other fields keep their defaults. Tests spoil a
// copy of it, so a fault in what is set here would hide behind the one being looked for.
VehicleTuning validTuning() {
  VehicleTuning t;
  t.name = "car9";
  t.totalGears = 2;
  t.gearSpeed = {40, 80};
  t.engineTorqueCurve = {TorqueCurve({{0, 1}, {50, 0}}), TorqueCurve({{0, 0.6f}, {100, 0}})};
  return t;
}

TEST(VehicleTuningValidation, RejectsImpossibleValuesNamingVehicleAndField) {
  // Without a valid start, an error found below could come from the baseline and not from the
  // spoiled field.
  ASSERT_EQ(validTuning().validate(), "");
  struct Case {
    const char* field;
    std::function<void(VehicleTuning&)> spoil;
  };
  // `totalGears` 0 empties both lists as well, so the counts agree and the gear count itself is
  // the fault. A list of the wrong length is reported under its plain name, a bad element with its
  // index: 40 followed by 30 fails at [1], because gear speeds must rise.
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
    // The quotes close the name, so 'gearSpeed' is not satisfied by a message about
    // 'gearSpeed[1]'.
    EXPECT_NE(error.find("field '" + std::string(c.field) + "'"), std::string::npos) << error;
  }
}

TEST(VehicleTuningValidation, RefusesValuesOutsideTheirPhysicalRangeNamingTheRange) {
  // Every ranged field, family by family, with the span the message must give. Each gets a value that is
  // not a number, one below its span (negative) and one far above it.
  struct Field {
    const char* field;
    // The range as the message prints it, so changing a limit means changing this text too.
    const char* span;
    // Takes the value as an argument so that one row serves the three bad values below.
    std::function<void(VehicleTuning&, float)> set;
  };
  const Field fields[] = {
      // Tyres.
      {"forwardGrip", "0.05..3", [](VehicleTuning& t, float v) { t.forwardGrip = v; }},
      {"sidewaysGrip", "0.05..3", [](VehicleTuning& t, float v) { t.sidewaysGrip = v; }},
      {"rearSidewaysGrip", "0.05..3", [](VehicleTuning& t, float v) { t.rearSidewaysGrip = v; }},
      // Brake.
      {"brake", "0..50000", [](VehicleTuning& t, float v) { t.brake = v; }},
      // Engine and gearbox.
      {"engineTorque", "0..50000", [](VehicleTuning& t, float v) { t.engineTorque = v; }},
      {"minEngineRPM", "100..20000", [](VehicleTuning& t, float v) { t.minEngineRPM = v; }},
      {"maxEngineRPM", "100..20000", [](VehicleTuning& t, float v) { t.maxEngineRPM = v; }},
      {"maxspeed", "1..600", [](VehicleTuning& t, float v) { t.maxspeed = v; }},
      {"gearSpeed[1]", "1..600", [](VehicleTuning& t, float v) { t.gearSpeed[1] = v; }},
      {"engineTorqueCurve[1][0][1]", "0..10",
       [](VehicleTuning& t, float v) { t.engineTorqueCurve[1] = TorqueCurve({{0, v}, {100, 0}}); }},
      // Mass and body.
      {"mass", "100..20000", [](VehicleTuning& t, float v) { t.mass = v; }},
      {"bodySize.z", "0.2..20", [](VehicleTuning& t, float v) { t.bodySize.z = v; }},
      {"groundClearance", "0.02..2", [](VehicleTuning& t, float v) { t.groundClearance = v; }},
      // Suspension.
      {"suspensionDistance", "0.02..2", [](VehicleTuning& t, float v) { t.suspensionDistance = v; }},
      {"suspensionSpring", "1000..500000", [](VehicleTuning& t, float v) { t.suspensionSpring = v; }},
      {"suspensionDamper", "0..100000", [](VehicleTuning& t, float v) { t.suspensionDamper = v; }},
      {"antiRoll", "0..200000", [](VehicleTuning& t, float v) { t.antiRoll = v; }},
      // Wheels and steering.
      {"wheelRadius", "0.1..2", [](VehicleTuning& t, float v) { t.wheelRadius = v; }},
      {"wheelMass", "5..1000", [](VehicleTuning& t, float v) { t.wheelMass = v; }},
      {"wheelBase", "0.5..20", [](VehicleTuning& t, float v) { t.wheelBase = v; }},
      {"trackWidth", "0.5..5", [](VehicleTuning& t, float v) { t.trackWidth = v; }},
      {"steerAngle", "0..80", [](VehicleTuning& t, float v) { t.steerAngle = v; }},
  };
  // -1 lies below even the spans that start at 0, and 1e9 lies above the largest upper limit,
  // 500000. `shown` is the value as the message prints it, with 1e9 in its short form.
  const struct {
    float value;
    const char* shown;
  } bad[] = {{NAN, "nan"}, {-1, "-1"}, {1e9f, "1e+09"}};
  for (const Field& f : fields)
    for (const auto& b : bad) {
      VehicleTuning t = validTuning();
      f.set(t, b.value);
      const std::string error = t.validate();
      // A curve's keys are first read as numbers: one that is none is refused as such.
      if (std::string(f.field) == "engineTorqueCurve[1][0][1]" && std::isnan(b.value)) {
        EXPECT_EQ(error, "vehicle 'car9': field 'engineTorqueCurve[1]' key 0 is not a finite number");
        continue;
      }
      // The whole message is compared, so the range has to be reported ahead of other rules the
      // same value breaks: -1 for gearSpeed[1] also falls below the first gear's 40, and 1e9 for
      // `suspensionSpring` is also too stiff for the mass.
      EXPECT_EQ(error, "vehicle 'car9': field '" + std::string(f.field) + "' = " + b.shown + " is outside " +
                           f.span)
          << f.field << " = " << b.value;
    }
  // Gear count and centre of mass have spans of their own.
  VehicleTuning gears = validTuning();
  // Two gear speeds do not match 40 gears either, but the range is reported first.
  gears.totalGears = 40;
  EXPECT_EQ(gears.validate(), "vehicle 'car9': field 'totalGears' = 40 is outside 1..12");
  // Springs and anti-roll bars as stiff as the mass can carry at 8 Hz: a quarter of 100 kg at (2 pi 8 Hz)^2 is
  // 63165 N/m, over 0.25 m of travel 15791 for the bar.
  VehicleTuning light = validTuning();
  light.mass = 100;
  // 70000 lies within the field's own 1000..500000, so it is the mass rule that refuses it. The
  // frequency limit ties the two fields together: the lighter the vehicle, the softer its springs
  // must be.
  light.suspensionSpring = 70000;
  EXPECT_EQ(light.validate(), "vehicle 'car9': field 'suspensionSpring' = 70000 is too stiff for the mass (at most "
                              "63165.5 for 100 kg; stiffer, the body would bounce faster than 8 Hz)");
  // The spring now passes (60000 is below 63165), which lets the check get as far as the anti-roll
  // bar.
  light.suspensionSpring = 60000;
  light.antiRoll = 16000;
  EXPECT_EQ(light.validate(), "vehicle 'car9': field 'antiRoll' = 16000 is too stiff for the mass and travel (at "
                              "most 15791.4 with suspensionDistance 0.25 for 100 kg; stiffer, the body would "
                              "bounce faster than 8 Hz)");
  // 15000 is below the bar's 15791, so the same light vehicle is now accepted.
  light.antiRoll = 15000;
  EXPECT_EQ(light.validate(), "");
  VehicleTuning high = validTuning();
  // Height 3 is above the body's 0.9. The message gives both ends of the span because they come
  // from other fields and move with them.
  high.centerOfMassHeight = 3;
  EXPECT_NE(high.validate().find("field 'centerOfMassHeight' must lie above the ground (above -groundClearance, "
                                 "-0.35) and no higher than the body (bodySize.y, 0.9), got 3"),
            std::string::npos)
      << high.validate();
}

TEST(VehicleTuningValidation, AVehicleAtTheEdgesOfEveryRangeStaysFiniteFlatOutAndUnderFullBrake) {
  // The lightest, smallest, stiffest and strongest vehicle the ranges allow, and the heaviest, biggest and
  // softest: each drives flat out for two seconds, then brakes hard while steering, on flat asphalt.
  const struct {
    const char* what;
    std::function<void(VehicleTuning&)> edge;
  } corners[] = {
      {"light, small, stiff and strong",
       [](VehicleTuning& t) {
         t.mass = 100;
         t.bodySize = {0.5f, 0.3f, 1};
         t.groundClearance = 0.05f;
         t.centerOfMassHeight = 0;
         t.wheelRadius = 0.1f;
         t.wheelMass = 5;
         t.wheelBase = 0.5f;
         t.trackWidth = 0.5f;
         t.suspensionDistance = 0.02f;
         t.suspensionSpring = 60000;  // the stiffest 100 kg may have (8 Hz)
         t.suspensionDamper = 0;
         t.forwardGrip = t.sidewaysGrip = t.rearSidewaysGrip = 3;
         t.engineTorque = 50000;
         t.brake = 50000;
         t.antiRoll = 1200;  // likewise, over 2 cm of travel
         t.steerAngle = t.highspeedsteerAngle = 80;
         t.engineTorqueCurve = {TorqueCurve({{0, 10}, {600, 10}}), TorqueCurve({{0, 10}, {600, 10}})};
       }},
      {"heavy, big and soft",
       [](VehicleTuning& t) {
         t.mass = 20000;
         t.bodySize = {3, 3, 12};
         t.groundClearance = 1;
         t.wheelRadius = 2;
         t.wheelMass = 1000;
         t.wheelBase = 8;
         t.trackWidth = 3;
         t.suspensionDistance = 2;
         t.suspensionSpring = 1000;
         t.suspensionDamper = 100000;
         t.forwardGrip = t.sidewaysGrip = t.rearSidewaysGrip = 0.05f;
         t.engineTorque = 50000;
         t.brake = 50000;
       }},
  };
  for (const auto& corner : corners) {
    SCOPED_TRACE(corner.what);
    VehicleTuning t = validTuning();
    ASSERT_EQ(t.validate(), "");
    SceneFixture f;
    f.frameTime = 1.f / 50;
    Rigidbody* body = nullptr;
    f.load("edge", [&](Scene& s) {
      GameObject& ground = s.createObject("ground");
      // The box is 1 m thick and centred at -0.5, so its top lies at height 0, the level the last
      // check measures against.
      ground.transform().setPosition({0, -0.5f, 0});
      ground.addComponent<BoxCollider>().setSize({400, 1, 400});
      // The start height is the clearance plus 5 cm, so the vehicle begins just above the ground
      // and settles onto it.
      VehicleBuildResult built = VehiclePrefab::build(s, t, {0, t.groundClearance + 0.05f, 0});
      ASSERT_TRUE(built.ok()) << built.error;
      // The prefab comes switched off and would not drive.
      built.vehicle->setActive(true);
      body = built.vehicle->getComponent<Rigidbody>();
    });
    // A failed assertion inside the build function leaves just that function, so the test has to
    // stop here itself before using `body`.
    ASSERT_NE(body, nullptr);
    f.engine.input().setAxis("Vertical", 1);
    bool finite = true;
    float lowest = 1e9f;
    // 150 frames of 1/50 s make 3 s: two at full throttle, then from frame 100 one second of brake
    // and steering. The loop ends at the first value that is not finite.
    for (int frame = 0; frame < 150 && finite; ++frame) {
      if (frame == 100) {
        f.engine.input().setAxis("Vertical", -1);
        f.engine.input().setAxis("Horizontal", 1);
      }
      f.frames(1);
      const Vec3 p = body->position(), v = body->velocity();
      finite = std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && std::isfinite(v.length());
      // `std::min` keeps `lowest` when the new height is not a number, so the height check alone
      // would miss a vehicle lost that way; `finite` catches it.
      lowest = std::min(lowest, p.y);
    }
    EXPECT_TRUE(finite);
    EXPECT_GT(lowest, 0.f) << "the body's origin sank below the ground";
  }
}

TEST(VehicleTuningFileTest, ShipsFiveVehiclesInStoreOrderEachBetterThanTheLast) {
  const auto results = VehicleTuningFile::load(VehicleTuningFile::defaultPath());
  ASSERT_EQ(results.size(), 5u);
  // A null entry means the title of that vehicle is not checked.
  const char* titles[] = {"Black pickup", "Orange jeep", "White pickup", "Yellow jeep", nullptr};
  for (size_t i = 0; i < results.size(); ++i) {
    ASSERT_TRUE(results[i].ok()) << results[i].error;
    const VehicleTuning& t = results[i].tuning;
    EXPECT_EQ(t.name, "car" + std::to_string(i + 1));
    if (titles[i]) {
      EXPECT_EQ(t.title, titles[i]);
    }
    // The first vehicle has none before it to be compared with.
    if (i == 0) continue;
    const VehicleTuning& before = results[i - 1].tuning;
    EXPECT_GT(t.maxspeed, before.maxspeed) << t.name;
    // Compared per kilogram, so a heavier vehicle may have more torque and still fail.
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
  // Errors found while reading a vehicle name it by its place in the list, counted from 0, and by
  // its name where there is one; those found by validation give the name alone.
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
      {"brake out of range", R"({"vehicles": [{"name": "car3", "brake": 1e9}]})",
       "cars.json: vehicle 'car3': field 'brake' = 1e+09 is outside 0..50000"},
  };
  for (const Case& c : cases) {
    const auto results = VehicleTuningFile::parse(c.json, "cars.json");
    // A file that cannot be read as a whole still yields one failed entry, not an empty list, so a
    // caller that goes through the results meets the error.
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
    // `validTuning` leaves the mass at its default, so finding 1234 on the body shows that the
    // figure was carried over from the tuning.
    t.mass = 1234;
    ASSERT_TRUE(VehiclePrefab::build(s, t, {0, 1, 0}).ok());
  });
  // The second argument lets the search find objects that are switched off, as this one is.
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
  // Handles are checked before they are followed: the position checks below would otherwise go
  // through an empty one.
  for (const auto* w : {&c->FrontLeftWheelCollider, &c->FrontRightWheelCollider, &c->RearLeftWheelCollider,
                        &c->RearRightWheelCollider})
    ASSERT_TRUE(*w);
  // Left is negative x and front is positive z, so these signs catch wheels that were swapped
  // between corners.
  EXPECT_LT(c->FrontLeftWheelCollider->transform().localPosition().x, 0);
  EXPECT_GT(c->FrontLeftWheelCollider->transform().localPosition().z, 0);
  EXPECT_GT(c->RearRightWheelCollider->transform().localPosition().x, 0);
  EXPECT_TRUE(c->COM);
}

TEST(VehiclePrefabTest, RejectedTuningAddsNothing) {
  SceneFixture f;
  VehicleBuildResult result;
  // The result is captured by reference because the tuning is tried inside the scene's build
  // function and judged after it.
  f.load("prefab", [&result](Scene& s) {
    VehicleTuning t = validTuning();
    t.engineTorqueCurve.clear();
    result = VehiclePrefab::build(s, t, {});
  });
  EXPECT_FALSE(result.ok());
  EXPECT_NE(result.error.find("field 'engineTorqueCurve'"), std::string::npos);
  // Validation comes before the first object is created, so there is no half-built vehicle to
  // clean up.
  EXPECT_TRUE(f.scene().objects().empty());
}

TEST(TestTrackTest, LeavesOutARejectedVehicleAndBuildsTheRest) {
  const TempFolder folder;  // removed with the file at the end
  const std::string path = folder.file("vehicles_one_bad.json");
  {
    // The inner block closes the stream, which writes the file out in full before the track reads
    // it.
    std::ofstream out(path);
    // car2 has two gears but one gear speed and car3 a negative wheel radius, the faults the log
    // lines below must name. car1 comes through and has to become the player's vehicle.
    out << R"({"vehicles": [
      {"name": "car1", "totalGears": 1, "gearSpeed": [40], "engineTorqueCurve": [[[0, 1], [60, 0]]]},
      {"name": "car2", "totalGears": 2, "gearSpeed": [40], "engineTorqueCurve": [[[0, 1]], [[0, 1]]]},
      {"name": "car3", "totalGears": 1, "gearSpeed": [40], "engineTorqueCurve": [[[0, 1], [60, 0]]],
       "wheelRadius": -3}
    ]})";
  }
  SceneFixture f;
  // A choice saved before the track loads; leaving vehicles out must not overwrite it.
  f.engine.save().setInt("buss", 110);
  f.load("track", [&path](Scene& s) { buildTestTrack(s, path); });
  f.frames(2);
  EXPECT_NE(f.scene().find("car1", true), nullptr);
  EXPECT_EQ(f.scene().find("car2", true), nullptr);
  EXPECT_TRUE(
      f.log().contains("content: vehicle skipped: " + path +
                       ": vehicle 'car2': field 'gearSpeed' must have one speed per gear (2), got 1"));
  EXPECT_EQ(f.scene().find("car3", true), nullptr);
  EXPECT_TRUE(f.log().contains("content: vehicle skipped: " + path +
                               ": vehicle 'car3': field 'wheelRadius' = -3 is outside 0.1..2"));
  // The player is told on screen, once for both, naming the first.
  EXPECT_EQ(f.log().count("A vehicle was left out: " + path +
                          ": vehicle 'car2': field 'gearSpeed' must have one speed per gear (2), got 1 "
                          "(and 1 more, in the log)"),
            1);
  EXPECT_EQ(f.engine.save().getInt("buss"), 110) << "the player's choice of vehicle is kept";
  // Found by tag and not by name, to show that the vehicle left over is the one given to the
  // player.
  GameObject* player = f.scene().findWithTag("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->name, "car1");
}

}  // namespace
