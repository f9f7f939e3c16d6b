#pragma once
// The settings screen's rows, laid out down one column of a page: a caption on an inset strip and, on its
// right, the value between a < and a > button that step it (the SettingsMenu refreshes the value after every
// change). Objects are named after the setting: "<name>Label", "<name>Down", "<name>Value", "<name>Up".
// Offsets and sizes are reference pixels inside the page.
#include <functional>
#include <string>
#include <vector>

#include "platform/math/Vector.h"

namespace offroad {

class GameObject;
class Scene;
class SettingsMenu;
struct UserSettings;

class SettingsRows {
 public:
  /// Rows of `width` from (left, top) of `page` down.
  SettingsRows(Scene& scene, GameObject& page, SettingsMenu& menu, float left, float top, float width);

  /// A column heading with an icon (may be empty).
  void heading(const std::string& name, const std::string& caption, const std::string& iconPicture);
  /// A row whose value `show` tells and whose buttons call `step` with -1 or +1.
  void row(const std::string& name, const std::string& caption, std::function<std::string(const UserSettings&)> show,
           std::function<void(UserSettings&, int direction)> step);
  /// A number stepped by `step` within lo..hi (kept on the step's grid), shown by `format`.
  void number(const std::string& name, const std::string& caption, std::function<float&(UserSettings&)> ref, float step,
              float lo, float hi, std::function<std::string(float)> format);
  /// On / Off; either button flips it.
  void toggle(const std::string& name, const std::string& caption, std::function<bool&(UserSettings&)> ref);
  /// One of `values` (in increasing order), shown by `format`; the ends wrap around. A value that is not
  /// one of them (from a settings file) steps to its neighbour in the list.
  void choice(const std::string& name, const std::string& caption, std::function<int&(UserSettings&)> ref,
              std::vector<int> values, std::function<std::string(int)> format);

  /// The next row's top.
  float y() const { return y_; }

  static constexpr float kPitch = 42, kHeight = 36, kValueWidth = 150;

 private:
  Scene& scene_;
  GameObject& page_;
  SettingsMenu& menu_;
  float left_, y_, width_;
};

/// "80 %" for 0.8.
std::string percentText(float value);
/// The number after printf's `format` ("%.2f x").
std::string figureText(float value, const char* format);

}  // namespace offroad
