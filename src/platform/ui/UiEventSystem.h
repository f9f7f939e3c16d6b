#pragma once
// Turns touches into button presses, releases and clicks: a finger that goes down on a button presses it,
// lifting the finger releases it, and lifting it over the same button clicks it. The topmost UI element
// under the finger takes the touch (later objects draw over earlier ones; children over parents).
#include <map>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/math/Vector.h"

namespace offroad {

class Scene;
class Input;
class Screen;
class Button;
class GameObject;

class UiEventSystem {
 public:
  void process(Scene& scene, const Input& input, const Screen& screen);
  /// The button that would take a touch at a GUI point (origin top left), or nullptr.
  static Button* buttonAt(const Scene& scene, const Screen& screen, Vec2 guiPoint);
  /// UI objects in drawing order (back to front), active ones only.
  static std::vector<GameObject*> drawOrder(const Scene& scene);
  void reset() { pressedByFinger_.clear(); }

 private:
  std::map<int, Handle<Button>> pressedByFinger_;
};

}  // namespace offroad
