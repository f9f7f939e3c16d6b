#pragma once
// Game time. The time scale stops (0) or runs (1) physics steps, delayed calls, routines and the scaled
// frame time; unscaled time always runs.
namespace offroad {

class Time {
 public:
  /// Longest frame time the game sees, seconds; slower frames run in slow motion.
  static constexpr float kMaximumDeltaTime = 1.f / 3.f;

  float timeScale = 1;
  /// Physics step length, seconds (0.02 by default).
  float fixedDeltaTime = 0.02f;

  /// Scaled frame time, seconds. Inside a physics step it is the physics step length.
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  /// Scaled seconds since the game started.
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  long frameCount() const { return frameCount_; }
  bool inFixedStep() const { return inFixedStep_; }

  /// Advances one frame of `realSeconds` wall time; returns the number of physics steps due in it.
  int beginFrame(float realSeconds);
  void setInFixedStep(bool on) { inFixedStep_ = on; }

 private:
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  double time_ = 0;
  double unscaledTime_ = 0;
  double fixedTime_ = 0;
  long frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace offroad
