#pragma once
// Small helpers that scene builders use to lay out UI: panels, labels and buttons placed in the 1280 x 720
// reference resolution and named after the script field or handler they stand for.
#include <string>

#include "platform/math/Vector.h"

namespace offroad {

class GameObject;
class Scene;
class Script;

namespace ui {

/// A full-screen (size zero stretches) or sized panel with a background colour.
GameObject& panel(Scene& scene, GameObject* parent, const std::string& name, Vec2 anchor, Vec2 offset, Vec2 size,
                  Color color);
/// A text label.
GameObject& label(Scene& scene, GameObject* parent, const std::string& name, const std::string& text, Vec2 anchor,
                  Vec2 offset, Vec2 size, float fontSize = 28, Color color = Color::white());
/// A button whose click calls `method` of `target` by name; its caption is a child label.
GameObject& button(Scene& scene, GameObject* parent, const std::string& name, const std::string& caption, Vec2 anchor,
                   Vec2 offset, Vec2 size, Script& target, const std::string& method);

}  // namespace ui
}  // namespace offroad
