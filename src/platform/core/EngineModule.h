#pragma once
// Something the frame loop drives beside the scripts: the renderer, the audio device, the debug overlay.
// Modules are called in the order they were added.
namespace offroad {

class Engine;

class EngineModule {
 public:
  virtual ~EngineModule() = default;
  /// After the late frame steps: draw the world.
  virtual void render(Engine& /*engine*/) {}
  /// After the GUI pass: draw the recorded UI and present.
  virtual void present(Engine& /*engine*/) {}
  /// End of frame, after pending removals (audio update).
  virtual void endFrame(Engine& /*engine*/) {}
  /// A new scene has just been built and woken.
  virtual void sceneLoaded(Engine& /*engine*/) {}
};

}  // namespace offroad
