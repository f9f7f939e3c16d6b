#pragma once
// The command line, parsed. Parsing never exits: it reports what is wrong so main() can print usage.
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdSettings.h"

namespace offroad {

struct ProgramOptions {
  bool headless = false;
  std::string scene = "mainMenu";
  /// Saved record file; empty: the player's default record.
  std::string savePath;
  std::string script;
  unsigned long long seed = 1;
  int fps = 60;
  /// Headless run length without a script, seconds; 0: until the game quits.
  double seconds = 0;
  bool secondsGiven = false;
  std::optional<std::string> log;
  AdSettings ads;
  bool autodrive = false;
  int windowWidth = 1280, windowHeight = 720;
  bool stats = false;
  bool help = false;
  /// `save ...` sub-command and its arguments (empty when playing).
  std::vector<std::string> saveCommand;
  /// `cartest ...` sub-command and its arguments (empty when playing).
  std::vector<std::string> carTestCommand;
};

struct ParseOutcome {
  ProgramOptions options;
  /// Empty when the command line is good.
  std::string error;
};

ParseOutcome parseCommandLine(const std::vector<std::string>& args);
const char* usageText();

}  // namespace offroad
