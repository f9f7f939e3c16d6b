#pragma once
// A UI event with listeners: script methods bound by name through the class registry (as a scene binds its
// buttons), or functions owned by an object. Listeners whose owner is gone are skipped.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Handle.h"

namespace offroad {

class Script;

class UiEvent {
 public:
  /// Binds a registered method of a script, by name.
  void bind(Script& target, const std::string& method);
  /// Adds a function that is called while `owner` lives.
  void add(const class Object& owner, std::function<void()> fn);
  void invoke() const;
  void clear() { listeners_.clear(); }
  bool empty() const { return listeners_.empty(); }
  /// "Class.method" of each bound method, for the inspector.
  std::vector<std::string> describe() const;

 private:
  struct Listener {
    Handle<Script> script;
    std::string method;
    std::weak_ptr<const void> owner;
    std::function<void()> fn;
  };
  std::vector<Listener> listeners_;
};

}  // namespace offroad
