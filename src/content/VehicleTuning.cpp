#include "content/VehicleTuning.h"

#include <cmath>
#include <sstream>

#include "platform/math/MathUtil.h"

namespace offroad {

namespace {

std::string fieldError(const std::string& vehicle, const std::string& field, const std::string& what) {
  return "vehicle '" + vehicle + "': field '" + field + "' " + what;
}

std::string number(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// Each check returns the problem of one field, or empty.
std::string notNegative(const std::string& vehicle, const std::string& field, float v) {
  if (!std::isfinite(v) || v < 0) return fieldError(vehicle, field, "must not be negative, got " + number(v));
  return {};
}

/// Fastest speed figure a vehicle may be tuned for (3 x 200 m/s); gears and steering speeds stay below it.
constexpr float kMaxSpeedFigure = 600;
/// Most forward gears a gearbox may have.
constexpr int kMaxGears = 12;
/// Largest torque factor a gear's curve may give (the engine torque times this is the wheel torque).
constexpr float kMaxTorqueFactor = 10;

/// Fastest the body may bounce on its springs or its anti-roll bars, hertz. Real vehicles sit at 1..3 Hz and
/// race cars near 5; far above it the springs, which the physics steps explicitly, gain energy each step.
constexpr float kMaxSuspensionHz = 8;

/// A field and the span of values a real vehicle has, generously wide: every shipped vehicle sits well
/// inside, and anywhere inside keeps the wheel and body physics finite at the 0.02 s step.
struct Range {
  const char* field;
  float value;
  float min;
  float max;
};

std::string within(const std::string& vehicle, const Range& r) {
  if (!std::isfinite(r.value) || r.value < r.min || r.value > r.max)
    return fieldError(vehicle, r.field,
                      "= " + number(r.value) + " is outside " + number(r.min) + ".." + number(r.max));
  return {};
}

}  // namespace

std::string VehicleTuning::validate() const {
  if (name.empty()) return "vehicle without a name: field 'name' must not be empty";
  const std::string& n = name;
  // Units as in the header: kg, m, N/m, N s/m, N m, rpm, speed figures, degrees; grips are multipliers.
  const Range ranges[] = {
      {"mass", mass, 100, 20000},
      {"bodySize.x", bodySize.x, 0.2f, 20},
      {"bodySize.y", bodySize.y, 0.2f, 20},
      {"bodySize.z", bodySize.z, 0.2f, 20},
      {"groundClearance", groundClearance, 0.02f, 2},
      {"wheelRadius", wheelRadius, 0.1f, 2},
      {"wheelMass", wheelMass, 5, 1000},
      {"wheelBase", wheelBase, 0.5f, 20},
      {"trackWidth", trackWidth, 0.5f, 5},
      {"suspensionDistance", suspensionDistance, 0.02f, 2},
      {"suspensionSpring", suspensionSpring, 1000, 500000},
      {"suspensionDamper", suspensionDamper, 0, 100000},
      {"forwardGrip", forwardGrip, 0.05f, 3},
      {"sidewaysGrip", sidewaysGrip, 0.05f, 3},
      {"rearSidewaysGrip", rearSidewaysGrip, 0.05f, 3},
      {"engineTorque", engineTorque, 0, 50000},
      {"minEngineRPM", minEngineRPM, 100, 20000},
      {"maxEngineRPM", maxEngineRPM, 100, 20000},
      {"maxspeed", maxspeed, 1, kMaxSpeedFigure},
      {"brake", brake, 0, 50000},
      {"antiRoll", antiRoll, 0, 200000},
      {"steerAngle", steerAngle, 0, 80},
      {"highspeedsteerAngle", highspeedsteerAngle, 0, 80},
      {"highspeedsteerAngleAtspeed", highspeedsteerAngleAtspeed, 1, kMaxSpeedFigure},
  };
  for (const Range& r : ranges)
    if (auto e = within(n, r); !e.empty()) return e;
  // Spring rate each wheel's share of the mass can carry; an anti-roll bar adds its strength per metre of
  // travel (it acts on the travel's share, 0..1).
  const float omega = 2 * kPi * kMaxSuspensionHz;
  const float stiffest = mass / 4 * omega * omega;
  const std::string forMass = " for " + number(mass) + " kg; stiffer, the body would bounce faster than " +
                              number(kMaxSuspensionHz) + " Hz)";
  if (suspensionSpring > stiffest)
    return fieldError(n, "suspensionSpring",
                      "= " + number(suspensionSpring) + " is too stiff for the mass (at most " + number(stiffest) +
                          forMass);
  if (antiRoll > stiffest * suspensionDistance)
    return fieldError(n, "antiRoll",
                      "= " + number(antiRoll) + " is too stiff for the mass and travel (at most " +
                          number(stiffest * suspensionDistance) + " with suspensionDistance " +
                          number(suspensionDistance) + forMass);
  if (!std::isfinite(paint.r) || !std::isfinite(paint.g) || !std::isfinite(paint.b))
    return fieldError(n, "paint", "must be three finite numbers");

  if (!std::isfinite(centerOfMassHeight) || centerOfMassHeight <= -groundClearance ||
      centerOfMassHeight > bodySize.y)
    return fieldError(n, "centerOfMassHeight",
                      "must lie above the ground (above -groundClearance, " + number(-groundClearance) +
                          ") and no higher than the body (bodySize.y, " + number(bodySize.y) + "), got " +
                          number(centerOfMassHeight));
  if (maxEngineRPM <= minEngineRPM)
    return fieldError(
        n, "maxEngineRPM",
        "must be above minEngineRPM (" + number(minEngineRPM) + "), got " + number(maxEngineRPM));
  if (totalGears < 1 || totalGears > kMaxGears)
    return fieldError(n, "totalGears",
                      "= " + std::to_string(totalGears) + " is outside 1.." + std::to_string(kMaxGears));
  if (static_cast<int>(gearSpeed.size()) != totalGears)
    return fieldError(n, "gearSpeed",
                      "must have one speed per gear (" + std::to_string(totalGears) + "), got " +
                          std::to_string(gearSpeed.size()));
  for (size_t i = 0; i < gearSpeed.size(); ++i) {
    const std::string field = "gearSpeed[" + std::to_string(i) + "]";
    if (auto e = within(n, {field.c_str(), gearSpeed[i], 1, kMaxSpeedFigure}); !e.empty()) return e;
    if (i > 0 && gearSpeed[i] <= gearSpeed[i - 1])
      return fieldError(
          n, field,
          "must be above the gear before it (" + number(gearSpeed[i - 1]) + "), got " + number(gearSpeed[i]));
  }
  if (static_cast<int>(engineTorqueCurve.size()) != totalGears)
    return fieldError(n, "engineTorqueCurve",
                      "must have one curve per gear (" + std::to_string(totalGears) + "), got " +
                          std::to_string(engineTorqueCurve.size()));
  for (size_t i = 0; i < engineTorqueCurve.size(); ++i) {
    const std::string field = "engineTorqueCurve[" + std::to_string(i) + "]";
    if (auto p = engineTorqueCurve[i].problem(); !p.empty()) return fieldError(n, field, p);
    const std::vector<TorqueCurve::Key>& keys = engineTorqueCurve[i].keys();
    for (size_t k = 0; k < keys.size(); ++k)
      if (auto e = within(n, {(field + "[" + std::to_string(k) + "][1]").c_str(), keys[k].factor, 0,
                              kMaxTorqueFactor});
          !e.empty())
        return e;
  }
  if (performance.measured) {
    const std::pair<const char*, float> figures[] = {
        {"performance.zeroTo100Seconds", performance.zeroTo100Seconds},
        {"performance.topSpeedKmh", performance.topSpeedKmh},
        {"performance.brake100To0Metres", performance.brake100To0Metres},
        {"performance.brake100To0Seconds", performance.brake100To0Seconds},
        {"performance.lateralGripG", performance.lateralGripG},
    };
    for (const auto& [field, value] : figures)
      if (auto e = notNegative(n, field, value); !e.empty()) return e;
  }
  if (_wheelTypeChoise < 0 || _wheelTypeChoise > 2)
    return fieldError(n, "_wheelTypeChoise",
                      "must be 0 (front), 1 (rear) or 2 (all four), got " + std::to_string(_wheelTypeChoise));
  return {};
}

}  // namespace offroad
