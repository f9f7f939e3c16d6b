#pragma once
// `offroad verify-levels [--vehicle CODE] [--trace] [LEVEL...]`: the AI driver drives each level headless
// on the player's vehicle, from the objective panel to the result, and one line per level tells how it
// went. All levels completing within their time limits exits 0; anything else exits 1 (2 for a bad
// command line).
#include <iosfwd>
#include <string>
#include <vector>

namespace offroad {

struct LevelVerdict {
  std::string level;
  int vehicle = 110;
  /// Game seconds from the objective panel to crossing the finish line; negative when it was not crossed.
  float finishTime = -1;
  float timeLimit = 0;
  int coins = 0, checkpoints = 0, speedPointPasses = 0;
  /// "complete", "failed", "timeout", "unloadable".
  std::string result;
  /// What went wrong, for results other than "complete".
  std::string detail;
  bool completed() const { return result == "complete"; }
};

/// Drives one level to its end. `trace` (may be null) gets a progress line every 5 s of game time.
LevelVerdict verifyLevel(const std::string& level, int vehicleCode, std::ostream* trace = nullptr);
/// One line of the table: level, vehicle, finish time, time limit, margin, coins, checkpoints, speed-point
/// passes, result.
std::string verdictLine(const LevelVerdict& v);
/// The subcommand; `args` are the words after "verify-levels".
int runVerifyLevels(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace offroad
