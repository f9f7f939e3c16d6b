#pragma once
// The operating system's side of the game's plugins (Java classes on a phone), reached by class name, as the
// game's share wrapper reaches its share component. A class offers shared operations that return an object;
// an object offers operations that take texts and return nothing. Classes are registered at program start
// (OsClassRegistration); on the desktop the game registers stand-ins for the phone's plugins.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace offroad {

class OsObject {
 public:
  virtual ~OsObject() = default;
  /// Calls an operation by name; false when the object has none of that name.
  virtual bool call(const std::string& method, const std::vector<std::string>& args) = 0;
};

class OsClass {
 public:
  virtual ~OsClass() = default;
  /// Calls a shared operation by name; nullptr when there is none or it returns no object.
  virtual std::shared_ptr<OsObject> callStatic(const std::string& method) = 0;
};

class OsClasses {
 public:
  using Factory = std::function<std::shared_ptr<OsClass>()>;
  static OsClasses& instance();
  void add(const std::string& name, Factory make) { factories_[name] = std::move(make); }
  /// A new handle to the class of that name, or nullptr when this platform has none.
  std::shared_ptr<OsClass> find(const std::string& name) const;

 private:
  std::map<std::string, Factory> factories_;
};

/// Registers an OS-side class at program start; place one at namespace scope in the class's source file.
struct OsClassRegistration {
  OsClassRegistration(const std::string& name, OsClasses::Factory make) {
    OsClasses::instance().add(name, std::move(make));
  }
};

}  // namespace offroad
