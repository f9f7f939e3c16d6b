#include "content/VehicleTuning.h"

#include <cmath>
#include <sstream>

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
std::string positive(const std::string& vehicle, const std::string& field, float v) {
  if (!std::isfinite(v) || v <= 0) return fieldError(vehicle, field, "must be above 0, got " + number(v));
  return {};
}

std::string notNegative(const std::string& vehicle, const std::string& field, float v) {
  if (!std::isfinite(v) || v < 0) return fieldError(vehicle, field, "must not be negative, got " + number(v));
  return {};
}

}  // namespace

std::string VehicleTuning::validate() const {
  if (name.empty()) return "vehicle without a name: field 'name' must not be empty";
  const std::string& n = name;
  const std::pair<const char*, float> positives[] = {
      {"mass", mass},
      {"bodySize.x", bodySize.x},
      {"bodySize.y", bodySize.y},
      {"bodySize.z", bodySize.z},
      {"groundClearance", groundClearance},
      {"wheelRadius", wheelRadius},
      {"wheelMass", wheelMass},
      {"wheelBase", wheelBase},
      {"trackWidth", trackWidth},
      {"suspensionDistance", suspensionDistance},
      {"suspensionSpring", suspensionSpring},
      {"forwardGrip", forwardGrip},
      {"sidewaysGrip", sidewaysGrip},
      {"rearSidewaysGrip", rearSidewaysGrip},
      {"minEngineRPM", minEngineRPM},
      {"maxEngineRPM", maxEngineRPM},
      {"maxspeed", maxspeed},
      {"highspeedsteerAngleAtspeed", highspeedsteerAngleAtspeed},
  };
  for (const auto& [field, value] : positives)
    if (auto e = positive(n, field, value); !e.empty()) return e;
  const std::pair<const char*, float> notNegatives[] = {
      {"suspensionDamper", suspensionDamper},
      {"engineTorque", engineTorque},
      {"brake", brake},
      {"antiRoll", antiRoll},
      {"steerAngle", steerAngle},
      {"highspeedsteerAngle", highspeedsteerAngle},
  };
  for (const auto& [field, value] : notNegatives)
    if (auto e = notNegative(n, field, value); !e.empty()) return e;
  if (!std::isfinite(paint.r) || !std::isfinite(paint.g) || !std::isfinite(paint.b))
    return fieldError(n, "paint", "must be three finite numbers");

  if (!std::isfinite(centerOfMassHeight) || centerOfMassHeight <= -groundClearance)
    return fieldError(n, "centerOfMassHeight",
                      "must lie above the ground (above -groundClearance, " + number(-groundClearance) +
                          "), got " + number(centerOfMassHeight));
  if (maxEngineRPM <= minEngineRPM)
    return fieldError(
        n, "maxEngineRPM",
        "must be above minEngineRPM (" + number(minEngineRPM) + "), got " + number(maxEngineRPM));
  if (totalGears < 1)
    return fieldError(n, "totalGears", "must be at least 1, got " + std::to_string(totalGears));
  if (static_cast<int>(gearSpeed.size()) != totalGears)
    return fieldError(n, "gearSpeed",
                      "must have one speed per gear (" + std::to_string(totalGears) + "), got " +
                          std::to_string(gearSpeed.size()));
  for (size_t i = 0; i < gearSpeed.size(); ++i) {
    const std::string field = "gearSpeed[" + std::to_string(i) + "]";
    if (auto e = positive(n, field, gearSpeed[i]); !e.empty()) return e;
    if (i > 0 && gearSpeed[i] <= gearSpeed[i - 1])
      return fieldError(
          n, field,
          "must be above the gear before it (" + number(gearSpeed[i - 1]) + "), got " + number(gearSpeed[i]));
  }
  if (static_cast<int>(engineTorqueCurve.size()) != totalGears)
    return fieldError(n, "engineTorqueCurve",
                      "must have one curve per gear (" + std::to_string(totalGears) + "), got " +
                          std::to_string(engineTorqueCurve.size()));
  for (size_t i = 0; i < engineTorqueCurve.size(); ++i)
    if (auto p = engineTorqueCurve[i].problem(); !p.empty())
      return fieldError(n, "engineTorqueCurve[" + std::to_string(i) + "]", p);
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
