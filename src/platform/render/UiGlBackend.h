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
  /// Rasterizes the fonts for `pixelsPerReferencePixel` (the UI's scale on this screen, see UiElement), so
  /// that text stays sharp on large and dense screens. Rebuilds the font atlas only when the scale moves to
  /// another step (quarters, 1..3). Returns true when the fonts changed (take fonts() again). Call between
  /// frames.
  bool setPixelScale(float pixelsPerReferencePixel);
  /// Starts a UI frame of w x h pixels; returns the list to paint into.
  ImDrawList& beginFrame(int width, int height, float seconds);
  /// Draws what was painted into the bound framebuffer of w x h pixels.
  void endFrame(int width, int height);

  /// The font faces from small to large.
  const std::vector<ImFont*>& fonts() const { return fonts_; }

 private:
  Log& log_;
  ImGuiContext* context_ = nullptr;
  std::vector<ImFont*> fonts_;
  void buildFonts(float scale);
  GlProgram program_;
  unsigned fontTexture_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
  float fontScale_ = 0;
};

}  // namespace offroad
