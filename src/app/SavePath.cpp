/*
 * Picks the path of the game record from the environment and makes sure its folder exists.
 * savePathFor only builds the path from the two values it is given, while defaultSavePath reads
 * the environment, falls back to the account database for the home folder, and passes the result
 * to createSaveFolder. An empty path means that no absolute folder was found, and then nothing is
 * created.
 */
#include "app/SavePath.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace offroad {
namespace {

bool isAbsoluteFolder(const char* folder) {
  return folder && folder[0] == '/';
}

std::string accountHome() {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // pw_dir points into buffer, so it has to be copied into the returned string before buffer goes
  // away.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
    return found->pw_dir;
  return {};
}

}  // namespace

std::string savePathFor(const char* xdgDataHome, const char* home) {
  // A relative XDG_DATA_HOME is invalid and ignored, as the XDG base directory rules say.
  if (isAbsoluteFolder(xdgDataHome))
    return (std::filesystem::path(xdgDataHome) / "offroad" / "record.db").string();
  if (isAbsoluteFolder(home))
    return (std::filesystem::path(home) / ".local" / "share" / "offroad" / "record.db").string();
  return {};
}

std::string defaultSavePath() {
  const char* home = std::getenv("HOME");
  // A relative HOME is treated like an unset one.
  const std::string fallbackHome = isAbsoluteFolder(home) ? std::string() : accountHome();
  std::string path =
      savePathFor(std::getenv("XDG_DATA_HOME"), fallbackHome.empty() ? home : fallbackHome.c_str());
  if (!path.empty()) createSaveFolder(path, nullptr);
  return path;
}

bool createSaveFolder(const std::string& path, std::string* error) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (folder.empty()) return true;
  std::error_code code;
  std::filesystem::create_directories(folder, code);
  std::error_code probe;
  if (code || !std::filesystem::is_directory(folder, probe)) {
    if (error)
      *error = "cannot create the folder " + folder.string() + " (" +
               (code ? code.message() : "not a folder") + ")";
    return false;
  }
  return true;
}

}  // namespace offroad
