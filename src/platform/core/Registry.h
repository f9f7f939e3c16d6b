#pragma once
// The class registry: each behaviour class registers its name, its methods callable by name and its
// inspectable fields. Delayed calls, button bindings, data files, scenario scripts and the debug inspector
// all go through it.
//
//   static const ClassRegistration<UiController> reg("UiController", [](auto& c) {
//     c.method("okObjective", &UiController::okObjective);
//     c.field("respCount", &UiController::respCount);
//   });
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include "platform/math/Vector.h"

namespace offroad {

class Script;
class GameObject;

using FieldValue = std::variant<bool, int, float, std::string, Vec3>;
enum class FieldType { Bool, Int, Float, Text, Vec3 };

/// Text form of a value, as scenario scripts and the inspector show it (floats with up to 6 digits).
std::string toText(const FieldValue& v);
/// Parses text into a value of the given type; false when the text does not fit the type.
bool parseFieldValue(FieldType type, const std::string& text, FieldValue& out);

struct FieldInfo {
  std::string name;
  FieldType type;
  /// Class-wide (static) field: `get` and `set` ignore the script argument.
  bool isShared = false;
  std::function<FieldValue(const Script&)> get;
  std::function<void(Script&, const FieldValue&)> set;
};

struct ClassInfo {
  std::string name;
  std::map<std::string, std::function<void(Script&)>> methods;
  std::vector<FieldInfo> fields;
  /// Adds a new script of this class to an object (for data files and the inspector).
  std::function<Script&(GameObject&)> addTo;

  const FieldInfo* field(const std::string& fieldName) const;
  bool hasMethod(const std::string& m) const { return methods.count(m) != 0; }
};

class Registry {
 public:
  static Registry& instance();
  const ClassInfo* find(const std::string& name) const;
  /// The registered class of a script (its most derived registered type), or nullptr.
  const ClassInfo* classOf(const Script& s) const;
  /// Calls a registered method by name; false when the class or the method is unknown.
  bool call(Script& s, const std::string& method) const;
  std::vector<std::string> classNames() const;

  void add(std::type_index type, std::unique_ptr<ClassInfo> info);

 private:
  std::map<std::string, ClassInfo*> byName_;
  std::map<std::type_index, std::unique_ptr<ClassInfo>> byType_;
};

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}

  void method(const std::string& name, void (T::*fn)()) {
    info_.methods[name] = [fn](Script& s) { (static_cast<T&>(s).*fn)(); };
  }
  /// A field of the class or of one of its bases.
  template <class F, class B>
    requires std::is_base_of_v<B, T>
  void field(const std::string& name, F B::*member) {
    info_.fields.push_back({name, typeOf<F>(), false,
                            [member](const Script& s) { return FieldValue(static_cast<const T&>(s).*member); },
                            [member](Script& s, const FieldValue& v) { static_cast<T&>(s).*member = std::get<F>(v); }});
  }
  /// A class-wide field (shared run value).
  template <class F>
  void sharedField(const std::string& name, F* variable) {
    info_.fields.push_back({name, typeOf<F>(), true, [variable](const Script&) { return FieldValue(*variable); },
                            [variable](Script&, const FieldValue& v) { *variable = std::get<F>(v); }});
  }
  /// A field read through a function (for values kept in another form).
  template <class F>
  void readOnly(const std::string& name, std::function<F(const T&)> get) {
    info_.fields.push_back({name, typeOf<F>(), false,
                            [get](const Script& s) { return FieldValue(get(static_cast<const T&>(s))); }, nullptr});
  }

 private:
  template <class F>
  static constexpr FieldType typeOf() {
    if constexpr (std::is_same_v<F, bool>) return FieldType::Bool;
    else if constexpr (std::is_same_v<F, int>) return FieldType::Int;
    else if constexpr (std::is_same_v<F, float>) return FieldType::Float;
    else if constexpr (std::is_same_v<F, std::string>) return FieldType::Text;
    else {
      static_assert(std::is_same_v<F, Vec3>, "inspectable fields are bool, int, float, text or Vec3");
      return FieldType::Vec3;
    }
  }
  ClassInfo& info_;
};

/// Registers a script class at program start; place one at namespace scope in the class's source file.
template <class T>
struct ClassRegistration {
  ClassRegistration(const std::string& name, const std::function<void(ClassBuilder<T>&)>& describe = {});
};

}  // namespace offroad

#include "platform/core/GameObject.h"

namespace offroad {
template <class T>
ClassRegistration<T>::ClassRegistration(const std::string& name, const std::function<void(ClassBuilder<T>&)>& describe) {
  auto info = std::make_unique<ClassInfo>();
  info->name = name;
  if constexpr (std::is_default_constructible_v<T>) {
    info->addTo = [](GameObject& o) -> Script& { return o.addComponent<T>(); };
  }
  ClassBuilder<T> b(*info);
  if (describe) describe(b);
  Registry::instance().add(std::type_index(typeid(T)), std::move(info));
}
}  // namespace offroad
