#pragma once
// The command line, parsed. Parsing never exits: it reports what is wrong so main() can print usage.
//
//   offroad [options]                       play (in a window, or --headless)
//   offroad [--save PATH] save ACTION ...   a tool: every word after its name is its own
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdSettings.h"

namespace offroad {

struct ProgramOptions {
  /// Longest run --seconds may ask for: one day.
  static constexpr double kMaximumSeconds = 86400;

  bool headless = false;
  std::string scene = "mainMenu";
  /// Saved record file; empty: the player's default record (an empty --save is refused).
  std::string savePath;
  std::string script;
  unsigned long long seed = 1;
  int fps = 60;
  /// Run length in seconds, 0 .. kMaximumSeconds. Without a script the run stops after it (0 runs no frame,
  /// the scene is still built); with a script the run ends when the script does or when this runs out,
  /// whichever is first, and running out before the script ended is a failure.
  double seconds = 0;
  bool secondsGiven = false;
  std::optional<std::string> log;
  /// Settings file; unset: the player's own in a window, the defaults headless.
  std::optional<std::string> settingsPath;
  AdSettings ads;
  bool autodrive = false;
  /// Window size; unset: the size remembered in the settings (1280 x 720 at first).
  std::optional<int> windowWidth, windowHeight;
  bool stats = false;
  bool help = false;
  bool version = false;
  /// A tool run instead of the game ("save", ...), and the words after its name.
  std::string tool;
  std::vector<std::string> toolArgs;
};

struct ParseOutcome {
  ProgramOptions options;
  /// Empty when the command line is good.
  std::string error;
};

/// The tools the command line knows (each is a word that takes the rest of the line).
const std::vector<std::string>& programTools();

ParseOutcome parseCommandLine(const std::vector<std::string>& args);
/// Short usage, printed after a command-line error.
std::string usageText();
/// --help: one line per option, the tools, and the scenes `scenes` lists.
std::string helpText(const std::vector<std::string>& scenes);
/// --version: "offroad 0.1.0".
std::string versionText();

/// A decimal number with no sign other than a leading '-', no hex, exponent or infinity: "2.5", "10", "-1".
/// nullopt for anything else ("0x10", "1e3", "inf", "", " 5").
std::optional<double> parseDecimal(const std::string& text);

}  // namespace offroad
