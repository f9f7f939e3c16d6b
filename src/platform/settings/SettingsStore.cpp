#include "platform/settings/SettingsStore.h"

#include <ctime>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/settings/SettingsFile.h"

namespace offroad {

void SettingsStore::load(const std::string& path, Log& log) {
  path_ = path;
  keptAside_.clear();
  values_ = {};
  ++revision_;
  dirty_ = false;
  if (path.empty()) return;
  SettingsReadResult r = SettingsFile::read(path);
  values_ = r.settings;
  if (r.problems.empty()) return;
  for (const std::string& p : r.problems) log.warning("settings: " + p);
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string aside = path + ".bad-" + stamp;
  std::error_code code;
  std::filesystem::copy_file(path, aside, std::filesystem::copy_options::overwrite_existing, code);
  if (code) {
    log.warning("settings: could not keep a copy of " + path + " (" + code.message() + ")");
  } else {
    keptAside_ = aside;
  }
  log.notice("Some settings could not be read (" + r.problems.front() + (r.problems.size() > 1 ? ", and " + std::to_string(r.problems.size() - 1) + " more" : std::string()) +
             "); " + (keptAside_.empty() ? std::string() : "the file was kept as " + keptAside_ + " and ") +
             "their defaults are used.");
  // The readable parts are written back only over a file kept aside: one that could not even be copied
  // (a folder, a file the game may not read) stays as the player left it.
  if (keptAside_.empty()) return;
  dirty_ = true;
  save(log);
}

bool SettingsStore::save(Log& log) {
  if (path_.empty()) {
    dirty_ = false;
    return true;
  }
  std::string error;
  if (!SettingsFile::write(path_, values_, &error)) {
    log.warning("settings: " + error);
    return false;
  }
  dirty_ = false;
  return true;
}

}  // namespace offroad
