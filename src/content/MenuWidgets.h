#pragma once
// The front end's look, shared by the menus, level selection and the store: a palette, cards, dimming
// overlays, icons and buttons with an icon and a caption. Sizes and offsets are reference pixels (1280 x
// 720), placed as ui::panel places them (anchor and pivot at the same point). Every helper names its object
// as given, so scripts and scenario scripts find it.
#include <string>

#include "platform/math/Vector.h"
#include "platform/ui/Text.h"

namespace offroad {

class GameObject;
class Image;
class Scene;
class Script;

namespace menu_ui {

namespace palette {
inline constexpr Color kText{1, 1, 1, 1};
inline constexpr Color kMutedText{0.72f, 0.76f, 0.84f, 1};
inline constexpr Color kAccent{0.98f, 0.58f, 0.12f, 1};
inline constexpr Color kGold{1, 0.8f, 0.25f, 1};
inline constexpr Color kCard{0.09f, 0.11f, 0.15f, 0.94f};
inline constexpr Color kCardInset{0.14f, 0.17f, 0.22f, 1};
inline constexpr Color kOutline{1, 1, 1, 0.12f};
inline constexpr Color kDim{0.02f, 0.03f, 0.05f, 0.72f};
inline constexpr Color kGood{0.3f, 0.78f, 0.4f, 1};
inline constexpr Color kBad{0.88f, 0.28f, 0.22f, 1};
}  // namespace palette

enum class ButtonStyle {
  Primary,    // the screen's main action: orange, and the first menu key goes to it
  Secondary,  // slate
  Good,       // green: buy, yes
  Danger,     // red: quit
  Quiet,      // dark, for icon buttons on cards
};

/// A rounded card with a faint outline.
GameObject& card(Scene& scene, GameObject* parent, const std::string& name, Vec2 anchor, Vec2 offset,
                 Vec2 size, Color color = palette::kCard);
/// A full-screen dimming layer that takes the touches meant for what lies under it.
GameObject& overlay(Scene& scene, GameObject* parent, const std::string& name);
/// A picture that lets touches through (to the button under it, if any).
GameObject& icon(Scene& scene, GameObject* parent, const std::string& name, const std::string& picture,
                 Vec2 anchor, Vec2 offset, Vec2 size, Color tint = palette::kText);
/// A caption, aligned in its rectangle.
GameObject& text(Scene& scene, GameObject* parent, const std::string& name, const std::string& caption,
                 Vec2 anchor, Vec2 offset, Vec2 size, float fontSize, Color color = palette::kText,
                 TextAlign align = TextAlign::Center);
/// A button whose click calls `method` of `target`: a rounded face with an icon (may be empty) left of the
/// caption (may be empty: the icon is centred).
GameObject& button(Scene& scene, GameObject* parent, const std::string& name, const std::string& caption,
                   const std::string& iconPicture, Vec2 anchor, Vec2 offset, Vec2 size, Script& target,
                   const std::string& method, ButtonStyle style = ButtonStyle::Primary);
/// The same button face without a bound method (the builder adds its listeners).
GameObject& plainButton(Scene& scene, GameObject* parent, const std::string& name, const std::string& caption,
                        const std::string& iconPicture, Vec2 anchor, Vec2 offset, Vec2 size,
                        ButtonStyle style = ButtonStyle::Primary);
/// Gives a button made elsewhere (ui::button) the front end's face for `style`: colour, rounding, outline and a
/// caption no taller than the face allows.
void styleButton(GameObject& button, ButtonStyle style);
/// A screen title with a thin accent bar under it.
GameObject& heading(Scene& scene, GameObject* parent, const std::string& name, const std::string& title,
                    Vec2 anchor, Vec2 offset, float width, float fontSize = 44);

struct Dialog {
  GameObject& overlay;
  GameObject& card;
};
/// A dialog over the screen: the overlay `name`, on it a card `<part>Card` of `size` in the middle and on the
/// card the heading `<part>Title` reading `title`, `titleTop` below the card's top edge and `titleWidth`
/// wide. The overlay stays switched on: the builder fills the card, then hides it.
Dialog dialog(Scene& scene, GameObject& parent, const std::string& name, const std::string& part, Vec2 size,
              const std::string& title, float titleTop = 60, float titleWidth = 400);
/// A round badge of `color` (76 reference pixels) at the top middle of a card, with an icon showing `picture`
/// named `iconName` (`<name>Icon` when empty); returns the icon.
Image& badge(Scene& scene, GameObject& card, const std::string& name, const std::string& picture, Color color,
             const std::string& iconName = "");
/// The round close control at a card's top right corner; named after the handler of `target` it calls.
GameObject& closeButton(Scene& scene, GameObject& card, Script& target, const std::string& handler);
/// The coin picture and an amount label named `labelName` (right of the coin).
GameObject& cashBadge(Scene& scene, GameObject* parent, const std::string& name, const std::string& labelName,
                      const std::string& amount, Vec2 anchor, Vec2 offset, Vec2 size);

}  // namespace menu_ui
}  // namespace offroad
