#pragma once
// The player's own files, in the XDG base folders (each *_HOME variable counts only when it is an absolute
// path, as the XDG rules say):
//
//   settings      $XDG_CONFIG_HOME/offroad/settings.ini         (~/.config/offroad/settings.ini)
//   pad mappings  $XDG_CONFIG_HOME/offroad/gamecontrollerdb.txt (one SDL mapping a line)
//   log           $XDG_STATE_HOME/offroad/offroad.log            (~/.local/state/offroad/offroad.log)
//   screenshots   $XDG_PICTURES_DIR (environment or ~/.config/user-dirs.dirs), else ~/Pictures/offroad
//   picture cache $XDG_CACHE_HOME/offroad/pictures               (~/.cache/offroad/pictures; safe to delete)
//
// The saved game record has its own place (SavePath.h). Each function is empty without a home folder.
#include <string>

namespace offroad {

class PlayerFolders {
 public:
  /// The log file is rotated past this size; this many old files are kept beside it.
  static constexpr long kLogFileBytes = 1 << 20;
  static constexpr int kLogFilesKept = 3;

  static std::string settingsFile();
  static std::string gamepadMappingsFile();
  static std::string logFile();
  /// The painted HUD and menu pictures kept between runs (PictureCache).
  static std::string pictureCacheFolder();
  static std::string screenshotFolder();
  /// "<folder>/offroad-YYYYMMDD-HHMMSS.png" for the local time now.
  static std::string screenshotFile(const std::string& folder);

  /// The pictures folder named in a user-dirs.dirs text (XDG_PICTURES_DIR="$HOME/Pictures"), with $HOME
  /// replaced; empty when the text names none.
  static std::string picturesFromUserDirs(const std::string& text, const std::string& home);
};

}  // namespace offroad
