#pragma once
// Our small Dear ImGui renderer on OpenGL 3.3: owns the ImGui context, loads the UI font into ImGui's atlas
// and uploads it, and draws a frame's draw lists with scissoring. Only ImGui's draw lists are used, not its
// widgets: the game's UI is painted by UiPainter into the background list.
#include <string>
#include <vector>

#include "platform/render/GlProgram.h"

struct ImDrawList;
struct ImFont;
struct ImGuiContext;

namespace offroad {

class Log;

class UiGlBackend {
 public:
  /// Font used for every text: DejaVu Sans from the system's font package.
  static constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  explicit UiGlBackend(Log& log) : log_(log) {}
  ~UiGlBackend();
  UiGlBackend(const UiGlBackend&) = delete;
  UiGlBackend& operator=(const UiGlBackend&) = delete;

  /// Builds the context, the fonts and the shader. A missing font file falls back to ImGui's built-in one
  /// with a warning; a shader the driver refuses is an error.
  bool init(std::string& error);
  /// The fonts are rasterized at their sizes times this at most (a 4K screen's UI draws at 3).
  static constexpr float kLargestFontScale = 4;

  /// Starts a UI frame of w x h pixels; returns the list to paint into. `textScale` is how much larger than
  /// its reference size text is drawn (the UI's scale); the fonts are rasterized again when it changes by a
  /// half step, so text stays sharp on a large or dense screen. fonts() may change with it.
  ImDrawList& beginFrame(int width, int height, float seconds, float textScale = 1);
  /// Draws what was painted into the bound framebuffer of w x h pixels.
  void endFrame(int width, int height);

  /// The font faces from small to large.
  const std::vector<ImFont*>& fonts() const { return fonts_; }
  /// The scale the fonts are rasterized at now.
  float fontScale() const { return fontScale_; }
  /// The scale fonts are rasterized at for text drawn `textScale` times its size: half steps, 1 to
  /// kLargestFontScale.
  static float fontScaleFor(float textScale);

 private:
  void buildFonts(float scale);

  Log& log_;
  ImGuiContext* context_ = nullptr;
  bool hasFontFile_ = false;
  float fontScale_ = 0;
  std::vector<ImFont*> fonts_;
  GlProgram program_;
  unsigned fontTexture_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
};

}  // namespace offroad
