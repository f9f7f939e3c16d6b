#include "content/VehicleTuningFile.h"

#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/DataFolder.h"

namespace offroad {

namespace {

using nlohmann::json;

/// Thrown inside this file only, for a field that does not fit; caught per vehicle.
struct FieldProblem {
  std::string field;
  std::string what;
};

float asNumber(const json& j, const std::string& field) {
  if (!j.is_number()) throw FieldProblem{field, "must be a number"};
  return j.get<float>();
}

int asInteger(const json& j, const std::string& field) {
  if (!j.is_number_integer()) throw FieldProblem{field, "must be a whole number"};
  const long long v = j.get<long long>();
  if (v < -1000000 || v > 1000000) throw FieldProblem{field, "is out of range"};
  return static_cast<int>(v);
}

std::string asText(const json& j, const std::string& field) {
  if (!j.is_string()) throw FieldProblem{field, "must be a text"};
  return j.get<std::string>();
}

std::vector<float> asNumbers(const json& j, const std::string& field, size_t exactly = 0) {
  if (!j.is_array()) throw FieldProblem{field, "must be a list of numbers"};
  if (exactly && j.size() != exactly)
    throw FieldProblem{field, "must have " + std::to_string(exactly) + " numbers"};
  std::vector<float> out;
  for (size_t i = 0; i < j.size(); ++i) out.push_back(asNumber(j[i], field + "[" + std::to_string(i) + "]"));
  return out;
}

std::vector<TorqueCurve> asCurves(const json& j, const std::string& field) {
  if (!j.is_array()) throw FieldProblem{field, "must be a list of curves, one per gear"};
  std::vector<TorqueCurve> curves;
  for (size_t g = 0; g < j.size(); ++g) {
    const std::string curveField = field + "[" + std::to_string(g) + "]";
    if (!j[g].is_array()) throw FieldProblem{curveField, "must be a list of [speed, factor] keys"};
    std::vector<TorqueCurve::Key> keys;
    for (size_t k = 0; k < j[g].size(); ++k) {
      const auto pair = asNumbers(j[g][k], curveField + "[" + std::to_string(k) + "]", 2);
      keys.push_back({pair[0], pair[1]});
    }
    curves.emplace_back(std::move(keys));
  }
  return curves;
}

using Setter = std::function<void(VehicleTuning&, const json&, const std::string&)>;

const std::map<std::string, Setter>& setters() {
  static const std::map<std::string, Setter> table = [] {
    std::map<std::string, Setter> t;
    auto number = [&t](const char* key, float VehicleTuning::*member) {
      t[key] = [member](VehicleTuning& v, const json& j, const std::string& f) {
        v.*member = asNumber(j, f);
      };
    };
    t["name"] = [](VehicleTuning& v, const json& j, const std::string& f) { v.name = asText(j, f); };
    t["title"] = [](VehicleTuning& v, const json& j, const std::string& f) { v.title = asText(j, f); };
    t["body"] = [](VehicleTuning& v, const json& j, const std::string& f) {
      const std::string b = asText(j, f);
      if (b == "pickup")
        v.body = VehicleTuning::Body::Pickup;
      else if (b == "jeep")
        v.body = VehicleTuning::Body::Jeep;
      else
        throw FieldProblem{f, "must be \"pickup\" or \"jeep\", got \"" + b + "\""};
    };
    t["paint"] = [](VehicleTuning& v, const json& j, const std::string& f) {
      const auto c = asNumbers(j, f, 3);
      v.paint = Color{c[0], c[1], c[2], 1};
    };
    t["bodySize"] = [](VehicleTuning& v, const json& j, const std::string& f) {
      const auto s = asNumbers(j, f, 3);
      v.bodySize = Vec3{s[0], s[1], s[2]};
    };
    number("mass", &VehicleTuning::mass);
    number("groundClearance", &VehicleTuning::groundClearance);
    number("centerOfMassHeight", &VehicleTuning::centerOfMassHeight);
    number("wheelRadius", &VehicleTuning::wheelRadius);
    number("wheelMass", &VehicleTuning::wheelMass);
    number("wheelBase", &VehicleTuning::wheelBase);
    number("trackWidth", &VehicleTuning::trackWidth);
    number("suspensionDistance", &VehicleTuning::suspensionDistance);
    number("suspensionSpring", &VehicleTuning::suspensionSpring);
    number("suspensionDamper", &VehicleTuning::suspensionDamper);
    number("forwardGrip", &VehicleTuning::forwardGrip);
    number("sidewaysGrip", &VehicleTuning::sidewaysGrip);
    number("rearSidewaysGrip", &VehicleTuning::rearSidewaysGrip);
    number("engineTorque", &VehicleTuning::engineTorque);
    number("maxEngineRPM", &VehicleTuning::maxEngineRPM);
    number("minEngineRPM", &VehicleTuning::minEngineRPM);
    number("maxspeed", &VehicleTuning::maxspeed);
    number("brake", &VehicleTuning::brake);
    number("antiRoll", &VehicleTuning::antiRoll);
    number("steerAngle", &VehicleTuning::steerAngle);
    number("highspeedsteerAngle", &VehicleTuning::highspeedsteerAngle);
    number("highspeedsteerAngleAtspeed", &VehicleTuning::highspeedsteerAngleAtspeed);
    t["totalGears"] = [](VehicleTuning& v, const json& j, const std::string& f) {
      v.totalGears = asInteger(j, f);
    };
    t["gearSpeed"] = [](VehicleTuning& v, const json& j, const std::string& f) {
      v.gearSpeed = asNumbers(j, f);
    };
    t["engineTorqueCurve"] = [](VehicleTuning& v, const json& j, const std::string& f) {
      v.engineTorqueCurve = asCurves(j, f);
    };
    t["driveWheels"] = [](VehicleTuning& v, const json& j, const std::string& f) {
      const std::string d = asText(j, f);
      if (d == "front")
        v._wheelTypeChoise = 0;
      else if (d == "rear")
        v._wheelTypeChoise = 1;
      else if (d == "all")
        v._wheelTypeChoise = 2;
      else
        throw FieldProblem{f, "must be \"front\", \"rear\" or \"all\", got \"" + d + "\""};
    };
    return t;
  }();
  return table;
}

VehicleTuningResult parseVehicle(const json& entry, size_t index, const std::string& source) {
  VehicleTuningResult r;
  std::string label = "vehicle " + std::to_string(index);
  if (!entry.is_object()) {
    r.error = source + ": " + label + ": must be an object of fields";
    return r;
  }
  if (auto it = entry.find("name"); it != entry.end() && it->is_string())
    label += " ('" + it->get<std::string>() + "')";
  try {
    for (const auto& [key, value] : entry.items()) {
      auto setter = setters().find(key);
      if (setter == setters().end()) throw FieldProblem{key, "is not a vehicle field"};
      setter->second(r.tuning, value, key);
    }
  } catch (const FieldProblem& p) {
    r.error = source + ": " + label + ": field '" + p.field + "' " + p.what;
    return r;
  }
  if (auto problem = r.tuning.validate(); !problem.empty()) r.error = source + ": " + problem;
  return r;
}

VehicleTuningResult fileError(const std::string& source, const std::string& what) {
  VehicleTuningResult r;
  r.error = source + ": " + what;
  return r;
}

}  // namespace

std::string VehicleTuningFile::defaultPath() {
  return DataFolder::file("vehicles.json");
}

std::vector<VehicleTuningResult> VehicleTuningFile::load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {fileError(path, "cannot be read")};
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str(), path);
}

std::vector<VehicleTuningResult> VehicleTuningFile::parse(const std::string& text,
                                                          const std::string& source) {
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::parse_error& e) {
    // The library's message names the line and column.
    return {fileError(source, std::string("is not valid JSON: ") + e.what())};
  }
  if (!doc.is_object() || !doc.contains("vehicles") || !doc["vehicles"].is_array())
    return {fileError(source, "field 'vehicles' must be a list of vehicles")};
  std::vector<VehicleTuningResult> out;
  const json& list = doc["vehicles"];
  for (size_t i = 0; i < list.size(); ++i) out.push_back(parseVehicle(list[i], i, source));
  return out;
}

}  // namespace offroad
