/*
 * Records draw commands in screen pixels and answers clicks and window drags from finger 0.
 * beginFrame() must run first: it empties the record, resets tint, scale, origin and rotation, and
 * reads the pointer. Calls made inside window() content are offset by that window's corner through
 * origin_. A drag spans frames, so draggingWindow_ and pointerHeld_ outlive the reset.
 */
#include "platform/ui/Gui.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/UiElement.h"

namespace offroad {

void Gui::beginFrame(const Input& input, const Screen& screen) {
  commands_.clear();
  color = Color::white();
  rotation_ = 0;
  scale_ = 1;
  origin_ = {};
  pointerDown_ = pointerUp_ = false;
  pointerDelta_ = {};
  const float h = static_cast<float>(screen.height());
  for (const Touch& t : input.touches()) {
    if (t.fingerId != 0) continue;
    // Touches have y up and the GUI has y down, so on a screen 720 high a touch at y 700 becomes
    // 20, and the movement's sign flips too.
    pointer_ = {t.position.x, h - t.position.y};
    pointerDelta_ = {t.deltaPosition.x, -t.deltaPosition.y};
    if (t.phase == TouchPhase::Began) {
      pointerDown_ = pointerHeld_ = true;
      pressPoint_ = pointer_;
    } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      pointerUp_ = true;
      pointerHeld_ = false;
    }
  }
  // Ends a drag whose window was not drawn in the frame of the release, where window() would have
  // cleared it.
  if (!pointerHeld_ && !pointerUp_) draggingWindow_ = -1;
}

void Gui::setScale(float pixelsPerUnit) {
  // The lower bound keeps the scale above zero, because window() divides by it.
  scale_ = std::isfinite(pixelsPerUnit) ? std::clamp(pixelsPerUnit, 0.01f, 16.f) : 1.f;
}

float Gui::overlayScale(const Screen& screen) { return std::max(screen.dpiScale(), UiElement::uiScale(screen)); }

Rect Gui::window(int id, const Rect& rect, const std::function<void(int)>& content, const std::string& title) {
  // A window's rectangle is its own (not inside another window's): units from the screen's corner.
  Rect r{rect.x * scale_, rect.y * scale_, rect.width * scale_, rect.height * scale_};
  // The move shows only in the returned rectangle, so the caller must pass that back next frame.
  // At scale 2, a 10 pixel drag returns a rectangle shifted by 5 units.
  if (draggingWindow_ == id && pointerHeld_) {
    r.x += pointerDelta_.x;
    r.y += pointerDelta_.y;
  }
  GuiCommand frame{GuiCommand::Kind::Window, r, title, color, {}, rotation_, pivot_, id};
  frame.scale = scale_;
  commands_.push_back(frame);
  // Saved and restored so that nested windows work and currentWindowRect_ never outlasts the local
  // r it points to.
  const Vec2 savedOrigin = origin_;
  const int savedWindow = currentWindow_;
  Rect* savedRect = currentWindowRect_;
  origin_ = {r.x, r.y};
  currentWindow_ = id;
  currentWindowRect_ = &r;
  if (content) content(id);
  origin_ = savedOrigin;
  currentWindow_ = savedWindow;
  currentWindowRect_ = savedRect;
  if (pointerUp_ && draggingWindow_ == id) draggingWindow_ = -1;
  return {r.x / scale_, r.y / scale_, r.width / scale_, r.height / scale_};
}

void Gui::dragWindow(const Rect& area) {
  if (currentWindow_ < 0 || !currentWindowRect_) return;
  // The drag area is clipped to the window itself.
  const Rect& w = *currentWindowRect_;
  Rect a = toScreen(area);
  const float x0 = std::max(a.x, w.x), y0 = std::max(a.y, w.y);
  const float x1 = std::min(a.x + a.width, w.x + w.width), y1 = std::min(a.y + a.height, w.y + w.height);
  const Rect clipped{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
  // Takes effect from the next frame, as this window's rectangle was already fixed before its
  // content ran.
  if (pointerDown_ && clipped.contains(pointer_)) draggingWindow_ = currentWindow_;
}

void Gui::label(const Rect& rect, const std::string& text, const GuiStyle& style) {
  commands_.push_back({GuiCommand::Kind::Label, toScreen(rect), text, color, scaled(style), rotation_, pivot_,
                       currentWindow_, scale_});
}

bool Gui::button(const Rect& rect, const std::string& text) {
  const Rect r = toScreen(rect);
  commands_.push_back({GuiCommand::Kind::Button, r, text, color, scaled({}), rotation_, pivot_, currentWindow_, scale_});
  // Both the press and the release must fall inside, so sliding onto a button from elsewhere does
  // not click it.
  return pointerUp_ && r.contains(pointer_) && r.contains(pressPoint_);
}

void Gui::drawTexture(const Rect& rect, const std::string& picture) {
  commands_.push_back(
      {GuiCommand::Kind::Texture, toScreen(rect), picture, color, {}, rotation_, pivot_, currentWindow_, scale_});
}

// Angles add up over calls, but the latest pivot replaces the earlier one. The pivot is scaled yet
// not offset by the window's origin.
void Gui::rotateAroundPivot(float degrees, Vec2 pivot) {
  rotation_ += degrees;
  pivot_ = {pivot.x * scale_, pivot.y * scale_};
}

}  // namespace offroad
