/*
 * The settings change through change, which edits them and then redraws every row, while update
 * waits for a key or gamepad control whenever a binding is being chosen. choosing_ links the two:
 * chooseBinding sets it together with the input's key capture, and both are cleared together when
 * the choice is made or cancelled. Edits stay in memory until closeSettings hides the panel and
 * saves them.
 */
#include "settings/SettingsMenu.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace offroad {

namespace {
const ClassRegistration<SettingsMenu> kRegistration("SettingsMenu", [](ClassBuilder<SettingsMenu>& c) {
  c.method("openSettings", &SettingsMenu::openSettings);
  c.method("closeSettings", &SettingsMenu::closeSettings);
  c.method("showSoundPage", &SettingsMenu::showSoundPage);
  c.method("showControlsPage", &SettingsMenu::showControlsPage);
  c.method("showGraphicsPage", &SettingsMenu::showGraphicsPage);
  c.method("resetPage", &SettingsMenu::resetPage);
});

void show(const Handle<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->setActive(on);
}

// Spells out at most two conflicts and counts the rest: with five, the line ends in "; and 3
// more".
std::string conflictsText(const InputBindings& b) {
  const auto conflicts = b.conflicts();
  if (conflicts.empty()) return "Choose SET beside an action, then press the key or gamepad control it should use.";
  std::string s = "Conflict: ";
  for (size_t i = 0; i < conflicts.size() && i < 2; ++i)
    s += (i ? "; " : "") + conflicts[i].what + " is both " + driveActionLabel(conflicts[i].first) + " and " +
         driveActionLabel(conflicts[i].second);
  if (conflicts.size() > 2) s += "; and " + std::to_string(conflicts.size() - 2) + " more";
  return s;
}
}  // namespace

void SettingsMenu::openSettings() {
  show(settingsPanel, true);
  showPage(Page::SoundAndDriving);
}

void SettingsMenu::closeSettings() {
  if (choosing_) {
    // The back key while a key is being chosen cancels the choice, not the screen.
    choosing_.reset();
    engine().input().setKeyCapture(false);
    // choosing_ is empty by now, so this puts the binding's text back in its row and the conflict
    // line back in the hint.
    refresh();
    return;
  }
  show(settingsPanel, false);
  // One write on leaving instead of one per change; with nothing changed the file is left alone.
  if (engine().userSettings().isDirty()) engine().userSettings().save(engine().log());
}

void SettingsMenu::showSoundPage() { showPage(Page::SoundAndDriving); }
void SettingsMenu::showControlsPage() { showPage(Page::Controls); }
void SettingsMenu::showGraphicsPage() { showPage(Page::Graphics); }

void SettingsMenu::showPage(Page page) {
  page_ = page;
  show(soundPage, page == Page::SoundAndDriving);
  show(controlsPage, page == Page::Controls);
  show(graphicsPage, page == Page::Graphics);
  // The tab index is compared with the Page value, so tabFaces must keep the order of the enum.
  for (size_t i = 0; i < tabFaces.size(); ++i)
    if (Image* face = tabFaces[i].get()) face->color = i == static_cast<size_t>(page) ? selectedTabColor : tabColor;
  refresh();
}

void SettingsMenu::resetPage() {
  // A freshly built UserSettings supplies the defaults; only the parts on the showing page are
  // copied from it. Of the window settings just fullscreen goes back.
  const UserSettings defaults;
  change([&](UserSettings& s) {
    switch (page_) {
      case Page::SoundAndDriving:
        s.sound = defaults.sound;
        s.driving = defaults.driving;
        break;
      case Page::Controls: s.bindings = defaults.bindings; break;
      case Page::Graphics:
        s.graphics = defaults.graphics;
        s.window.fullscreen = defaults.window.fullscreen;
        break;
    }
  });
}

void SettingsMenu::chooseBinding(DriveAction action, bool pad) {
  choosing_ = BindingSlot{action, pad};
  engine().input().setKeyCapture(true);
  // Refresh first, to put the prompt in the row. It leaves the hint alone while choosing_ is set,
  // so the hint is written here.
  refresh();
  if (Text* t = controlsHint.get()) {
    t->text = std::string("Press the ") + (pad ? "gamepad control" : "key") + " for " + driveActionLabel(action) +
              " (Escape or B cancels)";
    t->color = hintColor;
  }
}

void SettingsMenu::change(const std::function<void(UserSettings&)>& changeFn) {
  changeFn(engine().userSettings().edit());
  refresh();
}

// A row without a binding never equals a set choosing_, so it goes on showing its value during a
// choice. Rows whose label is gone are skipped.
void SettingsMenu::refresh() {
  const UserSettings& s = engine().userSettings().values();
  for (Row& r : rows_)
    if (Text* t = r.value.get())
      t->text = choosing_ && r.binding == choosing_ ? (choosing_->pad ? "press a control..." : "press a key...") : r.show(s);
  if (Text* t = controlsHint.get(); t && !choosing_) {
    t->text = conflictsText(s.bindings);
    t->color = s.bindings.conflicts().empty() ? hintColor : conflictColor;
  }
}

void SettingsMenu::update() {
  if (!choosing_) return;
  Input& input = engine().input();
  // With choosing_ set, closeSettings only ends the choice and leaves the panel open; the Escape,
  // B and Back cases below rely on this too.
  if (input.keyCaptureCancelled()) return closeSettings();  // the back key cancels the choice
  // A copy, because choosing_ is reset before the action is used.
  const BindingSlot c = *choosing_;
  if (!c.pad) {
    const auto key = input.anyKeyWentDown();
    if (!key) return;
    // Escape is tested before binding, so it can never be bound here; the same goes for B and Back
    // on the gamepad.
    if (*key == keys::Escape) return closeSettings();
    // Cleared before change, whose refresh would otherwise still show the prompt instead of the
    // new key.
    choosing_.reset();
    input.setKeyCapture(false);
    change([&](UserSettings& s) { s.bindings.bindKey(c.action, *key); });
  } else {
    const auto control = input.padControlWentDown();
    if (!control) return;
    if (*control == PadControl::B || *control == PadControl::Back) return closeSettings();
    choosing_.reset();
    input.setKeyCapture(false);
    change([&](UserSettings& s) { s.bindings.bindPad(c.action, *control); });
  }
}

}  // namespace offroad
