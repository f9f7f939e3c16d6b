/*
 * Reads typed values out of one JSON object and throws a LevelFileError at the first problem. The
 * typed readers go through find(), which notes the key in used_, checks the JSON type and returns
 * null for an absent optional field, so that the reader hands back its fallback. finish() then
 * rejects the object's keys that are not in used_, so it has to run after all the reads.
 */
#include "content/level/LevelFileFields.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace offroad {

namespace {
// Static, so the reference object() returns for an absent key outlives the call; section() reads
// through it.
const nlohmann::json& emptyObject() {
  static const nlohmann::json e = nlohmann::json::object();
  return e;
}
const nlohmann::json& emptyArray() {
  static const nlohmann::json e = nlohmann::json::array();
  return e;
}
bool isNumber(const nlohmann::json& j) { return j.is_number(); }
bool isString(const nlohmann::json& j) { return j.is_string(); }
bool isBool(const nlohmann::json& j) { return j.is_boolean(); }
bool isObject(const nlohmann::json& j) { return j.is_object(); }
bool isArray(const nlohmann::json& j) { return j.is_array(); }

std::string typeName(const nlohmann::json& j) {
  if (j.is_null()) return "null";
  if (j.is_boolean()) return "true/false";
  if (j.is_number()) return "a number";
  if (j.is_string()) return "a text";
  if (j.is_array()) return "a list";
  return "an object";
}
}  // namespace

// Values within 0.05 of a whole number are shown whole, others with one decimal: 12.04 gives "12",
// 12.46 gives "12.5". NaN is sorted out first because it would also fail the size test and end up
// in the exponent form.
std::string levelNumberText(float v) {
  if (std::isnan(v)) return "not a number";
  char buffer[32];
  // Far beyond any size a level uses (or beyond a float): shown as written in exponent form, never rounded
  // into a whole number that does not fit.
  if (!(std::fabs(v) < 1e9f)) {
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
    return buffer;
  }
  if (std::fabs(v - std::round(v)) < 0.05f) return std::to_string(static_cast<long long>(std::llround(v)));
  std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(v));
  std::string s = buffer;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

// Keeps a reference to the object, not a copy, so the JSON must outlive this reader.
LevelFileFields::LevelFileFields(const nlohmann::json& object, std::string path)
    : object_(object), path_(std::move(path)) {
  if (!object_.is_object()) throw LevelFileError((path_.empty() ? "the file" : path_) + ": must be an object");
}

bool LevelFileFields::has(const std::string& key) const { return object_.contains(key); }

std::string LevelFileFields::pathOf(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

void LevelFileFields::fail(const std::string& key, const std::string& problem) const {
  throw LevelFileError(pathOf(key) + ": " + problem);
}

const nlohmann::json* LevelFileFields::find(const std::string& key, const char* wanted,
                                            bool (*ok)(const nlohmann::json&), bool required) {
  // Noted before the lookup, so asking for an optional key counts as reading it. Keys the object
  // lacks do no harm, since finish() walks only the object's own.
  used_.insert(key);
  const auto it = object_.find(key);
  if (it == object_.end()) {
    if (required) fail(key, std::string("missing (") + wanted + ")");
    return nullptr;
  }
  // A key present with the value null does not count as absent: it fails here instead of giving
  // the fallback.
  if (!ok(*it)) fail(key, std::string("must be ") + wanted + ", not " + typeName(*it));
  return &*it;
}

float LevelFileFields::number(const std::string& key, float lo, float hi, float fallback, bool required) {
  const nlohmann::json* j = find(key, "a number", isNumber, required);
  if (!j) return fallback;
  const double v = j->get<double>();
  // NaN would pass both comparisons, hence the isfinite test. The fallback above is returned
  // without a range check.
  if (!std::isfinite(v) || v < lo || v > hi)
    fail(key, levelNumberText(static_cast<float>(v)) + " is outside " + levelNumberText(lo) + ".." +
                  levelNumberText(hi));
  return static_cast<float>(v);
}

int LevelFileFields::integer(const std::string& key, int lo, int hi, int fallback, bool required) {
  const nlohmann::json* j = find(key, "a whole number", isNumber, required);
  if (!j) return fallback;
  const double v = j->get<double>();
  // Judged by value, not spelling: 3.0 is taken as 3, while 2.5 fails. The range test that follows
  // also keeps the cast to int within what an int can hold.
  if (std::floor(v) != v) fail(key, "must be a whole number, not " + levelNumberText(static_cast<float>(v)));
  if (v < lo || v > hi)
    fail(key, levelNumberText(static_cast<float>(v)) + " is outside " + std::to_string(lo) + ".." +
                  std::to_string(hi));
  return static_cast<int>(v);
}

bool LevelFileFields::boolean(const std::string& key, bool fallback) {
  const nlohmann::json* j = find(key, "true or false", isBool, false);
  return j ? j->get<bool>() : fallback;
}

std::string LevelFileFields::text(const std::string& key, const std::string& fallback, bool required) {
  const nlohmann::json* j = find(key, "a text", isString, required);
  if (!j) return fallback;
  std::string s = j->get<std::string>();
  // An optional field may be present but empty; that empty text is returned, not the fallback.
  if (required && s.empty()) fail(key, "must not be empty");
  return s;
}

std::string LevelFileFields::choice(const std::string& key, const std::vector<std::string>& choices,
                                    const std::string& fallback, bool required) {
  // The fallback goes through the list check too, so it must be one of the choices, or leaving out
  // an optional field fails.
  const std::string s = text(key, fallback, required);
  if (std::find(choices.begin(), choices.end(), s) != choices.end()) return s;
  std::string list;
  for (const std::string& c : choices) list += (list.empty() ? "" : ", ") + c;
  fail(key, "'" + s + "' is not one of " + list);
}

std::vector<float> LevelFileFields::numbers(const std::string& key, size_t count, float lo, float hi,
                                            const std::vector<float>& fallback, bool required) {
  const nlohmann::json* j = find(key, "a list of numbers", isArray, required);
  if (!j) return fallback;
  // Must come before the loop, which indexes the array without a bounds check.
  if (j->size() != count) fail(key, "must hold " + std::to_string(count) + " numbers, not " + std::to_string(j->size()));
  std::vector<float> out;
  for (size_t i = 0; i < count; ++i) {
    const nlohmann::json& v = (*j)[i];
    const std::string at = key + "[" + std::to_string(i) + "]";
    if (!v.is_number()) fail(at, "must be a number, not " + typeName(v));
    const double d = v.get<double>();
    if (!std::isfinite(d) || d < lo || d > hi)
      fail(at, levelNumberText(static_cast<float>(d)) + " is outside " + levelNumberText(lo) + ".." + levelNumberText(hi));
    out.push_back(static_cast<float>(d));
  }
  return out;
}

Color LevelFileFields::color(const std::string& key, const Color& fallback) {
  // Three numbers come back whether read or taken from the fallback, so c[0] to c[2] exist. Alpha
  // is 1 whatever the fallback holds.
  const std::vector<float> c = numbers(key, 3, 0, 1, {fallback.r, fallback.g, fallback.b});
  return {c[0], c[1], c[2], 1};
}

const nlohmann::json& LevelFileFields::object(const std::string& key) {
  const nlohmann::json* j = find(key, "an object", isObject, false);
  return j ? *j : emptyObject();
}

const nlohmann::json& LevelFileFields::array(const std::string& key, bool required) {
  const nlohmann::json* j = find(key, "a list", isArray, required);
  return j ? *j : emptyArray();
}

void LevelFileFields::finish() const {
  // nlohmann::json sorts object keys by default, so of several unknown fields the alphabetically
  // first is reported, not the first in the file.
  for (auto it = object_.begin(); it != object_.end(); ++it)
    if (!used_.count(it.key())) fail(it.key(), "unknown field");
}

}  // namespace offroad
