/*
 * Looks up script classes by name or by runtime type, and converts field values to and from text.
 * Both lookups lead to the same ClassInfo, and call() goes through the type lookup to reach a
 * method by its name.
 */
#include "platform/core/Registry.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/core/Script.h"

namespace offroad {

std::string toText(const FieldValue& v) {
  struct {
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(float f) const {
      // Six significant digits hide float noise: 0.1f gives "0.1". A vector reuses this form, as
      // in "(1, 2.5, -3)", which parseFieldValue() reads back.
      char buf[48];
      std::snprintf(buf, sizeof buf, "%.6g", static_cast<double>(f));
      return buf;
    }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(const Vec3& p) const {
      return "(" + (*this)(p.x) + ", " + (*this)(p.y) + ", " + (*this)(p.z) + ")";
    }
  } visitor;
  return std::visit(visitor, v);
}

// Writes `out` only on success, so a caller's old value survives a text that does not fit.
bool parseFieldValue(FieldType type, const std::string& text, FieldValue& out) {
  char* end = nullptr;
  switch (type) {
    case FieldType::Bool:
      if (text == "true" || text == "1") out = true;
      else if (text == "false" || text == "0") out = false;
      else return false;
      return true;
    case FieldType::Int: {
      errno = 0;
      const long v = std::strtol(text.c_str(), &end, 10);
      // Empty text needs its own test because strtol then stops at the terminator, just as after a
      // full number. The range test matters where long is wider than int.
      if (text.empty() || *end || errno || v < INT32_MIN || v > INT32_MAX) return false;
      out = static_cast<int>(v);
      return true;
    }
    case FieldType::Float: {
      const float v = std::strtof(text.c_str(), &end);
      if (text.empty() || *end) return false;
      out = v;
      return true;
    }
    case FieldType::Text:
      out = text;
      return true;
    case FieldType::Vec3: {
      Vec3 v;
      // Takes "(1, 2, 3)" first; "1 2 3" fails at the bracket and is read by the second pattern.
      if (std::sscanf(text.c_str(), " ( %f , %f , %f )", &v.x, &v.y, &v.z) != 3 &&
          std::sscanf(text.c_str(), " %f %f %f", &v.x, &v.y, &v.z) != 3)
        return false;
      out = v;
      return true;
    }
  }
  return false;
}

const FieldInfo* ClassInfo::field(const std::string& fieldName) const {
  for (const auto& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

Registry& Registry::instance() {
  static Registry registry;
  return registry;
}

// The type map owns the info and the name map only borrows it, so the raw pointer is taken before
// the move.
void Registry::add(std::type_index type, std::unique_ptr<ClassInfo> info) {
  ClassInfo* raw = info.get();
  byName_[raw->name] = raw;
  byType_[type] = std::move(info);
}

const ClassInfo* Registry::find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

// Matches the exact runtime type: an unregistered subclass gives nullptr even when its base is
// registered.
const ClassInfo* Registry::classOf(const Script& s) const {
  auto it = byType_.find(std::type_index(typeid(s)));
  return it == byType_.end() ? nullptr : it->second.get();
}

bool Registry::call(Script& s, const std::string& method) const {
  const ClassInfo* info = classOf(s);
  if (!info) return false;
  auto it = info->methods.find(method);
  if (it == info->methods.end()) return false;
  it->second(s);
  return true;
}

std::vector<std::string> Registry::classNames() const {
  std::vector<std::string> names;
  for (const auto& [name, info] : byName_) names.push_back(name);
  return names;
}

}  // namespace offroad
