#pragma once
// The immediate-mode GUI: scripts call it in their GUI pass; it records what to draw this frame (the window
// draws the record; headless it is only kept for tests). Rectangles are GUI rectangles in screen pixels:
// origin top left, y down. Inside a window's content, rectangles are relative to the window.
//
// Overlays (the frame-rate window, the debug overlay, notices) draw at overlayScale(): they call
// setScale(overlayScale(screen)) first and then lay out in points, so they grow with the window as the UI
// does and never shrink below their size in points on a dense display. The record holds screen pixels.
#include <functional>
#include <string>
#include <vector>

#include "platform/math/Vector.h"

namespace offroad {

class Input;
class Screen;

struct GuiStyle {
  Color textColor = Color::white();
  /// Line height, pixels.
  float fontSize = 14;
  bool centered = false;
};

struct GuiCommand {
  enum class Kind { Window, Label, Button, Texture };
  Kind kind;
  /// Absolute rectangle on the screen.
  Rect rect;
  std::string text;
  /// Tint in force when recorded (GUI colour).
  Color color;
  GuiStyle style;
  /// Turn about `pivot` (screen pixels), degrees clockwise on screen.
  float rotation = 0;
  Vec2 pivot;
  int windowId = -1;
  /// Pixels per unit it was recorded at (a window draws its frame and title that much larger).
  float scale = 1;
};

class Gui {
 public:
  /// Tint of everything drawn after it is set.
  Color color = Color::white();

  /// A window with `content` drawn inside; returns its rectangle, moved if the player dragged it.
  Rect window(int id, const Rect& rect, const std::function<void(int)>& content, const std::string& title);
  /// Inside a window's content: the part of the window (window coordinates) that drags it.
  void dragWindow(const Rect& area);
  void label(const Rect& rect, const std::string& text, const GuiStyle& style = {});
  /// True in the frame the button is clicked (finger 0 lifted over it after going down on it).
  bool button(const Rect& rect, const std::string& text);
  void drawTexture(const Rect& rect, const std::string& picture);
  /// Turns what is drawn afterwards by `degrees` about a screen point, until resetMatrix().
  void rotateAroundPivot(float degrees, Vec2 pivot);
  void resetMatrix() { rotation_ = 0; }
  /// The skin's label style (what a script copies and adjusts).
  GuiStyle labelStyle() const { return GuiStyle{}; }

  /// Pixels per unit of the rectangles, font sizes and pivots given after it (window() returns rectangles
  /// in those units too), until resetScale() or the next frame. 1 by default; at most 16.
  void setScale(float pixelsPerUnit);
  void resetScale() { scale_ = 1; }
  float scale() const { return scale_; }
  /// Pixels per point for overlays on this screen: the UI's own scale (UiElement::uiScale), never
  /// less than the display's pixels per point (Screen::dpiScale), so text stays readable in a small window.
  static float overlayScale(const Screen& screen);

  /// Starts a frame's record from this frame's input (finger 0 is the pointer).
  void beginFrame(const Input& input, const Screen& screen);
  const std::vector<GuiCommand>& commands() const { return commands_; }

 private:
  Rect toScreen(const Rect& r) const {
    return {origin_.x + r.x * scale_, origin_.y + r.y * scale_, r.width * scale_, r.height * scale_};
  }
  GuiStyle scaled(GuiStyle style) const {
    style.fontSize *= scale_;
    return style;
  }
  std::vector<GuiCommand> commands_;
  Vec2 origin_;
  float rotation_ = 0;
  Vec2 pivot_;
  float scale_ = 1;
  // Pointer state (finger 0) in GUI coordinates.
  bool pointerDown_ = false, pointerUp_ = false, pointerHeld_ = false;
  Vec2 pointer_, pointerDelta_, pressPoint_;
  int draggingWindow_ = -1;
  int currentWindow_ = -1;
  Rect* currentWindowRect_ = nullptr;
};

}  // namespace offroad
