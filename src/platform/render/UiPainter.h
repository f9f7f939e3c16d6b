#pragma once
// Turns the scene's UI into Dear ImGui draw-list calls: first the retained toolkit (panels, pictures,
// buttons with their pressed look, labels, faded by canvas groups) in drawing order, then the immediate GUI's
// record of this frame (windows, labels, buttons, textures, each turned about its pivot). Knows nothing of
// OpenGL: pictures are handed over as texture ids by the caller.
#include <functional>
#include <string>
#include <vector>

#include "platform/math/Vector.h"

struct ImDrawList;
struct ImFont;

namespace offroad {

class Scene;
class Screen;
struct GuiCommand;

/// A picture's texture as the UI draws it: 0 for none; flipped for pictures stored bottom row first (render
/// textures).
struct UiTexture {
  void* id = nullptr;
  bool flipped = false;
};

class UiPainter {
 public:
  /// Fonts of one face rasterized at increasing pixel sizes; text picks the closest size and scales it.
  std::vector<ImFont*> fonts;
  std::function<UiTexture(const std::string& picture)> texture;

  /// Paints the retained UI of the scene.
  void paintToolkit(ImDrawList& list, const Scene& scene, const Screen& screen) const;
  /// Paints the immediate GUI's commands, in the order recorded.
  void paintGui(ImDrawList& list, const std::vector<GuiCommand>& commands) const;

  enum class Align { Left, Center, Right };
  /// Draws `text` in `rect` (GUI pixels), `size` pixels high, wrapped at the rectangle's width when `wrap`,
  /// centred vertically when `middle` (otherwise from the top).
  void text(ImDrawList& list, const Rect& rect, const std::string& text, float size, const Color& color, Align align,
            bool middle, bool wrap) const;

 private:
  ImFont* fontFor(float size) const;
};

}  // namespace offroad
