#pragma once
// Icons of the settings screen that the rest of the front end has no use for, drawn by code into the
// PictureLibrary like the menu's own (MenuArt): white on clear, square, tinted by the Image that shows them.
namespace offroad::settings_art {

/// A gamepad: the controls page.
inline constexpr const char* kGamepad = "icon.gamepad";
/// A screen on its stand: the graphics page.
inline constexpr const char* kDisplay = "icon.display";
/// A turning arrow: back to the defaults.
inline constexpr const char* kReset = "icon.reset";

/// Draws the pictures above that the library does not hold yet.
void ensureSettingsArt();

}  // namespace offroad::settings_art
