/*
 * Moves a focus over the buttons on screen and turns menu keys into the same pointerDown and
 * pointerUp calls that a finger makes. process() runs once a frame: it finishes an earlier key
 * press, lets a touch hide the focus, offers Escape to a back button, and then moves or presses.
 * candidates() rebuilds the button list from the scene's draw order whenever it is needed, so only
 * handles are kept between frames. The order of these steps matters, since each may return early
 * or change the focus the next one reads.
 */
#include "platform/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiEventSystem.h"

namespace offroad {

namespace {

// A button without a UiElement gets an empty rectangle, which candidates() then drops.
Rect rectOf(const Button& b, const Screen& screen) {
  const UiElement* e = b.gameObject().getComponent<UiElement>();
  return e ? e->screenRect(screen) : Rect{};
}

// One group that is not interactable, or is fully transparent, rules out everything beneath it,
// however deep.
bool usable(const GameObject& o) {
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (const auto* g = t->gameObject().getComponent<CanvasGroup>(); g && (!g->interactable || g->alpha <= 0))
      return false;
  return true;
}

// A picture that catches touches over (nearly) the whole screen: a modal panel.
bool coversScreen(const GameObject& o, const Screen& screen) {
  const Image* image = o.getComponent<Image>();
  if (!image || !image->enabled() || !image->raycastTarget || effectiveAlpha(o) <= 0) return false;
  const Rect r = o.getComponent<UiElement>()->screenRect(screen);
  const float w = static_cast<float>(screen.width()), h = static_cast<float>(screen.height());
  // One pixel of slack on each edge lets a panel whose scaled size rounds slightly short still
  // count as covering the screen.
  return r.x <= 1 && r.y <= 1 && r.x + r.width >= w - 1 && r.y + r.height >= h - 1;
}

bool modalShowing(const Scene& scene, const Screen& screen) {
  for (GameObject* o : UiEventSystem::drawOrder(scene))
    if (coversScreen(*o, screen)) return true;
  return false;
}

}  // namespace

std::vector<Button*> FocusNavigator::candidates(const Scene& scene, const Screen& screen) {
  const std::vector<GameObject*> order = UiEventSystem::drawOrder(scene);
  // Ends at the last covering panel in draw order, the topmost one; with none it stays 0 and the
  // whole scene is searched. The panel's own object is included.
  size_t start = 0;
  for (size_t i = 0; i < order.size(); ++i)
    if (coversScreen(*order[i], screen)) start = i;
  std::vector<Button*> out;
  for (size_t i = start; i < order.size(); ++i) {
    Button* b = order[i]->getComponent<Button>();
    if (!b || !b->interactable || !b->isActiveAndEnabled() || !usable(*order[i])) continue;
    const Rect r = rectOf(*b, screen);
    if (r.width <= 0 || r.height <= 0) continue;
    // Only what the player could also touch: a button hidden under a later panel is skipped.
    if (UiEventSystem::buttonAt(scene, screen, r.center()) != b) continue;
    out.push_back(b);
  }
  // Two buttons 40 high with centres at y 100 and 115 differ by 15, not more than 20, so they
  // share a row and x decides.
  std::stable_sort(out.begin(), out.end(), [&screen](Button* a, Button* b) {
    const Rect ra = rectOf(*a, screen), rb = rectOf(*b, screen);
    // Rows first: buttons whose centres lie within half a button's height count as one row.
    if (std::fabs(ra.center().y - rb.center().y) > std::min(ra.height, rb.height) / 2)
      return ra.center().y < rb.center().y;
    return ra.center().x < rb.center().x;
  });
  return out;
}

// Scores by distance along the direction plus twice the distance across it; the lowest wins, and
// on a tie the earlier in the list. Going right, a button 100 straight ahead scores 100, while one
// 40 ahead and 40 down scores 40 + 80 = 120 and loses.
Button* FocusNavigator::nearest(const std::vector<Button*>& list, const Screen& screen, const Button& from,
                                Vec2 direction) {
  const Vec2 c = rectOf(from, screen).center();
  Button* best = nullptr;
  float bestScore = 0;
  for (Button* b : list) {
    if (b == &from) continue;
    const Vec2 d = rectOf(*b, screen).center() - c;
    const float along = d.x * direction.x + d.y * direction.y;
    // Skips buttons behind or level with the current one; without this, a button beside it could
    // be chosen for an up or down move.
    if (along <= 1) continue;
    const float across = std::fabs(d.x * direction.y - d.y * direction.x);
    // Straight ahead is preferred over a nearer button far to the side.
    const float score = along + 2 * across;
    if (!best || score < bestScore) {
      best = b;
      bestScore = score;
    }
  }
  return best;
}

void FocusNavigator::reset() {
  setFocus(nullptr);
  pressedByKey_ = {};
  heldKey_.reset();
}

// A fresh key press moves at once and restarts the timer, replacing any key held before; arrows
// are checked ahead of Tab.
std::optional<KeyCode> FocusNavigator::moveKey(const Input& input, float seconds) {
  constexpr KeyCode kMoveKeys[] = {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow,
                                   KeyCode::Tab};
  for (KeyCode k : kMoveKeys)
    if (input.getKeyDown(k)) {
      heldKey_ = k;
      heldSeconds_ = 0;
      nextRepeat_ = kRepeatDelay;
      return k;
    }
  // Releasing the tracked key ends the repeat, even if another move key is still down; that one
  // must be pressed again.
  if (!heldKey_ || !input.getKey(*heldKey_)) {
    heldKey_.reset();
    return std::nullopt;
  }
  heldSeconds_ += seconds;
  // A little slack, so that frames of 1/60 s reach the delay on the 24th frame, not the 25th.
  if (heldSeconds_ + 1e-4f < nextRepeat_) return std::nullopt;
  // Steps on from the time the move was due rather than from now, so frame times do not stretch
  // the rhythm: moves fall due at 0.4, 0.5, 0.6 seconds. A long frame still gives one move per
  // call.
  nextRepeat_ += kRepeatInterval;
  return heldKey_;
}

// The old button is unmarked before the new one is marked, so at most one shows the ring, and
// setting the same button again leaves it focused.
void FocusNavigator::setFocus(Button* b) {
  if (Button* old = focused_.get()) old->setFocused(false);
  focused_ = b ? Handle<Button>(b) : Handle<Button>();
  if (b) b->setFocused(true);
}

void FocusNavigator::process(Scene& scene, Input& input, const Screen& screen, float seconds) {
  if (input.keyCapture()) {
    // Forgetting the held key keeps it from repeating into a move once the capture ends.
    heldKey_.reset();
    if (input.getKeyDown(KeyCode::Escape)) {
      input.consumeKeyDown(KeyCode::Escape);
      input.cancelKeyCapture();
    }
    return;
  }
  // A key that pressed a button clicks it when let go, wherever the focus went meanwhile.
  const bool pressKeyUp = input.getKeyUp(KeyCode::Return) || input.getKeyUp(KeyCode::Space);
  if (Button* held = pressedByKey_.get(); held && pressKeyUp) {
    // The key has no position, so the release counts as inside; Button still refuses the click if
    // it has been disabled since.
    held->pointerUp(true);
    pressedByKey_ = {};
  }
  // Only the focus goes; pressedByKey_ stays, so a button held by key still gets its release.
  for (const Touch& t : input.touches())
    if (t.phase == TouchPhase::Began) setFocus(nullptr);

  // Handled before the driving check, so a back button also answers Escape while driving keys are
  // claimed.
  if (input.getKeyDown(KeyCode::Escape)) {
    for (Button* b : candidates(scene, screen)) {
      if (!b->isBackButton) continue;
      // Taken out of the frame before the click runs, so that nothing the click triggers sees the
      // same key again.
      input.consumeKeyDown(KeyCode::Escape);
      b->pointerDown();
      b->pointerUp(true);
      break;
    }
  }

  const bool drivingOnly = input.drivingKeysClaimed() && !modalShowing(scene, screen);
  if (drivingOnly) {
    setFocus(nullptr);
    heldKey_.reset();
    return;
  }
  // Called before the early return below so that the hold timer follows the key on every frame
  // that gets here.
  const std::optional<KeyCode> move = moveKey(input, seconds);
  const bool tab = move == KeyCode::Tab;
  const bool back = tab && input.getKey(KeyCode::LeftShift);
  Vec2 direction{};
  if (move == KeyCode::UpArrow) direction = {0, -1};
  else if (move == KeyCode::DownArrow) direction = {0, 1};
  else if (move == KeyCode::LeftArrow) direction = {-1, 0};
  else if (move == KeyCode::RightArrow) direction = {1, 0};
  const bool press = input.getKeyDown(KeyCode::Return) || input.getKeyDown(KeyCode::Space);
  const bool moves = tab || direction.x != 0 || direction.y != 0;
  // With no focus and no menu key there is nothing to do, which spares the candidate search.
  if (!moves && !press && !focused_) return;

  const std::vector<Button*> list = candidates(scene, screen);
  Button* current = focused_.get();
  // The focused button may have been hidden, disabled or covered since the last frame; it then
  // counts as no focus, and a key picks a new starting button instead of pressing it.
  if (current && std::find(list.begin(), list.end(), current) == list.end()) current = nullptr;
  if (!current) {
    // The first menu key shows the focus on the screen's main action, else on the first button; it does not
    // move or press yet.
    setFocus(nullptr);
    if ((moves || press) && !list.empty()) {
      const auto main = std::find_if(list.begin(), list.end(), [](const Button* b) { return b->takesFirstFocus; });
      setFocus(main != list.end() ? *main : list.front());
    }
    return;
  }
  if (tab) {
    const auto it = std::find(list.begin(), list.end(), current);
    const long i = it - list.begin(), n = static_cast<long>(list.size());
    // Adding n before the second remainder keeps the index from going negative: Shift+Tab from 0
    // of 3 gives (-1 % 3 + 3) % 3 = 2, the last button.
    setFocus(list[static_cast<size_t>(((back ? i - 1 : i + 1) % n + n) % n)]);
  } else if (moves) {
    // With nothing in that direction the focus stays put; unlike Tab, arrows do not wrap.
    if (Button* next = nearest(list, screen, *current, direction)) setFocus(next);
  } else if (press && !pressedByKey_) {
    // Only one button is held by key at a time, and it is remembered here because the focus may
    // move before the key is released.
    current->pointerDown();
    pressedByKey_ = Handle<Button>(current);
  }
}

}  // namespace offroad
