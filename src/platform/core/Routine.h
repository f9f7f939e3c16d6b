#pragma once
// Timed routines on C++20 coroutines. A routine is a member function of a script returning Routine; it
// waits with `co_await WaitSeconds{t}` (game time) or `co_await NextFrame{}` and belongs to its script:
// it is destroyed with it, or when stopped by name.
#include <coroutine>
#include <exception>
#include <utility>

namespace offroad {

/// Wait `seconds` of game (scaled) time. While the time scale is 0 the wait does not advance.
struct WaitSeconds {
  float seconds;
};
/// Wait until the next frame's routine phase.
struct NextFrame {};

class Routine {
 public:
  struct promise_type {
    /// Scaled game time at which the routine wants to run again; negative: next routine phase.
    double resumeAt = -1;
    Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
    std::suspend_always await_transform(WaitSeconds w);
    std::suspend_always await_transform(NextFrame) {
      resumeAt = -1;
      return {};
    }
  };

  Routine() = default;
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { destroy(); }

  bool done() const { return !handle_ || handle_.done(); }
  /// Runs the routine up to its next wait. `now` is the current scaled game time.
  void resume() {
    if (!done()) handle_.resume();
  }
  double resumeAt() const { return handle_ ? handle_.promise().resumeAt : 0; }

 private:
  void destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  std::coroutine_handle<promise_type> handle_;
};

}  // namespace offroad
