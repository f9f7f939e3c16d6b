/*
 * Holds the delayed and repeating calls of scripts and fires the due ones by method name through
 * the registry. The sequence number given by add() settles ties between equal due times and also
 * keeps calls added during runDue() out of that run.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Script.h"

namespace offroad {

void Scheduler::add(Script& target, const std::string& method, double now, float delay, float repeatRate) {
  calls_.push_back({Handle<Script>(target), method, now + std::max(0.f, delay), repeatRate, nextSequence_++});
}

void Scheduler::cancel(const Script& target, const std::string& method) {
  std::erase_if(calls_, [&](const Call& c) {
    return c.target.get() == &target && (method.empty() || c.method == method);
  });
}

bool Scheduler::has(const Script& target, const std::string& method) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    return c.target.get() == &target && (method.empty() || c.method == method);
  });
}

void Scheduler::runDue(double now) {
  std::erase_if(calls_, [](const Call& c) { return !c.target; });
  // Calls asked for while this phase runs wait for the next frame's phase.
  const long lastSequence = nextSequence_;
  for (;;) {
    // Searched afresh after each call, because the called method may add or cancel entries and so
    // invalidate iterators.
    auto due = calls_.end();
    for (auto it = calls_.begin(); it != calls_.end(); ++it) {
      if (it->sequence >= lastSequence || it->due > now + 1e-6 || !it->target) continue;
      if (due == calls_.end() || it->due < due->due || (it->due == due->due && it->sequence < due->sequence)) due = it;
    }
    if (due == calls_.end()) break;
    // Copied, since the entry may be erased or moved before its method has returned.
    Call call = *due;
    if (call.repeatRate > 0) {
      // Counts from the old due time, not from now, so the rhythm doesn't drift: due at 1.0 with
      // rate 0.5 and run at 1.2, it is next due at 1.5.
      due->due += call.repeatRate;
      due->sequence = nextSequence_++;
      // A repeating call that is still due again fires again in a later frame, not in a loop now.
    } else {
      calls_.erase(due);
    }
    Script* s = call.target.get();
    if (!s) continue;
    if (!Registry::instance().call(*s, call.method)) {
      const ClassInfo* info = Registry::instance().classOf(*s);
      s->engine().log().error("scene: no method '" + call.method + "' on " + (info ? info->name : "an unregistered script") +
                              " for a delayed call");
    }
  }
}

}  // namespace offroad
