#pragma once
// Delayed and repeating calls of a script's method by name, on game time. A call belongs to its script:
// once the script is gone (its scene left, its object removed) the call never fires.
#include <string>
#include <vector>

#include "platform/core/Handle.h"

namespace offroad {

class Script;

class Scheduler {
 public:
  /// Calls `method` of `target` at game time now + delay, then every `repeatRate` seconds if it is above 0.
  void add(Script& target, const std::string& method, double now, float delay, float repeatRate = 0);
  /// Cancels the calls of a script (of one method, or all when `method` is empty).
  void cancel(const Script& target, const std::string& method);
  bool has(const Script& target, const std::string& method) const;
  /// Fires every call due by `now`, in due order (requests made in the same moment keep their order).
  void runDue(double now);
  void clear() { calls_.clear(); }
  size_t pendingCount() const { return calls_.size(); }

 private:
  struct Call {
    Handle<Script> target;
    std::string method;
    double due;
    float repeatRate;
    long sequence;
  };
  std::vector<Call> calls_;
  long nextSequence_ = 0;
};

}  // namespace offroad
