/*
 * Keeps one program-wide table of factories by class name, created on first use, so registrations
 * at start-up find it ready.
 */
#include "platform/core/OsClasses.h"

namespace offroad {

OsClasses& OsClasses::instance() {
  static OsClasses classes;
  return classes;
}

std::shared_ptr<OsClass> OsClasses::find(const std::string& name) const {
  auto it = factories_.find(name);
  return it == factories_.end() ? nullptr : it->second();
}

}  // namespace offroad
