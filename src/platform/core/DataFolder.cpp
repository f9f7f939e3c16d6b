/*
 * Builds ordered lists of places from the program's path and takes the first that exists on disk.
 * The data folder is searched for once and then remembered, and the pictures search builds on it,
 * while the pictures result is worked out anew on each call.
 */
#include "platform/core/DataFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace offroad {

namespace {

// No value means no search has been made yet. An empty string is a finished search that found
// nothing, so it is not repeated.
std::optional<std::string>& chosen() {
  static std::optional<std::string> folder;
  return folder;
}

std::string programPath() {
  // With an error code a failed read gives an empty path instead of throwing, which leaves only
  // the override as a candidate.
  std::error_code code;
  const auto p = std::filesystem::read_symlink("/proc/self/exe", code);
  return code ? std::string() : p.string();
}

}  // namespace

std::vector<std::string> DataFolder::candidates(const std::string& program, const char* overrideFolder) {
  std::vector<std::string> out;
  if (overrideFolder && *overrideFolder) out.emplace_back(overrideFolder);
  if (program.empty()) return out;
  const std::filesystem::path bin = std::filesystem::path(program).parent_path();
  // For /opt/game/offroad these are /opt/game/data, /opt/share/offroad and /opt/data.
  out.push_back((bin / "data").string());
  out.push_back((bin.parent_path() / "share" / "offroad").string());
  out.push_back((bin.parent_path() / "data").string());
  return out;
}

std::string DataFolder::find(const std::vector<std::string>& places) {
  for (const std::string& p : places) {
    std::error_code code;
    if (std::filesystem::is_regular_file(std::filesystem::path(p) / "vehicles.json", code))
      return std::filesystem::weakly_canonical(p, code).string();
  }
  return {};
}

const std::string& DataFolder::path() {
  if (!chosen()) chosen() = find(candidates(programPath(), std::getenv("OFFROAD_DATA_DIR")));
  return *chosen();
}

std::string DataFolder::file(const std::string& relative) {
  const std::string& folder = path();
  // Without a data folder the path stays relative to the working directory.
  return folder.empty() ? relative : folder + "/" + relative;
}

std::vector<std::string> DataFolder::pictureCandidates(const std::string& program, const std::string& data) {
  std::vector<std::string> out;
  if (!data.empty()) out.push_back(data + "/pictures");
  if (program.empty()) return out;
  const std::filesystem::path bin = std::filesystem::path(program).parent_path();
  out.push_back((bin / "pictures").string());
  out.push_back((bin.parent_path() / "pictures").string());
  return out;
}

std::string DataFolder::shippedPictures() {
  for (const std::string& p : pictureCandidates(programPath(), path())) {
    std::error_code code;
    if (std::filesystem::is_directory(p, code)) return p;
  }
  return {};
}

void DataFolder::set(const std::string& folder) { chosen() = folder; }

}  // namespace offroad
