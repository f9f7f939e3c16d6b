#pragma once
// The settings screen: a panel any screen can host (the main menu's settings panel and the level's pause
// panel open it with their "MORE SETTINGS" button). Three pages: sound and driving, controls (key and gamepad
// bindings: choose an action, press the key; conflicts are listed; reset to defaults) and graphics and window.
// The showing page's tab is lit. Changes take effect at once (the window applies them as the settings' revision moves) and are written to
// the settings file when the screen closes. Escape or B closes it (or cancels a key being chosen); what the
// host screen shows stays as it was.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Script.h"
#include "platform/input/InputBindings.h"

namespace offroad {

class GameObject;
class Image;
class Text;
struct UserSettings;

class SettingsMenu : public Script {
 public:
  enum class Page { SoundAndDriving, Controls, Graphics };

  /// The full-screen panel; shown by openSettings.
  Handle<GameObject> settingsPanel;
  Handle<GameObject> soundPage, controlsPage, graphicsPage;
  /// The page tabs' faces in Page order, and their colours: the showing page's tab wears selectedTabColor.
  std::array<Handle<Image>, 3> tabFaces;
  Color tabColor{0.16f, 0.19f, 0.25f, 1}, selectedTabColor{0.98f, 0.58f, 0.12f, 1};
  /// The line that says what is being chosen or what conflicts, in hintColor (conflicts in conflictColor).
  Handle<Text> controlsHint;
  Color hintColor = Color::white(), conflictColor{0.88f, 0.28f, 0.22f, 1};

  void openSettings();
  void closeSettings();
  void showSoundPage();
  void showControlsPage();
  void showGraphicsPage();
  /// Puts the settings of the page showing back to their defaults.
  void resetPage();

  /// Starts choosing a key (or, with `pad`, a gamepad control) for an action: the next one pressed is bound.
  void chooseBinding(DriveAction action, bool pad);
  bool isChoosing() const { return choosing_.has_value(); }
  Page page() const { return page_; }

  /// One binding: an action's keys or its gamepad controls.
  struct BindingSlot {
    DriveAction action;
    bool pad;
    bool operator==(const BindingSlot&) const = default;
  };
  /// A value row: the label's text is refreshed from `show`, and - / + step it (the settings screen's rows).
  /// A row that shows a binding says so while a key for it is being chosen.
  struct Row {
    Handle<Text> value;
    std::function<std::string(const UserSettings&)> show;
    std::optional<BindingSlot> binding;
  };
  void addRow(Row row) { rows_.push_back(std::move(row)); }
  /// Changes the settings through `change` and refreshes every row.
  void change(const std::function<void(UserSettings&)>& changeFn);
  void refresh();

  void update() override;

 private:
  void showPage(Page page);
  std::optional<BindingSlot> choosing_;
  std::vector<Row> rows_;
  Page page_ = Page::SoundAndDriving;
};

}  // namespace offroad
