#pragma once
// Where the player's settings take effect in a window: the bindings, vsync, the frame cap, fullscreen and
// the renderer's quality (through GraphicsQuality, the one mapping). Applied before the first frame and again
// whenever the settings' revision moves (the settings screen changed them). The window was opened with the
// settings' vsync and fullscreen, so the first application leaves those alone.
namespace offroad {

class Engine;
class Renderer;
class SdlInput;

class SettingsApplier {
 public:
  SettingsApplier(Engine& engine, Renderer& renderer, SdlInput& input)
      : engine_(engine), renderer_(renderer), input_(input) {}
  /// Call before every frame. `frameCap` (frames per second, 0 for none) is the loop's own cap: it keeps
  /// what the command line gave until the settings change.
  void apply(int& frameCap);

 private:
  Engine& engine_;
  Renderer& renderer_;
  SdlInput& input_;
  bool applied_ = false;
  unsigned revision_ = 0;
  bool vsync_ = true;
  bool fullscreen_ = false;
};

}  // namespace offroad
