/*
 * Turns JSON text into checked vehicle tunings, and writes measured figures back into such a file.
 * Reading runs from load through parse to parseVehicle, which looks up each key in one table of
 * setters; the setters convert values with the as... helpers. A value that does not fit is thrown
 * as a FieldProblem and becomes that vehicle's error text, so one bad vehicle does not stop the
 * others from loading. Writing edits an order-keeping document in memory, lays it out with format
 * and swaps it in through a temporary file.
 */
#include "content/VehicleTuningFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "content/models/VehicleModel.h"
#include "platform/core/DataFolder.h"

namespace offroad {

namespace {

using nlohmann::json;

/// Thrown inside this file only, for a field that does not fit; caught per vehicle.
struct FieldProblem {
  // Path to the bad value with its indexes, such as "paint[1]" or "performance.topSpeedKmh".
  std::string field;
  // Continues a sentence: parseVehicle puts it straight after the field name, so it starts with a
  // verb.
  std::string what;
};

// Takes whole and fractional JSON numbers alike, but not a number in quotes. Spans are left to
// validate(), which runs once the whole vehicle is read.
float asNumber(const json& j, const std::string& field) {
  if (!j.is_number()) throw FieldProblem{field, "must be a number"};
  return j.get<float>();
}

// Refuses 4.0 as well as 4.5, since the parser stores both as floating point. The range is checked
// in the wide type before narrowing, so 3000000000 is reported instead of wrapping to some other
// int.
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

// With `exactly` left at 0 a list of any length passes, also an empty one. Each element is
// converted under its own indexed name, so the error points at the element and not just at the
// list.
std::vector<float> asNumbers(const json& j, const std::string& field, size_t exactly = 0) {
  if (!j.is_array()) throw FieldProblem{field, "must be a list of numbers"};
  if (exactly && j.size() != exactly)
    throw FieldProblem{field, "must have " + std::to_string(exactly) + " numbers"};
  std::vector<float> out;
  for (size_t i = 0; i < j.size(); ++i) out.push_back(asNumber(j[i], field + "[" + std::to_string(i) + "]"));
  return out;
}

// The outer index is the gear, the next one the key within its curve: a bad factor in the third
// key of the first gear is reported as "engineTorqueCurve[0][2][1]". The number of curves is not
// compared with totalGears here, because that field may not have been read yet.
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

bool asBool(const json& j, const std::string& field) {
  if (!j.is_boolean()) throw FieldProblem{field, "must be true or false"};
  return j.get<bool>();
}

/// The "performance" object: every figure must be there, and nothing else.
VehiclePerformance asPerformance(const json& j, const std::string& field) {
  if (!j.is_object()) throw FieldProblem{field, "must be an object of measured figures"};
  VehiclePerformance p;
  // Serves both the assignment and the check for missing figures below. A new numeric figure needs
  // a row here and a line in performanceJson, or stored files will not load again.
  const std::pair<const char*, float VehiclePerformance::*> numbers[] = {
      {"zeroTo100Seconds", &VehiclePerformance::zeroTo100Seconds},
      {"topSpeedKmh", &VehiclePerformance::topSpeedKmh},
      {"brake100To0Metres", &VehiclePerformance::brake100To0Metres},
      {"brake100To0Seconds", &VehiclePerformance::brake100To0Seconds},
      {"lateralGripG", &VehiclePerformance::lateralGripG},
  };
  for (const auto& [key, value] : j.items()) {
    const std::string sub = field + "." + key;
    if (key == "handBrakeLocksRear") {
      p.handBrakeLocksRear = asBool(value, sub);
      continue;
    }
    const std::string& name = key;  // a lambda may not name a structured binding in clang 14
    auto it = std::find_if(std::begin(numbers), std::end(numbers), [&](const auto& n) { return name == n.first; });
    if (it == std::end(numbers)) throw FieldProblem{sub, "is not a measured figure"};
    p.*(it->second) = asNumber(value, sub);
  }
  // The loop above sees only the keys that are present, so absent ones need this second pass.
  for (const auto& [key, member] : numbers)
    if (!j.contains(key)) throw FieldProblem{field + "." + key, "is missing"};
  if (!j.contains("handBrakeLocksRear")) throw FieldProblem{field + ".handBrakeLocksRear", "is missing"};
  // Not a key of the file: it is derived from the object being complete, which is why it is set
  // after both checks.
  p.measured = true;
  return p;
}

using Setter = std::function<void(VehicleTuning&, const json&, const std::string&)>;

// Built on the first call and only read afterwards. The map keys are the exact names used in the
// file; a field without an entry here is rejected by parseVehicle as unknown, so a new tuning
// field must be added to this table too.
const std::map<std::string, Setter>& setters() {
  static const std::map<std::string, Setter> table = [] {
    std::map<std::string, Setter> t;
    // The stored setter copies only the member pointer. It must not capture `t`, which is gone
    // once the table has been returned.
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
    t["look"] = [](VehicleTuning& v, const json& j, const std::string& f) {
      const std::string look = asText(j, f);
      // Checked while reading, so the message can list the accepted names. A vehicle that leaves
      // the field out never gets here and keeps its empty look.
      if (!models::isVehicleLook(look)) {
        std::string known;
        for (const std::string& l : models::vehicleLooks()) known += (known.empty() ? "\"" : ", \"") + l + "\"";
        throw FieldProblem{f, "must be one of " + known + ", got \"" + look + "\""};
      }
      v.look = look;
    };
    // Three numbers only; the alpha is fixed at 1.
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
    // The drive settings are inherited, and a pointer to a base member converts to one of
    // VehicleTuning, so they share the helper with the fields above.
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
    t["performance"] = [](VehicleTuning& v, const json& j, const std::string& f) {
      v.performance = asPerformance(j, f);
    };
    // Maps the words to the codes of the drive settings: front 0, rear 1, all 2.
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

// Stops at the first problem. Keys are visited in alphabetical order, because this JSON type keeps
// them sorted: with both "title" and "mass" wrong, "mass" is the one reported. On failure the
// tuning may be partly filled, so callers must look at ok() before using it.
VehicleTuningResult parseVehicle(const json& entry, size_t index, const std::string& source) {
  VehicleTuningResult r;
  std::string label = "vehicle " + std::to_string(index);
  if (!entry.is_object()) {
    r.error = source + ": " + label + ": must be an object of fields";
    return r;
  }
  // The name is looked up ahead of the loop so that errors in fields sorted before it can show it
  // too. A name that is not a text is skipped here and reported by its setter.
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
  // Has to wait until all fields are set, since some limits combine several of them, such as
  // spring stiffness and mass. The message already names the vehicle, so the label is not added
  // again.
  if (auto problem = r.tuning.validate(); !problem.empty()) r.error = source + ": " + problem;
  return r;
}

// ---- writing -------------------------------------------------------------------------------------------

using ordered = nlohmann::ordered_json;

/// Numbers rounded to `decimals` places, so the file shows figures as a person would write them.
double rounded(float v, int decimals) {
  // Scaling happens in double, so 8.437 at two decimals becomes 844 / 100 and prints as 8.44,
  // without the extra digits a widened float would show.
  const double scale = std::pow(10.0, decimals);
  return std::round(static_cast<double>(v) * scale) / scale;
}

// The keys must match those asPerformance accepts, as it refuses both unknown and missing ones.
// They appear in the file in the order they are assigned here.
ordered performanceJson(const VehiclePerformance& p) {
  ordered j = ordered::object();
  j["zeroTo100Seconds"] = rounded(p.zeroTo100Seconds, 2);
  j["topSpeedKmh"] = rounded(p.topSpeedKmh, 1);
  j["brake100To0Metres"] = rounded(p.brake100To0Metres, 1);
  j["brake100To0Seconds"] = rounded(p.brake100To0Seconds, 2);
  j["lateralGripG"] = rounded(p.lateralGripG, 2);
  j["handBrakeLocksRear"] = p.handBrakeLocksRear;
  return j;
}

/// The layout the data files are written in: one field a line, two spaces an indent, and lists without
/// objects on one line when that line stays short (colours, sizes, a gear's torque curve).
void format(const ordered& j, int indent, std::string& out) {
  const std::string pad(static_cast<size_t>(indent), ' ');
  const std::string inner(static_cast<size_t>(indent + 2), ' ');
  if (j.is_object()) {
    if (j.empty()) {
      out += "{}";
      return;
    }
    out += "{\n";
    bool first = true;
    for (const auto& [key, value] : j.items()) {
      if (!first) out += ",\n";
      first = false;
      // The key goes through the library's own dump to get its quotes and escapes.
      out += inner + ordered(key).dump() + ": ";
      format(value, indent + 2, out);
    }
    out += "\n" + pad + "}";
  } else if (j.is_array()) {
    // True when no object occurs at any depth. A std::function, because a plain lambda cannot call
    // itself by name.
    std::function<bool(const ordered&)> flat = [&](const ordered& e) {
      if (e.is_object()) return false;
      if (e.is_array())
        for (const ordered& x : e)
          if (!flat(x)) return false;
      return true;
    };
    std::function<void(const ordered&, std::string&)> oneLine = [&](const ordered& e, std::string& o) {
      if (!e.is_array()) {
        o += e.dump();
        return;
      }
      o += "[";
      for (size_t i = 0; i < e.size(); ++i) {
        if (i) o += ", ";
        oneLine(e[i], o);
      }
      o += "]";
    };
    if (flat(j)) {
      std::string line;
      oneLine(j, line);
      // Counts the list and its indent but not the key in front of it: at indent 6 a list of up to
      // 94 characters stays on one line.
      if (line.size() + static_cast<size_t>(indent) <= 100) {
        out += line;
        return;
      }
    }
    out += "[\n";
    // Each element decides its own layout, so a torque table too long for one line breaks into one
    // line per gear as long as each curve fits.
    for (size_t i = 0; i < j.size(); ++i) {
      if (i) out += ",\n";
      out += inner;
      format(j[i], indent + 2, out);
    }
    out += "\n" + pad + "]";
  } else {
    out += j.dump();
  }
}

// Wraps a problem of the whole file as a vehicle result, so load and parse can return it as a list
// of one.
VehicleTuningResult fileError(const std::string& source, const std::string& what) {
  VehicleTuningResult r;
  r.error = source + ": " + what;
  return r;
}

}  // namespace

std::string VehicleTuningFile::defaultPath() {
  return DataFolder::file("vehicles.json");
}

// The path doubles as the source name that starts each error message.
std::vector<VehicleTuningResult> VehicleTuningFile::load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {fileError(path, "cannot be read")};
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str(), path);
}

// All changes are made in memory first, so an unknown name returns before anything is written and
// leaves the file as it was. The vehicles are not validated here; their other fields pass through
// as parsed.
std::string VehicleTuningFile::storePerformance(
    const std::string& path, const std::vector<std::pair<std::string, VehiclePerformance>>& figures) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return path + ": cannot be read";
  std::ostringstream text;
  text << in.rdbuf();
  // Closed now because the same path is replaced further down.
  in.close();
  ordered doc;
  try {
    doc = ordered::parse(text.str());
  } catch (const ordered::exception& e) {
    return path + ": is not valid JSON: " + e.what();
  }
  if (!doc.is_object() || !doc.contains("vehicles") || !doc["vehicles"].is_array())
    return path + ": field 'vehicles' must be a list of vehicles";
  for (const auto& [name, performance] : figures) {
    auto& list = doc["vehicles"];
    // The tests run in this order because indexing a const object by an absent key is not allowed.
    // If two vehicles share a name, the first one gets the figures.
    auto it = std::find_if(list.begin(), list.end(), [&, n = name](const ordered& v) {
      return v.is_object() && v.contains("name") && v["name"] == n;
    });
    if (it == list.end()) return path + ": no vehicle named '" + name + "'";
    (*it)["performance"] = performanceJson(performance);
  }
  std::string out;
  format(doc, 0, out);
  out += "\n";
  // Written beside the file and moved over it, so a failed write never leaves half a file.
  const std::string temporary = path + ".new";
  {
    // The inner block closes the stream before the rename. The flush brings out errors of buffered
    // data, such as a full disk, while the old file is still in place.
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (!(file << out) || !file.flush()) {
      std::remove(temporary.c_str());
      return temporary + ": cannot be written";
    }
  }
  // The temporary lies in the same folder, so this is a rename and not a copy between disks. If it
  // fails, the temporary is removed and the old file stays.
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return path + ": cannot be replaced";
  }
  return {};
}

std::vector<VehicleTuningResult> VehicleTuningFile::parse(const std::string& text,
                                                          const std::string& source) {
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::exception& e) {
    // The library's message names the line and column (or the number too large to read).
    return {fileError(source, std::string("is not valid JSON: ") + e.what())};
  }
  // Tested in this order so that "vehicles" is indexed only on an object that has it.
  if (!doc.is_object() || !doc.contains("vehicles") || !doc["vehicles"].is_array())
    return {fileError(source, "field 'vehicles' must be a list of vehicles")};
  std::vector<VehicleTuningResult> out;
  const json& list = doc["vehicles"];
  // Gives one result per entry in file order, failed ones included, so positions match the indexes
  // in the messages. An empty list gives an empty result, not an error.
  for (size_t i = 0; i < list.size(); ++i) out.push_back(parseVehicle(list[i], i, source));
  return out;
}

}  // namespace offroad
