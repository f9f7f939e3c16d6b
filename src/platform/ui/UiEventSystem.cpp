/*
 * Each touch that begins is tested against the drawing order from front to back, and the button
 * found is remembered under the finger's id until that finger lifts or is cancelled. The release
 * goes to the remembered button, not to whatever lies under the finger by then, so a press and its
 * release reach the same button. Buttons are kept as handles because one may be gone before its
 * finger lifts.
 */
#include "platform/ui/UiEventSystem.h"

#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"

namespace offroad {

namespace {
// Depth first, parent before children, which gives back-to-front order. An inactive object cuts
// off its whole subtree; one without a UiElement is left out while its children are still visited.
void collect(GameObject& o, std::vector<GameObject*>& out) {
  if (!o.activeInHierarchy()) return;
  if (o.getComponent<UiElement>()) out.push_back(&o);
  for (Transform* c : o.transform().children()) collect(c->gameObject(), out);
}

// A group with blocksRaycasts off, on the object or anywhere above it, lets touches through to
// what lies behind.
bool blocksTouches(const GameObject& o) {
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (auto* g = t->gameObject().getComponent<CanvasGroup>(); g && !g->blocksRaycasts) return false;
  if (o.getComponent<Button>()) return true;
  if (auto* img = o.getComponent<Image>(); img && img->enabled() && img->raycastTarget) return true;
  return false;
}

// Unlike blocksRaycasts, a group with interactable off does not let the touch through: buttonAt
// returns nullptr and nothing behind is tried.
bool interactable(const GameObject& o) {
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (auto* g = t->gameObject().getComponent<CanvasGroup>(); g && !g->interactable) return false;
  return true;
}
}  // namespace

std::vector<GameObject*> UiEventSystem::drawOrder(const Scene& scene) {
  std::vector<GameObject*> out;
  for (const auto& o : scene.objects())
    if (!o->transform().parent() && !o->isBeingRemoved()) collect(*o, out);
  return out;
}

Button* UiEventSystem::buttonAt(const Scene& scene, const Screen& screen, Vec2 p) {
  const auto order = drawOrder(scene);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    GameObject* o = *it;
    if (!blocksTouches(*o)) continue;
    // The UiElement cannot be null here, since collect lists only objects that have one.
    if (!o->getComponent<UiElement>()->screenRect(screen).contains(p)) continue;
    // The topmost element under the finger takes it; a label or picture on a button passes it to the button.
    for (Transform* t = &o->transform(); t; t = t->parent())
      if (auto* b = t->gameObject().getComponent<Button>())
        return b->interactable && b->isActiveAndEnabled() && interactable(t->gameObject()) ? b : nullptr;
    // A picture with no button above it still uses up the touch, so a panel covers the buttons
    // behind it.
    return nullptr;
  }
  return nullptr;
}

void UiEventSystem::process(Scene& scene, const Input& input, const Screen& screen) {
  const float h = static_cast<float>(screen.height());
  for (const Touch& t : input.touches()) {
    // Touches count y from the bottom, GUI points from the top: on a screen 720 high, y 700
    // becomes 20.
    const Vec2 gui{t.position.x, h - t.position.y};
    if (t.phase == TouchPhase::Began) {
      if (Button* b = buttonAt(scene, screen, gui)) {
        b->pointerDown();
        pressedByFinger_[t.fingerId] = Handle<Button>(b);
      }
    } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      auto it = pressedByFinger_.find(t.fingerId);
      if (it == pressedByFinger_.end()) continue;
      if (Button* b = it->second.get()) {
        // A cancelled touch never counts as inside, wherever the finger is.
        const bool inside = t.phase == TouchPhase::Ended && b->hasGameObject() &&
                            b->gameObject().getComponent<UiElement>() &&
                            b->gameObject().getComponent<UiElement>()->screenRect(screen).contains(gui);
        b->pointerUp(inside);
      }
      // Erased even when the button is gone, so no stale entry stays under this finger's id.
      pressedByFinger_.erase(it);
    }
  }
}

}  // namespace offroad
