/*
 * Assembles the front end's widgets from ui::panel and ui::label objects, then adjusts the
 * components those carry. Larger pieces are stacked from smaller ones: button binds a click onto
 * plainButton, closeButton is a preset of button, and dialog puts a card and heading on an
 * overlay. plainButton and cashBadge call ensureMenuArt themselves; icon and badge do not, so code
 * using those directly has to see to it first.
 */
#include "content/MenuWidgets.h"

#include <algorithm>

#include "content/MenuArt.h"
#include "content/UiBuilder.h"
#include "platform/core/Scene.h"
#include "platform/core/Script.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"

namespace offroad::menu_ui {

namespace {
Color faceOf(ButtonStyle style) {
  switch (style) {
    case ButtonStyle::Primary:
      return palette::kAccent;
    case ButtonStyle::Secondary:
      return {0.24f, 0.29f, 0.38f, 1};
    case ButtonStyle::Good:
      return {0.22f, 0.66f, 0.33f, 1};
    case ButtonStyle::Danger:
      return palette::kBad;
    case ButtonStyle::Quiet:
      return {0.16f, 0.19f, 0.25f, 1};
  }
  // Reached only by a value outside the enumerators, which gets the accent colour.
  return palette::kAccent;
}
}  // namespace

GameObject& card(Scene& s, GameObject* parent, const std::string& name, Vec2 anchor, Vec2 offset, Vec2 size,
                 Color color) {
  GameObject& o = ui::panel(s, parent, name, anchor, offset, size, color);
  Image& image = *o.getComponent<Image>();
  image.cornerRadius = 18;
  image.outlineWidth = 1.5f;
  image.outlineColor = palette::kOutline;
  return o;
}

// The zero size stands for the whole parent. Unlike icon, this leaves raycastTarget as the panel
// set it, since the layer is there to stop touches.
GameObject& overlay(Scene& s, GameObject* parent, const std::string& name) {
  return ui::panel(s, parent, name, {0.5f, 0.5f}, {0, 0}, {0, 0}, palette::kDim);
}

GameObject& icon(Scene& s, GameObject* parent, const std::string& name, const std::string& picture,
                 Vec2 anchor, Vec2 offset, Vec2 size, Color tint) {
  GameObject& o = ui::panel(s, parent, name, anchor, offset, size, tint);
  Image& image = *o.getComponent<Image>();
  image.picture = picture;
  image.raycastTarget = false;
  return o;
}

GameObject& text(Scene& s, GameObject* parent, const std::string& name, const std::string& caption,
                 Vec2 anchor, Vec2 offset, Vec2 size, float fontSize, Color color, TextAlign align) {
  GameObject& o = ui::label(s, parent, name, caption, anchor, offset, size, fontSize, color);
  o.getComponent<Text>()->align = align;
  return o;
}

// The object must have a UiElement, while Image and Button are optional. Rounding is half the
// height up to 16: a face 24 high gets 12, one 52 high gets 16.
void styleButton(GameObject& button, ButtonStyle style) {
  const Vec2 size = button.getComponent<UiElement>()->size;
  if (Image* face = button.getComponent<Image>()) {
    face->color = faceOf(style);
    face->cornerRadius = std::min(size.y * 0.5f, 16.f);
    face->outlineWidth = 1.5f;
    face->outlineColor = {1, 1, 1, 0.18f};
  }
  // Captions are only ever made smaller, so restyling a button does not bring back a larger size
  // it had before.
  for (Text* caption : button.getComponentsInChildren<Text>(true))
    caption->fontSize = std::min(caption->fontSize, std::min(size.y * 0.4f, 30.f));
  // The orange face is the screen's main action: the first menu key goes there.
  if (Button* b = button.getComponent<Button>()) b->takesFirstFocus = style == ButtonStyle::Primary;
}

// styleButton runs before the label exists, so its caption loop finds nothing here; the same
// limit, 0.4 of the height and at most 30, is worked out again for the label below.
GameObject& plainButton(Scene& s, GameObject* parent, const std::string& name, const std::string& caption,
                        const std::string& iconPicture, Vec2 anchor, Vec2 offset, Vec2 size,
                        ButtonStyle style) {
  menu_art::ensureMenuArt();
  GameObject& o = ui::panel(s, parent, name, anchor, offset, size, faceOf(style));
  o.addComponent<Button>();
  styleButton(o, style);
  const float iconSize = std::min(size.y * 0.5f, 44.f);
  if (caption.empty()) {
    if (!iconPicture.empty())
      icon(s, &o, name + "Icon", iconPicture, {0.5f, 0.5f}, {0, 0}, {iconSize * 1.1f, iconSize * 1.1f});
    return o;
  }
  const float fontSize = std::min(size.y * 0.4f, 30.f);
  if (iconPicture.empty()) {
    text(s, &o, name + "Label", caption, {0.5f, 0.5f}, {0, 0}, {0, 0}, fontSize);
  } else {
    // Icon and caption centred together as one group.
    const float gap = iconSize * 0.35f;
    // The width is estimated at 0.6 of the font size per char. For "Settings" on a 300 x 80
    // button: icon 40, gap 14, text 8 * 30 * 0.6 = 144, so the group is 198 wide and starts at
    // -99, with the icon centred at -79 and the caption starting at -45.
    const float textWidth = static_cast<float>(caption.size()) * fontSize * 0.6f;
    // A long caption is capped here, so the group starts no nearer than 8 to the button's left
    // edge.
    const float groupWidth = std::min(iconSize + gap + textWidth, size.x - 16);
    const float left = -groupWidth * 0.5f;
    icon(s, &o, name + "Icon", iconPicture, {0.5f, 0.5f}, {left + iconSize * 0.5f, 0}, {iconSize, iconSize});
    // The caption runs from after the icon to the button's edge, so an estimate too short never wraps it.
    const float textLeft = left + iconSize + gap;
    GameObject& label =
        text(s, &o, name + "Label", caption, {0.5f, 0.5f}, {textLeft, 0},
             {size.x * 0.5f - textLeft - 6, size.y}, fontSize, palette::kText, TextAlign::Left);
    // The label was placed by its middle; moving the pivot to its left edge makes the offset
    // textLeft mean where the caption begins.
    label.getComponent<UiElement>()->pivot = {0, 0.5f};
  }
  return o;
}

GameObject& button(Scene& s, GameObject* parent, const std::string& name, const std::string& caption,
                   const std::string& iconPicture, Vec2 anchor, Vec2 offset, Vec2 size, Script& target,
                   const std::string& method, ButtonStyle style) {
  GameObject& o = plainButton(s, parent, name, caption, iconPicture, anchor, offset, size, style);
  // The method is bound by name, so renaming it in the target script means changing the string
  // passed here too.
  o.getComponent<Button>()->onClick.bind(target, method);
  return o;
}

GameObject& heading(Scene& s, GameObject* parent, const std::string& name, const std::string& title,
                    Vec2 anchor, Vec2 offset, float width, float fontSize) {
  GameObject& o = text(s, parent, name, title, anchor, offset, {width, fontSize * 1.3f}, fontSize);
  // The bar is a child of the title, so it moves and hides with it. Its bottom edge lies 6 below
  // the title's rectangle and it is 4 thick, which leaves a gap of 2.
  ui::panel(s, &o, name + "Bar", {0.5f, 1}, {0, 6}, {std::min(width, 90.f), 4}, palette::kAccent)
      .getComponent<Image>()
      ->raycastTarget = false;
  return o;
}

// The card is a child of the overlay, so switching the overlay off hides the whole dialog.
Dialog dialog(Scene& s, GameObject& parent, const std::string& name, const std::string& part, Vec2 size,
              const std::string& title, float titleTop, float titleWidth) {
  GameObject& dim = overlay(s, &parent, name);
  GameObject& box = card(s, &dim, part + "Card", {0.5f, 0.5f}, {0, 0}, size);
  heading(s, &box, part + "Title", title, {0.5f, 0}, {0, titleTop}, titleWidth);
  return {dim, box};
}

Image& badge(Scene& s, GameObject& card, const std::string& name, const std::string& picture, Color color,
             const std::string& iconName) {
  GameObject& disc = ui::panel(s, &card, name, {0.5f, 0}, {0, 26}, {76, 76}, color);
  Image& face = *disc.getComponent<Image>();
  // Half of the 76 side, which turns the square panel into a circle; the two must change together.
  face.cornerRadius = 38;
  face.raycastTarget = false;
  face.outlineWidth = 2;
  face.outlineColor = {1, 1, 1, 0.25f};
  const std::string iconObject = iconName.empty() ? name + "Icon" : iconName;
  // The icon's Image is returned, not the disc's, so a caller can change the picture while the
  // disc keeps its colour.
  return *icon(s, &disc, iconObject, picture, {0.5f, 0.5f}, {0, 0}, {44, 44}).getComponent<Image>();
}

// The handler string serves as both object name and method name. The Quiet style also keeps this
// button from taking the first menu key.
GameObject& closeButton(Scene& s, GameObject& card, Script& target, const std::string& handler) {
  return button(s, &card, handler, "", menu_art::kClose, {1, 0}, {-36, 36}, {52, 52}, target, handler,
                ButtonStyle::Quiet);
}

GameObject& cashBadge(Scene& s, GameObject* parent, const std::string& name, const std::string& labelName,
                      const std::string& amount, Vec2 anchor, Vec2 offset, Vec2 size) {
  menu_art::ensureMenuArt();
  GameObject& o = card(s, parent, name, anchor, offset, size, {0.05f, 0.06f, 0.08f, 0.85f});
  o.getComponent<Image>()->raycastTarget = false;
  // The parts scale with the height. At 160 x 50 the coin is 36 and the margin 8, so the label
  // starts at 52 and is 100 wide, leaving the same margin of 8 on the right.
  const float coin = size.y * 0.72f, margin = size.y * 0.16f;
  // White tint leaves the coin's painted colours as they are.
  icon(s, &o, name + "Coin", menu_art::kCoin, {0, 0.5f}, {margin, 0}, {coin, coin}, Color::white());
  const float labelLeft = margin * 2 + coin;
  text(s, &o, labelName, amount, {0, 0.5f}, {labelLeft, 0}, {size.x - labelLeft - margin, size.y},
       size.y * 0.5f, palette::kGold, TextAlign::Left);
  return o;
}

}  // namespace offroad::menu_ui
