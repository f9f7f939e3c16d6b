#pragma once
// Where the game's data files (vehicles.json, levels/...) are. Found once at start from the program's own
// location, never from where it was built, so an installed or moved game finds its own data:
//
//   $OFFROAD_DATA_DIR                 when set (a packager's or a developer's override)
//   <program folder>/data             the build folder (the build links it to the tree's data/)
//   <program folder>/../share/offroad an installed game (/usr/bin/offroad -> /usr/share/offroad)
//   <program folder>/../data          programs one folder down in the build (tests, benchmarks)
//
// A folder counts when it holds vehicles.json.
//
// The pictures painted when the game was built (PictureCache's shipped folder) are "pictures" in the data
// folder of an installed game; in the build folder, whose data/ is the source tree's, they sit beside the
// program (or one folder up, for tests and benchmarks) so the build never writes into the tree.
#include <string>
#include <vector>

namespace offroad {

class DataFolder {
 public:
  /// The data folder, found on first use (empty when none of the places holds the data).
  static const std::string& path();
  /// `relative` inside the data folder ("vehicles.json", "levels/level1.json").
  static std::string file(const std::string& relative);
  /// The places looked at, in order, for a program at `programPath` with the given override (may be null).
  static std::vector<std::string> candidates(const std::string& programPath, const char* overrideFolder);
  /// The first candidate that holds vehicles.json, or empty.
  static std::string find(const std::vector<std::string>& candidates);
  /// The shipped pictures' folder: the first of `pictureCandidates` that exists, or empty.
  static std::string shippedPictures();
  static std::vector<std::string> pictureCandidates(const std::string& programPath, const std::string& dataFolder);
  /// Uses `folder` from now on (tests).
  static void set(const std::string& folder);
};

}  // namespace offroad
