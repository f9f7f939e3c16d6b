/*
 * Keeps listeners in the order added and calls them in that order. A bound method name is looked
 * up only on invoke(), so an unknown one is logged when the event fires, not when it is bound.
 */
#include "platform/ui/UiEvent.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Script.h"

namespace offroad {

void UiEvent::bind(Script& target, const std::string& method) { listeners_.push_back({Handle<Script>(target), method, {}, {}}); }

void UiEvent::add(const Object& owner, std::function<void()> fn) {
  // The token is held weakly: it does not keep the owner alive, and once it expires fn is skipped.
  listeners_.push_back({{}, {}, owner.lifetimeToken(), std::move(fn)});
}

void UiEvent::invoke() const {
  // Listeners added or cleared by a handler therefore take effect from the next invoke().
  const auto listeners = listeners_;  // a handler may rebind the event
  for (const Listener& l : listeners) {
    if (l.fn) {
      if (!l.owner.expired()) l.fn();
    } else if (Script* s = l.script.get()) {
      if (!Registry::instance().call(*s, l.method))
        s->engine().log().error("ui: button bound to unknown method '" + l.method + "'");
    }
  }
}

std::vector<std::string> UiEvent::describe() const {
  std::vector<std::string> out;
  for (const Listener& l : listeners_) {
    if (Script* s = l.script.get()) {
      const ClassInfo* info = Registry::instance().classOf(*s);
      out.push_back((info ? info->name : std::string("?")) + "." + l.method);
    } else if (l.fn) {
      out.push_back("(function)");
    }
  }
  return out;
}

}  // namespace offroad
