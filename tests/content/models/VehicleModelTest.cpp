// The vehicle models as data: bodies the damage can dent anywhere, lamps where they belong, a steering wheel
// in the cab, wheels of the tuning's size, and the data file's look checked by name.
#include <gtest/gtest.h>

#include "content/VehicleTuningFile.h"
#include "content/models/VehicleModel.h"

using namespace offroad;
using offroad::models::VehicleModel;

namespace {

std::vector<VehicleTuning> shippedVehicles() {
  std::vector<VehicleTuning> out;
  for (const VehicleTuningResult& r : VehicleTuningFile::load(VehicleTuningFile::defaultPath())) {
    EXPECT_TRUE(r.ok()) << r.error;
    if (r.ok()) out.push_back(r.tuning);
  }
  return out;
}

int verticesWithin(const Mesh& m, const Vec3& p, float radius) {
  int n = 0;
  for (const Vec3& v : m.vertices()) n += distance(v, p) < radius;
  return n;
}

TEST(VehicleModel, EveryShippedVehicleHasItsOwnLook) {
  const std::vector<VehicleTuning> vehicles = shippedVehicles();
  ASSERT_EQ(vehicles.size(), 5u);
  std::vector<std::string> looks;
  for (const VehicleTuning& t : vehicles) {
    EXPECT_TRUE(models::isVehicleLook(t.look) && !t.look.empty()) << t.name;
    looks.push_back(t.look);
  }
  std::sort(looks.begin(), looks.end());
  EXPECT_EQ(std::unique(looks.begin(), looks.end()), looks.end()) << "two vehicles wear the same look";
}

TEST(VehicleModel, BodiesDentAnywhereTheyAreHit) {
  for (const VehicleTuning& t : shippedVehicles()) {
    SCOPED_TRACE(t.title);
    const VehicleModel m = models::buildVehicleModel(t);
    std::string why;
    ASSERT_TRUE(m.body.isDrawable(&why)) << why;
    // Where a crash touches the body's collision box: its corners and the middles of its faces (the damage
    // moves vertices within 0.5 m of the contact).
    const Vec3 h{t.bodySize.x / 2, t.bodySize.y * 0.55f, t.bodySize.z / 2};
    std::vector<Vec3> contacts;
    for (const float x : {-h.x, h.x})
      for (const float y : {0.f, h.y})
        for (const float z : {-h.z, h.z}) contacts.push_back({x, y, z});
    contacts.insert(contacts.end(), {{h.x, h.y / 2, 0}, {-h.x, h.y / 2, 0}, {0, h.y / 2, h.z}, {0, h.y / 2, -h.z},
                                     {0, h.y, 0}, {h.x, h.y / 2, h.z / 2}, {-h.x, h.y / 2, -h.z / 2}});
    for (const Vec3& c : contacts)
      EXPECT_GE(verticesWithin(m.body, c, 0.5f), 12) << "at " << c.x << " " << c.y << " " << c.z;
  }
}

TEST(VehicleModel, LampsWheelsAndTheSteeringWheelAreWhereTheyBelong) {
  for (const VehicleTuning& t : shippedVehicles()) {
    SCOPED_TRACE(t.title);
    const VehicleModel m = models::buildVehicleModel(t);
    const float front = t.bodySize.z / 2;
    for (int i = 0; i < 2; ++i) {
      const float side = i == 0 ? -1.f : 1.f;
      // Head lamps at the nose, tail lamps at the back, the left one on the left.
      EXPECT_GT(m.headLamps[i].centre.z, front - 0.05f);
      EXPECT_LT(m.brakeLamps[i].centre.z, -front + 0.05f);
      EXPECT_LT(m.reverseLamps[i].centre.z, -front + 0.05f);
      EXPECT_GT(m.headLamps[i].centre.x * side, 0.2f);
      EXPECT_GT(m.brakeLamps[i].centre.x * side, 0.2f);
      EXPECT_LT(std::fabs(m.headLamps[i].centre.x), t.bodySize.x / 2);
      EXPECT_GT(m.headLamps[i].size.x * m.headLamps[i].size.y, 0.01f);
    }
    // The steering wheel sits in the cab on the driver's (left) side, inside the body's outline.
    const Bounds body = m.body.bounds();
    EXPECT_LT(m.steeringWheelAt.x, -0.2f);
    EXPECT_TRUE(body.contains(m.steeringWheelAt));
    EXPECT_GT(m.steeringWheel.triangleCount(), 50);
    // The tyre is the wheel's size, lying along the axle (x).
    const Bounds wheel = m.wheel.bounds();
    EXPECT_NEAR(wheel.extents.y, t.wheelRadius, 0.02f);
    EXPECT_NEAR(wheel.extents.z, t.wheelRadius, 0.02f);
    EXPECT_LT(wheel.extents.x, t.wheelRadius * 0.5f);
    // Every vehicle has a windscreen.
    EXPECT_GE(m.glass.triangleCount(), 2);
    EXPECT_LT(m.exhaust.z, -front + 0.05f);
  }
}

TEST(VehicleModel, AnUnknownLookIsRefusedByName) {
  const auto r = VehicleTuningFile::parse(
      R"({"vehicles": [{"name": "car1", "look": "hovercraft", "totalGears": 1, "gearSpeed": [40],
          "engineTorqueCurve": [[[0, 1], [60, 0]]]}]})",
      "cars.json");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_FALSE(r[0].ok());
  EXPECT_NE(r[0].error.find("field 'look'"), std::string::npos) << r[0].error;
  EXPECT_NE(r[0].error.find("\"rallyTruck\""), std::string::npos) << r[0].error;
  // Without a look the body shape picks a plain model.
  VehicleTuning plain;
  plain.body = VehicleTuning::Body::Jeep;
  EXPECT_GT(models::buildVehicleModel(plain).body.triangleCount(), 500);
}

}  // namespace

TEST(VehicleModel, ThePlainBodyAndTheFarWheelAreTheSameShapesInFarFewerTriangles) {
  for (const VehicleTuning& t : shippedVehicles()) {
    SCOPED_TRACE(t.title);
    const VehicleModel m = models::buildVehicleModel(t);
    // Rows: the detailed mesh, its stand-in, how far their boxes may differ (metres) and the most triangles
    // the stand-in may have for each of the detailed one's (bodies: about 4 000 against 1 500 to 1 900
    // whole; wheels: about 550 against 60).
    const struct {
      const char* what;
      const Mesh& detailed;
      const Mesh& standIn;
      float boxTolerance, triangleShare;
    } pairs[] = {
        {"body", m.body, m.plainBody, 0.001f, 0.6f},
        // The far tyre is round to its tread's top, a few centimetres more than the carcass's sides.
        {"wheel", m.wheel, m.farWheel, 0.04f, 0.2f},
    };
    for (const auto& p : pairs) {
      SCOPED_TRACE(p.what);
      std::string why;
      ASSERT_TRUE(p.standIn.isDrawable(&why)) << why;
      EXPECT_LT((p.standIn.bounds().min() - p.detailed.bounds().min()).length(), p.boxTolerance);
      EXPECT_LT((p.standIn.bounds().max() - p.detailed.bounds().max()).length(), p.boxTolerance);
      EXPECT_LT(static_cast<float>(p.standIn.triangleCount()), p.detailed.triangleCount() * p.triangleShare);
    }
  }
}
TEST(VehicleModel, EveryFaceOfTheWheelsFacesOutOfThem) {
  // The wheels are built face by face and drawn with back faces hidden: a face wound the wrong way would be a
  // hole. The tread blocks' ends towards the middle channel face 1 cm inward at most.
  for (const VehicleTuning& t : shippedVehicles()) {
    SCOPED_TRACE(t.title);
    const VehicleModel m = models::buildVehicleModel(t);
    for (const Mesh* wheel : {&m.wheel, &m.farWheel}) {
      const std::vector<Vec3>& v = wheel->vertices();
      const std::vector<int>& tri = wheel->triangles();
      int inward = 0;
      for (size_t i = 0; i + 2 < tri.size(); i += 3) {
        const Vec3 a = v[tri[i]], b = v[tri[i + 1]], c = v[tri[i + 2]];
        const Vec3 front = cross(b - a, c - a).normalized();
        inward += dot(front, (a + b + c) / 3) < -0.01f;
      }
      EXPECT_EQ(inward, 0) << "of " << wheel->triangleCount() << " triangles";
    }
  }
}
