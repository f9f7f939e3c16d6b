/*
 * Builds the player's file paths from environment variables, without creating folders. The XDG
 * variable is tried first, then a folder under HOME; when neither gives an absolute path, the
 * folder is an empty string. The screenshot folder also looks in user-dirs.dirs before it settles
 * on the default under HOME.
 */
#include "app/PlayerFolders.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>

namespace offroad {

namespace {

// A relative HOME counts as none, since paths built on it would change with the working directory.
std::string home() {
  const char* h = std::getenv("HOME");
  return h && h[0] == '/' ? h : "";
}

std::string xdgFolder(const char* variable, const char* fallbackUnderHome) {
  const char* v = std::getenv(variable);
  if (v && v[0] == '/') return v;
  const std::string h = home();
  return h.empty() ? "" : h + "/" + fallbackUnderHome;
}

// Keeps empty as empty: without this test a missing folder would give "/offroad/settings.ini", at
// the root of the file system.
std::string under(const std::string& folder, const std::string& rest) { return folder.empty() ? "" : folder + rest; }

}  // namespace

std::string PlayerFolders::settingsFile() { return under(xdgFolder("XDG_CONFIG_HOME", ".config"), "/offroad/settings.ini"); }

std::string PlayerFolders::gamepadMappingsFile() {
  return under(xdgFolder("XDG_CONFIG_HOME", ".config"), "/offroad/gamecontrollerdb.txt");
}

std::string PlayerFolders::logFile() { return under(xdgFolder("XDG_STATE_HOME", ".local/state"), "/offroad/offroad.log"); }

std::string PlayerFolders::pictureCacheFolder() {
  return under(xdgFolder("XDG_CACHE_HOME", ".cache"), "/offroad/pictures");
}

std::string PlayerFolders::picturesFromUserDirs(const std::string& text, const std::string& homeFolder) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    const std::string key = "XDG_PICTURES_DIR=";
    const auto at = line.find(key);
    // The key must come first on its line after blanks, so a line commented out with # is passed
    // over. The first line that matches decides the result.
    if (at == std::string::npos || line.find_first_not_of(" \t") != at) continue;
    std::string value = line.substr(at + key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // With homeFolder /home/me, "$HOME/Pictures" loses its first five characters and becomes
    // /home/me/Pictures.
    if (value.rfind("$HOME", 0) == 0) value = homeFolder + value.substr(5);
    // The XDG rules allow only an absolute path or one under $HOME; "$HOME/" alone means no pictures folder.
    if (value.empty() || value[0] != '/' || value == homeFolder || value == homeFolder + "/") return {};
    return value;
  }
  return {};
}

std::string PlayerFolders::screenshotFolder() {
  const char* env = std::getenv("XDG_PICTURES_DIR");
  if (env && env[0] == '/') return env;
  const std::string h = home();
  if (h.empty()) return {};
  std::ifstream in(xdgFolder("XDG_CONFIG_HOME", ".config") + "/user-dirs.dirs");
  // A file that cannot be opened, or that names no folder, leads to the default below.
  if (in) {
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string pictures = picturesFromUserDirs(text, h);
    if (!pictures.empty()) return pictures;
  }
  return h + "/Pictures/offroad";
}

std::string PlayerFolders::screenshotFile(const std::string& folder) {
  char name[64];
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(name, sizeof name, "offroad-%Y%m%d-%H%M%S.png", &local);
  return folder + "/" + name;
}

}  // namespace offroad
