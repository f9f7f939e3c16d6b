/*
 * Paints two kinds of UI into an ImGui draw list: paintToolkit() walks the scene's UI objects in
 * drawing order, and paintGui() replays a recorded list of immediate commands. Both go through the
 * same helpers for colours, pictures and text, and since lists are painted in order, what is added
 * later covers what came before. Rotation is applied afterwards, by moving the vertices a picture
 * or command has just appended. The fonts and the texture callback are set by the caller: without
 * fonts no text is drawn, and without the callback no pictures are.
 */
#include "platform/render/UiPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>

#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/math/MathUtil.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Gui.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiEventSystem.h"

namespace offroad {
namespace {

ImU32 toU32(const Color& c) {
  // Clamping comes first because a channel outside 0..1 would spill into its neighbours when
  // packed; 0.5 becomes 128.
  auto b = [](float v) { return static_cast<ImU32>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
  return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a));
}

Color times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// u and v are fractions of the rectangle: (0, 0) is its top left, (1, 1) its bottom right.
ImVec2 corner(const Rect& r, float u, float v) { return {r.x + r.width * u, r.y + r.height * v}; }

// Outlines are whole pixels wide: ImGui draws those from the font atlas's baked lines, crisper and with a third
// of the triangles of a fractional width (which a software renderer pays for each).
float wholePixels(float width) { return std::max(1.f, std::round(width)); }

// Turns the vertices written since `from` by `degrees` clockwise on screen about `pivot`.
void turnVertices(ImDrawList& list, int from, float degrees, Vec2 pivot) {
  if (degrees == 0) return;
  // With y growing downwards this formula turns clockwise: at 90 degrees a point 10 to the right
  // of the pivot lands 10 below it.
  const float a = degrees * kDegToRad, c = std::cos(a), s = std::sin(a);
  for (int i = from; i < list.VtxBuffer.Size; ++i) {
    ImVec2& p = list.VtxBuffer[i].pos;
    const float dx = p.x - pivot.x, dy = p.y - pivot.y;
    p = {pivot.x + dx * c - dy * s, pivot.y + dx * s + dy * c};
  }
}

void picture(ImDrawList& list, const UiTexture& t, const Rect& r, const Color& tint) {
  // A flipped texture has its bottom row first, so the quad's top corners take v = 1.
  const float v0 = t.flipped ? 1.f : 0.f, v1 = t.flipped ? 0.f : 1.f;
  list.AddImageQuad(t.id, corner(r, 0, 0), corner(r, 1, 0), corner(r, 1, 1), corner(r, 0, 1), {0, v0}, {1, v0},
                    {1, v1}, {0, v1}, toU32(tint));
}

// Splits text into lines at newlines and, when wrapping, at spaces so no line is wider than `width`.
std::vector<std::string> lines(const ImFont& font, float size, const std::string& text, float width, bool wrap) {
  std::vector<std::string> out;
  size_t start = 0;
  // The <= keeps the empty line after a final newline: "a\n" gives "a" and "".
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    if (nl == std::string::npos) nl = text.size();
    const std::string para = text.substr(start, nl - start);
    if (!wrap || width <= 0) {
      out.push_back(para);
    } else {
      std::string line;
      size_t i = 0;
      while (i <= para.size()) {
        size_t sp = para.find(' ', i);
        if (sp == std::string::npos) sp = para.size();
        const std::string word = para.substr(i, sp - i);
        const std::string tryLine = line.empty() ? word : line + " " + word;
        const float w = font.CalcTextSizeA(size, FLT_MAX, 0, tryLine.c_str()).x;
        // For a width of 50, words 20 wide and spaces 5 wide, two words take 45 and fit, while a
        // third would make 70 and starts a new line. A single word wider than the limit is kept
        // whole on its own line, as the empty-line test prevents a break before it.
        if (w > width && !line.empty()) {
          out.push_back(line);
          line = word;
        } else {
          line = tryLine;
        }
        i = sp + 1;
      }
      out.push_back(line);
    }
    start = nl + 1;
  }
  return out;
}

}  // namespace

// Takes the first face of at least 95 % of the wanted size, so slight enlargement is accepted:
// among 13, 18 and 26, a size of 18.5 uses 18, but 20 uses 26. Beyond the largest face the largest
// is used; with no fonts the result is null.
ImFont* UiPainter::fontFor(float size) const {
  ImFont* best = nullptr;
  for (ImFont* f : fonts) {
    best = f;
    if (f->FontSize >= size * 0.95f) break;  // fonts are in increasing size
  }
  return best;
}

void UiPainter::text(ImDrawList& list, const Rect& rect, const std::string& s, float size, const Color& color,
                     Align align, bool middle, bool wrap) const {
  ImFont* font = fontFor(size);
  if (!font || s.empty() || size <= 0 || color.a <= 0) return;
  const std::vector<std::string> rows = lines(*font, size, s, rect.width, wrap);
  const float lineHeight = size;
  const float total = lineHeight * static_cast<float>(rows.size());
  // Three rows of size 20 in a rectangle 100 high start 20 below its top. Rows taller than the
  // rectangle overflow it equally above and below, as nothing here clips them.
  float y = middle ? rect.y + (rect.height - total) * 0.5f : rect.y;
  const ImU32 col = toU32(color);
  for (const std::string& row : rows) {
    const float w = font->CalcTextSizeA(size, FLT_MAX, 0, row.c_str()).x;
    float x = rect.x;
    if (align == Align::Center) x = rect.x + (rect.width - w) * 0.5f;
    else if (align == Align::Right) x = rect.x + rect.width - w;
    // Whole-pixel starts keep glyph edges from blurring across two pixels.
    list.AddText(font, size, {std::floor(x), std::floor(y)}, col, row.c_str());
    y += lineHeight;
  }
}

void UiPainter::paintToolkit(ImDrawList& list, const Scene& scene, const Screen& screen) const {
  const float scale = UiElement::uiScale(screen);
  const float ringScale = Gui::overlayScale(screen);
  for (GameObject* o : UiEventSystem::drawOrder(scene)) {
    const UiElement* element = o->getComponent<UiElement>();
    // The element is used without a null test, so drawOrder() must return only objects that have a
    // UiElement.
    const Rect r = element->screenRect(screen);
    const float alpha = effectiveAlpha(*o);
    if (alpha <= 0) continue;
    const Image* image = o->getComponent<Image>();
    const Button* button = o->getComponent<Button>();
    // A button shows its state by darkening its face while pressed and fading while it cannot be used.
    Color state = Color::white();
    if (button && button->enabled()) {
      if (!button->interactable) state = {0.78f, 0.78f, 0.78f, 0.5f};
      else if (button->isPressed()) state = {0.7f, 0.7f, 0.7f, 1};
    }
    // The button's fade and the group's multiply: a button that cannot be used, in a group at 0.5,
    // is drawn at 0.25.
    state.a *= alpha;
    if (image && image->enabled()) {
      const Color tint = times(image->color, state);
      // An image with no picture name, no callback or a texture id of 0 falls through to the plain
      // filled rectangle below.
      const UiTexture t = image->picture.empty() || !texture ? UiTexture{} : texture(image->picture);
      if (t.id) {
        // Remembers where this picture's vertices begin, so that the turn leaves earlier ones
        // alone.
        const int first = list.VtxBuffer.Size;
        picture(list, t, r, tint);
        turnVertices(list, first, image->rotation,
                     {r.x + r.width * element->pivot.x, r.y + r.height * element->pivot.y});
      } else {
        // The radius stops at half the shorter side: a 100 x 40 panel with radius 30 gets 20,
        // which makes its ends round.
        const float rounding = std::min(image->cornerRadius * scale, std::min(r.width, r.height) * 0.5f);
        list.AddRectFilled(corner(r, 0, 0), corner(r, 1, 1), toU32(tint), rounding);
        if (image->outlineWidth > 0) {
          const float w = wholePixels(image->outlineWidth * scale);
          // A stroke is centred on its path, so moving the path in by half the width keeps the
          // outline within the panel. The corner radius shrinks by the same amount to follow the
          // fill.
          const ImVec2 inset{w * 0.5f, w * 0.5f};
          const ImVec2 a = corner(r, 0, 0), b = corner(r, 1, 1);
          list.AddRect({a.x + inset.x, a.y + inset.y}, {b.x - inset.x, b.y - inset.y},
                       toU32(times(image->outlineColor, state)), std::max(0.f, rounding - w * 0.5f), 0, w);
        }
      }
    } else if (button && button->enabled()) {
      const Color face = times({0.88f, 0.88f, 0.88f, 1}, state);
      list.AddRectFilled(corner(r, 0, 0), corner(r, 1, 1), toU32(face), 6 * scale);
    }
    // The keyboard and gamepad focus: a bright ring just outside the button.
    // Drawn at the overlays' scale, so it stays plain to see in a small window on a dense display.
    if (button && button->isFocused() && button->enabled()) {
      // The ring's path runs 4 units out and its stroke is about 4 wide, which leaves a gap of
      // roughly 2 around the button. It takes the group's alpha but not the button's state.
      const float grow = 4 * ringScale;
      const Rect ring{r.x - grow, r.y - grow, r.width + 2 * grow, r.height + 2 * grow};
      list.AddRect(corner(ring, 0, 0), corner(ring, 1, 1), toU32({1, 1, 1, alpha}), 8 * ringScale, 0,
                   wholePixels(4 * ringScale));
    }
    if (const Text* t = o->getComponent<Text>(); t && t->enabled()) {
      const Align a = t->align == TextAlign::Left ? Align::Left : t->align == TextAlign::Right ? Align::Right : Align::Center;
      Color c = t->color;
      // Text follows the group's fade only; a pressed or unusable button does not dim its caption.
      c.a *= alpha;
      text(list, r, t->text, t->fontSize * scale, c, a, true, true);
    }
  }
}

void UiPainter::paintGui(ImDrawList& list, const std::vector<GuiCommand>& commands) const {
  // Filled as window commands are met, so a window must be recorded before its contents; a command
  // whose window is not yet known is drawn unclipped.
  std::map<int, Rect> windows;
  for (const GuiCommand& c : commands) {
    const int from = list.VtxBuffer.Size;
    const bool inWindow = c.kind != GuiCommand::Kind::Window && c.windowId >= 0 && windows.count(c.windowId);
    if (inWindow) {
      const Rect& w = windows[c.windowId];
      // The true intersects this clip with the one already in force.
      list.PushClipRect(corner(w, 0, 0), corner(w, 1, 1), true);
    }
    switch (c.kind) {
      case GuiCommand::Kind::Window: {
        windows[c.windowId] = c.rect;
        const float k = c.scale;
        list.AddRectFilled(corner(c.rect, 0, 0), corner(c.rect, 1, 1), toU32(times({0.22f, 0.22f, 0.22f, 0.85f}, c.color)),
                           4 * k);
        list.AddRect(corner(c.rect, 0, 0), corner(c.rect, 1, 1), toU32(times({0.6f, 0.6f, 0.6f, 0.9f}, c.color)), 4 * k,
                     0, wholePixels(k));
        if (!c.text.empty())
          text(list, {c.rect.x, c.rect.y + 2 * k, c.rect.width, 16 * k}, c.text, 13 * k, c.color, Align::Center, false,
               false);
        break;
      }
      case GuiCommand::Kind::Label: {
        const Color col = times(c.style.textColor, c.color);
        text(list, c.rect, c.text, c.style.fontSize, col, c.style.centered ? Align::Center : Align::Left,
             c.style.centered, true);
        break;
      }
      case GuiCommand::Kind::Button: {
        list.AddRectFilled(corner(c.rect, 0, 0), corner(c.rect, 1, 1), toU32(times({0.35f, 0.35f, 0.35f, 0.9f}, c.color)),
                           3);
        list.AddRect(corner(c.rect, 0, 0), corner(c.rect, 1, 1), toU32(times({0.7f, 0.7f, 0.7f, 1}, c.color)), 3);
        text(list, c.rect, c.text, c.style.fontSize, c.color, Align::Center, true, false);
        break;
      }
      case GuiCommand::Kind::Texture: {
        // For this kind the command's text holds the picture's name.
        const UiTexture t = texture ? texture(c.text) : UiTexture{};
        if (t.id) picture(list, t, c.rect, c.color);
        break;
      }
    }
    // Runs once the command's vertices all exist, so box, outline and glyphs turn together; the
    // clip rectangle does not turn.
    turnVertices(list, from, c.rotation, c.pivot);
    if (inWindow) list.PopClipRect();
  }
}

}  // namespace offroad
