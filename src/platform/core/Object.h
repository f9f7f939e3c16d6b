#pragma once
// Base of everything a handle can point at: scene objects, components and scripts.
#include <memory>

namespace offroad {

/// An engine object with a lifetime that weak handles can observe. Not copyable: identity matters.
class Object {
 public:
  Object() : alive_(std::make_shared<char>(0)) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  /// Token that expires when this object is destroyed (or marked destroyed by the scene).
  std::weak_ptr<const void> lifetimeToken() const { return alive_; }
  /// False once the object has been destroyed; handles read as empty from then on.
  bool isAlive() const { return alive_ != nullptr; }

 protected:
  /// Ends the lifetime early: every handle to this object reads as empty from now on.
  void expire() { alive_.reset(); }

 private:
  std::shared_ptr<char> alive_;
};

}  // namespace offroad
