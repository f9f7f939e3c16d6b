#include <algorithm>
#include <cmath>

#include "content/VehicleTuning.h"
#include "content/models/VehicleLooks.h"
#include "platform/math/MathUtil.h"

namespace offroad::models {
namespace {

constexpr Color kTyre{0.07f, 0.07f, 0.075f, 1};
constexpr Color kTread{0.1f, 0.1f, 0.1f, 1};

Color shade(const Color& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

}  // namespace

const std::vector<std::string>& vehicleLooks() {
  static const std::vector<std::string> looks = {"blackPickup", "orangeJeep", "whitePickup", "yellowJeep",
                                                 "rallyTruck"};
  return looks;
}

bool isVehicleLook(const std::string& look) {
  return look.empty() || std::find(vehicleLooks().begin(), vehicleLooks().end(), look) != vehicleLooks().end();
}

Mesh wheelMesh(float radius, const Color& rim, int spokes) {
  MeshBuilder b;
  const float width = radius * 0.7f, groove = 0.028f;
  const Vec3 axle = Vec3::right();
  // The tyre's carcass, its shoulders rounded by a narrower ring at each side.
  b.cylinder({}, axle, radius - groove, width * 0.86f, 18, kTyre);
  for (const float side : {-1.f, 1.f})
    b.cylinder({side * width * 0.46f, 0, 0}, axle, radius - groove * 1.8f, width * 0.08f, 18, kTyre);
  // Tread blocks in two rows, the rows half a block apart.
  constexpr int kBlocks = 12;
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < kBlocks; ++i) {
      const float a = 2 * kPi * (static_cast<float>(i) + 0.5f * static_cast<float>(row)) / kBlocks;
      const Quat turn = Quat::angleAxis(-a * kRadToDeg, axle);
      const Vec3 at = turn * Vec3{(row == 0 ? -1.f : 1.f) * width * 0.22f, radius - groove * 0.5f, 0};
      b.box({width * 0.4f, groove, 2 * kPi * radius / kBlocks * 0.55f}, at, kTread, 0, turn);
    }
  // The rim on both faces: a dish, spokes and a hub.
  for (const float side : {-1.f, 1.f}) {
    const float face = side * width * 0.44f;
    b.cylinder({face, 0, 0}, axle, radius * 0.62f, 0.03f, 14, shade(rim, 0.55f));
    b.cylinder({face + side * 0.012f, 0, 0}, axle, radius * 0.6f, 0.02f, 14, rim);
    b.cylinder({face + side * 0.025f, 0, 0}, axle, radius * 0.46f, 0.012f, 12, shade(rim, 0.35f));
    for (int s = 0; s < spokes; ++s) {
      const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(spokes);
      const Quat turn = Quat::angleAxis(-a * kRadToDeg, axle);
      b.box({0.035f, radius * 0.4f, radius * 0.12f}, Vec3{face + side * 0.03f, 0, 0} + turn * Vec3{0, radius * 0.26f, 0},
            rim, 0, turn);
    }
    b.cylinder({face + side * 0.04f, 0, 0}, axle, radius * 0.14f, 0.04f, 8, shade(rim, 1.1f));
  }
  return b.build("wheel");
}

Mesh farWheelMesh(float radius, const Color& rim) {
  MeshBuilder b;
  const float width = radius * 0.7f;
  const Vec3 axle = Vec3::right();
  b.cylinder({}, axle, radius, width * 0.86f, 10, kTyre);
  for (const float side : {-1.f, 1.f}) {
    const float face = side * width * 0.44f;
    b.cylinder({face, 0, 0}, axle, radius * 0.6f, 0.03f, 10, rim);
    b.cylinder({face + side * 0.02f, 0, 0}, axle, radius * 0.16f, 0.02f, 6, shade(rim, 1.1f));
  }
  return b.build("wheel");
}

Mesh steeringWheelMesh() {
  MeshBuilder b;
  const Color dark{0.08f, 0.08f, 0.09f, 1};
  constexpr int kSegments = 12;
  const float r = 0.18f;
  for (int i = 0; i < kSegments; ++i) {
    const float a0 = 2 * kPi * static_cast<float>(i) / kSegments, a1 = 2 * kPi * static_cast<float>(i + 1) / kSegments;
    b.tube({r * std::cos(a0), r * std::sin(a0), 0}, {r * std::cos(a1), r * std::sin(a1), 0}, 0.018f, dark, 5);
  }
  for (const float a : {0.f, kPi, kPi * 1.5f})
    b.tube({}, {r * std::cos(a), r * std::sin(a), 0}, 0.014f, dark, 4);
  b.cylinder({0, 0, 0.02f}, {0, 0, 1}, 0.05f, 0.05f, 8, {0.15f, 0.15f, 0.16f, 1});
  // The column into the dashboard.
  b.tube({0, 0, 0.03f}, {0, -0.06f, 0.3f}, 0.025f, dark, 5);
  return b.build("steeringWheel");
}

void placeLamps(VehicleBodyKit& kit, VehicleModel& m, float headY, float headInset, const Vec3& headSize, float tailY,
                float tailInset, const Vec3& tailSize, const Color& housing) {
  const BodyFrame& f = kit.frame();
  for (int i = 0; i < 2; ++i) {
    const float side = i == 0 ? -1.f : 1.f;
    m.headLamps[i] = {{side * (f.halfWidth - headInset), headY, f.front() + headSize.z / 2}, headSize};
    m.brakeLamps[i] = {{side * (f.halfWidth - tailInset), tailY, f.rear() - tailSize.z / 2}, tailSize};
    const Vec3 reverseSize{tailSize.x * 0.5f, tailSize.y * 0.6f, tailSize.z};
    m.reverseLamps[i] = {{side * (f.halfWidth - tailInset - tailSize.x * 0.5f - reverseSize.x * 0.6f),
                          tailY - tailSize.y * 0.1f, f.rear() - tailSize.z / 2},
                         reverseSize};
    kit.lampHousing(m.headLamps[i].centre, headSize, 1, housing);
    kit.lampHousing(m.brakeLamps[i].centre, tailSize, -1, housing);
  }
}

VehicleModel buildVehicleModel(const VehicleTuning& tuning) {
  const BodyFrame f = BodyFrame::of(tuning);
  VehicleModel m;
  LookParts parts;
  parts.model = &m;
  std::string look = tuning.look;
  if (look.empty()) look = tuning.body == VehicleTuning::Body::Jeep ? "yellowJeep" : "whitePickup";
  auto shape = [&](LookParts& into) {
    if (look == "blackPickup") blackPickup(f, into);
    else if (look == "orangeJeep") orangeJeep(f, into);
    else if (look == "yellowJeep") yellowJeep(f, into);
    else if (look == "rallyTruck") rallyTruck(f, into);
    else whitePickup(f, into);
  };
  shape(parts);
  m.body = parts.body.build("body");
  // The same body again with its faces whole, for drawing until the first dent.
  VehicleModel scratch;
  LookParts plain;
  plain.model = &scratch;
  plain.body.setSplitsFaces(false);
  shape(plain);
  m.plainBody = plain.body.build("body");
  m.glass = parts.glass.build("glass");
  m.shadow = parts.shadow.build("bodyShadow");
  MeshBuilder wheelShadow;
  wheelShadow.cylinder({}, Vec3::right(), f.wheelRadius, f.wheelRadius * 0.7f, 10, kTyre);
  m.wheelShadow = wheelShadow.build("wheelShadow");
  m.steeringWheel = steeringWheelMesh();
  m.exhaust = {-f.halfWidth * 0.55f, 0.1f, f.rear() - 0.08f};
  return m;
}

}  // namespace offroad::models
