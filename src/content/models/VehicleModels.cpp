/*
 * Builds the complete model of a vehicle from its tuning, as plain mesh data with no scene
 * objects. The chosen look's shape function runs twice over the same frame: once with split faces
 * for the body that dents, once with whole faces for the cheap body. Glass and shadow come from
 * the first run only. Parts that do not depend on the look, such as the steering wheel and the
 * wheel's shadow, are added afterwards.
 */
#include <algorithm>
#include <cmath>

#include "content/VehicleTuning.h"
#include "content/models/VehicleLooks.h"
#include "platform/math/MathUtil.h"

namespace offroad::models {
namespace {

constexpr Color kTyre{0.07f, 0.07f, 0.075f, 1};

}  // namespace

// Returns one list built on the first call, so the iterators that isVehicleLook takes from
// separate calls belong to the same vector.
const std::vector<std::string>& vehicleLooks() {
  static const std::vector<std::string> looks = {"blackPickup", "orangeJeep", "whitePickup", "yellowJeep",
                                                 "rallyTruck"};
  return looks;
}

bool isVehicleLook(const std::string& look) {
  return look.empty() || std::find(vehicleLooks().begin(), vehicleLooks().end(), look) != vehicleLooks().end();
}

Mesh steeringWheelMesh() {
  MeshBuilder b;
  const Color dark{0.08f, 0.08f, 0.09f, 1};
  constexpr int kSegments = 12;
  const float r = 0.18f;
  for (int i = 0; i < kSegments; ++i) {
    // Each tube spans 30 degrees of the rim (360 / 12) and starts where the last one ended,
    // closing the ring.
    const float a0 = 2 * kPi * static_cast<float>(i) / kSegments, a1 = 2 * kPi * static_cast<float>(i + 1) / kSegments;
    b.tube({r * std::cos(a0), r * std::sin(a0), 0}, {r * std::cos(a1), r * std::sin(a1), 0}, 0.018f, dark, 5);
  }
  // Spokes at 0, 180 and 270 degrees: right, left and straight down, leaving the upper half open.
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
    // Index 0 is the -x side, which keeps the left lamp first as VehicleModel requires.
    const float side = i == 0 ? -1.f : 1.f;
    m.headLamps[i] = {{side * (f.halfWidth - headInset), headY, f.front() + headSize.z / 2}, headSize};
    m.brakeLamps[i] = {{side * (f.halfWidth - tailInset), tailY, f.rear() - tailSize.z / 2}, tailSize};
    const Vec3 reverseSize{tailSize.x * 0.5f, tailSize.y * 0.6f, tailSize.z};
    // The reverse lamp sits just inboard of the brake lamp. With halfWidth 0.9, tailInset 0.15 and
    // a tail lamp 0.2 wide, the brake lamp's inner edge is at 0.65 and the reverse lamp, 0.1 wide
    // and centred at 0.59, ends at 0.64.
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
  // A name that matches no branch below also becomes whitePickup, so a new look needs a branch
  // here as well as an entry in vehicleLooks().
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
  // The second run writes its lamps and other places into the scratch model, leaving those already
  // in m alone.
  LookParts plain;
  plain.model = &scratch;
  // Must be set before shaping, since it governs how the faces are added.
  plain.body.setSplitsFaces(false);
  shape(plain);
  m.plainBody = plain.body.build("body");
  m.glass = parts.glass.build("glass");
  m.shadow = parts.shadow.build("bodyShadow");
  MeshBuilder wheelShadow;
  // As wide as wheelMesh makes the tyre: 0.7 of the radius, so 0.28 for a radius of 0.4.
  wheelShadow.cylinder({}, Vec3::right(), f.wheelRadius, f.wheelRadius * 0.7f, 10, kTyre);
  m.wheelShadow = wheelShadow.build("wheelShadow");
  m.steeringWheel = steeringWheelMesh();
  // Set last, so it replaces any exhaust place a look wrote through parts.model.
  m.exhaust = {-f.halfWidth * 0.55f, 0.1f, f.rear() - 0.08f};
  return m;
}

}  // namespace offroad::models
