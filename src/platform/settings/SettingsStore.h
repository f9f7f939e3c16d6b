#pragma once
// The player's settings as the running game holds them: loaded from the settings file at start, changed by
// the settings screen, written back when asked (and at exit when something changed). A file that could not
// be read whole is kept aside ("settings.ini.bad-<time>"), the player is told, and the part that could be
// read is written back at once so the next start is clean.
#include <string>

#include "platform/settings/UserSettings.h"

namespace offroad {

class Log;

class SettingsStore {
 public:
  /// Reads `path` (empty: defaults, nothing is ever written). Problems go to `log`: each one as a warning,
  /// and one notice for the player.
  void load(const std::string& path, Log& log);
  const std::string& path() const { return path_; }
  /// Where a bad file was kept at load, or empty.
  const std::string& keptAsidePath() const { return keptAside_; }

  const UserSettings& values() const { return values_; }
  /// Changes the settings; those who apply them see revision() move.
  UserSettings& edit() {
    ++revision_;
    dirty_ = true;
    return values_;
  }
  /// Grows with every edit(); a module compares it with the revision it last applied.
  unsigned revision() const { return revision_; }
  bool isDirty() const { return dirty_; }

  /// Writes the file now (nothing to do without a path). False with a message in the log when it fails.
  bool save(Log& log);

 private:
  std::string path_;
  std::string keptAside_;
  UserSettings values_;
  unsigned revision_ = 0;
  bool dirty_ = false;
};

}  // namespace offroad
