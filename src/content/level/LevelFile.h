#pragma once
// Reading and checking a level file (data/levels/levelN.json; the format is in docs/LEVELS.md). A file that
// cannot be played gives one error naming the file and the field, for example
//   level7.json: items[12].at: 4200 m is past the end of the course (3100 m)
// and nothing else: no half-read level ever reaches the builder.
#include <optional>
#include <string>

#include "content/level/LevelDescription.h"

namespace offroad {

struct LevelLoadResult {
  std::optional<LevelDescription> level;
  /// Empty when `level` is set.
  std::string error;
  bool ok() const { return level.has_value(); }
};

class LevelFile {
 public:
  /// The finish line stands at the course's last control point; the road runs on this many metres
  /// straight ahead past it, so drivers cross the line at speed.
  static constexpr float kRunOut = 70;
  /// The game's level folder (data/levels).
  static std::string directory();
  /// data/levels/<name>.json, e.g. pathOf("level3").
  static std::string pathOf(const std::string& levelName);
  /// Reads and checks a file; its file name (without folder) names it in errors.
  static LevelLoadResult load(const std::string& path);
  /// Parses and checks JSON text; `fileName` ("level7.json") names it in errors and picks the finish rule
  /// of the level scene of that name (level6: three checkpoints, level7: 25 coins, level8: three speed
  /// points), which the file must make possible.
  static LevelLoadResult parse(const std::string& text, const std::string& fileName);
};

}  // namespace offroad
