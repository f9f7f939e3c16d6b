/*
 * Collects input events between frames and turns them into one steady state per frame. Keys,
 * touches, scroll, focus loss and the last pressed key or control wait in pending members until
 * beginFrame() moves them into the members the game reads. An event that would hide an earlier one
 * of the same key or finger is held back for a later frame, so quick taps are not lost. Axes
 * bypass this and change as soon as they are set.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <utility>

namespace offroad {

namespace {
// keyName() returns the first match, so the aliases "back", "enter" and "shift" must stay behind
// the main names. The array size must equal the number of entries: a spare one would hold a null
// name, which keyFromName() must not compare with a string.
constexpr std::array<std::pair<const char*, KeyCode>, 28> kKeyNames{{
    {"escape", KeyCode::Escape},   {"space", KeyCode::Space},       {"leftshift", KeyCode::LeftShift},
    {"return", KeyCode::Return},   {"f5", KeyCode::F5},             {"f12", KeyCode::F12},
    {"i", KeyCode::I},             {"l", KeyCode::L},               {"w", KeyCode::W},
    {"a", KeyCode::A},             {"s", KeyCode::S},               {"d", KeyCode::D},
    {"up", KeyCode::UpArrow},      {"down", KeyCode::DownArrow},    {"left", KeyCode::LeftArrow},
    {"right", KeyCode::RightArrow}, {"f1", KeyCode::F1},            {"f2", KeyCode::F2},
    {"f3", KeyCode::F3},           {"f4", KeyCode::F4},             {"f6", KeyCode::F6},
    {"tab", KeyCode::Tab},         {"e", KeyCode::E},               {"q", KeyCode::Q},
    {"r", KeyCode::R},             {"back", KeyCode::Escape},       {"enter", KeyCode::Return},
    {"shift", KeyCode::LeftShift},
}};
}  // namespace

std::optional<KeyCode> keyFromName(const std::string& name) {
  std::string lower = name;
  // Taking unsigned char matters: std::tolower is undefined for negative values, which a plain
  // char may hold.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const auto& [n, k] : kKeyNames)
    if (lower == n) return k;
  return std::nullopt;
}

const char* keyName(KeyCode key) {
  for (const auto& [n, k] : kKeyNames)
    if (k == key) return n;
  return "?";
}

// There is no default case, so a compiler that checks enum switches can point out a new KeyCode
// without a place here.
PhysicalKey usualPlace(KeyCode key) {
  switch (key) {
    case KeyCode::Escape: return keys::Escape;
    case KeyCode::Space: return keys::Space;
    case KeyCode::LeftShift: return keys::LeftShift;
    case KeyCode::Return: return keys::Return;
    case KeyCode::F1: return keys::F1;
    case KeyCode::F2: return keys::F2;
    case KeyCode::F3: return keys::F3;
    case KeyCode::F4: return keys::F4;
    case KeyCode::F5: return keys::F5;
    case KeyCode::F6: return keys::F6;
    case KeyCode::F12: return keys::F12;
    case KeyCode::I: return keys::I;
    case KeyCode::L: return keys::L;
    case KeyCode::W: return keys::W;
    case KeyCode::A: return keys::A;
    case KeyCode::S: return keys::S;
    case KeyCode::D: return keys::D;
    case KeyCode::E: return keys::E;
    case KeyCode::Q: return keys::Q;
    case KeyCode::R: return PhysicalKey{21};
    case KeyCode::Tab: return keys::Tab;
    case KeyCode::UpArrow: return keys::Up;
    case KeyCode::DownArrow: return keys::Down;
    case KeyCode::LeftArrow: return keys::Left;
    case KeyCode::RightArrow: return keys::Right;
  }
  return {};
}

std::optional<PhysicalKey> Input::anyKeyWentDown() const {
  if (physicalKey_) return physicalKey_;
  if (wentDown_.empty()) return std::nullopt;
  // The set is ordered by KeyCode, so when several scripted keys go down together the earliest
  // enumerator wins, not the first pressed.
  return usualPlace(*wentDown_.begin());
}

// The wheel has its own member because it lasts one frame, while other axes keep their value. An
// axis that was never set reads 0, and asking for it adds no entry.
float Input::getAxis(const std::string& name) const {
  if (name == "Mouse ScrollWheel") return scroll_;
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.f : it->second;
}

void Input::keyEvent(KeyCode key, bool down) { pendingKeys_.emplace_back(key, down); }

void Input::setAxis(const std::string& name, float value) { axes_[name] = value; }

void Input::touchBegan(int fingerId, Vec2 position) { pendingFingers_.push_back({fingerId, position, FingerEvent::Begin}); }
void Input::touchMoved(int fingerId, Vec2 position) { pendingFingers_.push_back({fingerId, position, FingerEvent::Move}); }
void Input::touchEnded(int fingerId, Vec2 position, bool canceled) {
  pendingFingers_.push_back({fingerId, position, canceled ? FingerEvent::Cancel : FingerEvent::End});
}

// Keys and touches are let go through the queues, so the game sees an ordinary key-up and a
// Canceled phase after the next beginFrame(). Touches that already ended are skipped because that
// call removes them anyway. The axes drop to 0 at once.
void Input::releaseAll() {
  for (KeyCode k : held_) pendingKeys_.emplace_back(k, false);
  for (const Touch& t : touches_)
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
      pendingFingers_.push_back({t.fingerId, t.position, FingerEvent::Cancel});
  for (auto& [name, value] : axes_) value = 0;
}

// Requests without strength or length are ignored, and length is capped at 5 seconds. The stronger
// request replaces the waiting one whole, with its own length: 0.4, 0.7, then 0.5 leaves 0.7. On a
// tie the earlier one stays.
void Input::requestRumble(float strength, float seconds) {
  const Rumble r{std::clamp(strength, 0.f, 1.f), std::clamp(seconds, 0.f, 5.f)};
  if (r.strength <= 0 || r.seconds <= 0) return;
  if (!rumble_ || r.strength > rumble_->strength) rumble_ = r;
  lastRumble_ = rumble_;
}

// Empties the slot so that a request is handed out once; lastRumble_ keeps its copy.
std::optional<Input::Rumble> Input::takeRumble() {
  auto r = rumble_;
  rumble_.reset();
  return r;
}

// Call once per frame, before the scripts read input: a second call would clear the went-down and
// went-up sets and the other one-frame values.
void Input::beginFrame() {
  physicalKey_ = pendingPhysicalKey_;
  pendingPhysicalKey_.reset();
  padControl_ = pendingPadControl_;
  pendingPadControl_.reset();
  captureCancelled_ = false;
  focusLost_ = pendingFocusLost_;
  pendingFocusLost_ = false;
  // Claims are read one frame late, so the answer does not depend on whether the claiming script
  // has run yet in this frame.
  drivingClaimedLastFrame_ = drivingClaimed_;
  drivingClaimed_ = false;
  wentDown_.clear();
  wentUp_.clear();
  // A key that goes down and up between two frames is seen down in this frame and up in the next.
  std::vector<std::pair<KeyCode, bool>> later;
  std::set<KeyCode> changed;
  for (const auto& [key, down] : pendingKeys_) {
    // After a key has changed, its remaining events all wait, which keeps their order. Down, up,
    // down in one batch becomes down in this frame, up in the next and down in the third.
    if (changed.count(key)) {
      later.emplace_back(key, down);
      continue;
    }
    // An event that matches the current state falls through both tests and is dropped, without
    // using up the key's one change for this frame.
    if (down && !held_.count(key)) {
      held_.insert(key);
      wentDown_.insert(key);
      changed.insert(key);
    } else if (!down && held_.count(key)) {
      held_.erase(key);
      wentUp_.insert(key);
      changed.insert(key);
    }
  }
  // The held-back events become the start of the queue, ahead of anything fed before the next
  // frame.
  pendingKeys_ = std::move(later);

  scroll_ = pendingScroll_;
  pendingScroll_ = 0;

  // Fingers that ended last frame are gone; the rest are stationary until an event says otherwise.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  std::vector<FingerEvent> laterFingers;
  std::set<int> fingersChanged;
  for (const FingerEvent& e : pendingFingers_) {
    // Looked up afresh for each event, because push_back below may move the touches and invalidate
    // iterators.
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.fingerId; });
    const bool began = it != touches_.end() && it->phase == TouchPhase::Began;
    if (e.kind == FingerEvent::Begin) {
      // The id is still in use, perhaps by a touch that ended in this very frame, so the new touch
      // waits until the old one has been removed.
      if (it != touches_.end()) {
        laterFingers.push_back(e);
        continue;
      }
      touches_.push_back({e.fingerId, e.position, {}, TouchPhase::Began});
      fingersChanged.insert(e.fingerId);
    } else if (it == touches_.end()) {
      continue;  // a finger the game never saw begin
    } else if (e.kind == FingerEvent::Move) {
      if (fingersChanged.count(e.fingerId) && began) {
        laterFingers.push_back(e);  // the game must see the touch begin where it began
        continue;
      }
      // Several moves in one frame add up: from x = 10, moves to 14 and 17 give 4 + 3 = 7. The
      // delta must be taken before the position is overwritten.
      it->deltaPosition = it->deltaPosition + (e.position - it->position);
      it->position = e.position;
      it->phase = TouchPhase::Moved;
      fingersChanged.insert(e.fingerId);
    } else {
      if (fingersChanged.count(e.fingerId)) {
        laterFingers.push_back(e);  // every phase gets a frame of its own
        continue;
      }
      // A plain assignment is enough: a finger that already changed in this frame was held back
      // above, so its position is still last frame's.
      it->deltaPosition = e.position - it->position;
      it->position = e.position;
      it->phase = e.kind == FingerEvent::End ? TouchPhase::Ended : TouchPhase::Canceled;
      fingersChanged.insert(e.fingerId);
    }
  }
  pendingFingers_ = std::move(laterFingers);
}

}  // namespace offroad
