#pragma once
// Weak references between objects. Every reference from one script or object to another is a Handle:
// it reads as empty once its target is destroyed, so a step that needs a missing object does nothing.
#include <memory>

#include "platform/core/Object.h"

namespace offroad {

template <class T>
class Handle {
 public:
  constexpr Handle() = default;
  constexpr Handle(std::nullptr_t) {}
  Handle(T* target) { reset(target); }
  Handle(T& target) { reset(&target); }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Handle(const Handle<U>& other) {
    reset(other.get());
  }

  /// The target, or nullptr when none was set or it has been destroyed. Do not keep the pointer past
  /// the current frame.
  T* get() const { return alive_.expired() ? nullptr : target_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  /// True when a target was set and is still alive.
  bool valid() const { return get() != nullptr; }
  void reset(T* target = nullptr) {
    target_ = target;
    if (target) {
      alive_ = static_cast<const Object*>(target)->lifetimeToken();
    } else {
      alive_.reset();
    }
  }
  template <class U>
  bool operator==(const Handle<U>& o) const {
    return static_cast<const void*>(get()) == static_cast<const void*>(o.get());
  }
  bool operator==(const T* p) const { return get() == p; }

 private:
  T* target_ = nullptr;
  std::weak_ptr<const void> alive_;
};

}  // namespace offroad
