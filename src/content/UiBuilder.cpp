/*
 * Creates UI objects under a given parent, each placed by a `UiElement` from an anchor, an offset
 * and a size. A button is made from the other two helpers: a panel that gains a click handler,
 * with a label as its child. The returned object lets the caller add more components or children.
 */
#include "content/UiBuilder.h"

#include "platform/core/Scene.h"
#include "platform/core/Script.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"

namespace offroad::ui {

GameObject& panel(Scene& scene, GameObject* parent, const std::string& name, Vec2 anchor, Vec2 offset, Vec2 size,
                  Color color) {
  GameObject& o = scene.createObject(name, parent);
  o.addComponent<UiElement>().place(anchor, offset, size);
  o.addComponent<Image>().color = color;
  return o;
}

GameObject& label(Scene& scene, GameObject* parent, const std::string& name, const std::string& text, Vec2 anchor,
                  Vec2 offset, Vec2 size, float fontSize, Color color) {
  GameObject& o = scene.createObject(name, parent);
  o.addComponent<UiElement>().place(anchor, offset, size);
  Text& t = o.addComponent<Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.color = color;
  return o;
}

GameObject& button(Scene& scene, GameObject* parent, const std::string& name, const std::string& caption, Vec2 anchor,
                   Vec2 offset, Vec2 size, Script& target, const std::string& method) {
  GameObject& o = panel(scene, parent, name, anchor, offset, size, Color{0.95f, 0.55f, 0.1f, 1});
  // The handler is bound by its name as a string, so a misspelt or renamed method isn't caught by
  // the compiler.
  o.addComponent<Button>().onClick.bind(target, method);
  // A size of zero stretches the caption over the button, and the font follows the button's
  // height: 60 high gives size 30.
  GameObject& text = label(scene, &o, name + "Label", caption, {0.5f, 0.5f}, {0, 0}, {0, 0}, size.y * 0.5f);
  // The caption passes touches on to its button.
  (void)text;
  return o;
}

}  // namespace offroad::ui
