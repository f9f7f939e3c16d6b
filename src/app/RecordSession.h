#pragma once
// The player's saved record over one run of the program: opened once the command line has been checked
// (so a mistyped scene or script never touches it), and closed with a word when progress was not saved.
#include <string>

namespace offroad {

class Engine;

class RecordSession {
 public:
  /// Opens the record at `savePath`, or at its default place when empty (creating the folder). What went
  /// wrong (moved aside, cannot be saved) is in the log as the record opens, with a notice for the player.
  RecordSession(Engine& engine, const std::string& savePath);

  /// At the end of a run: writes what is pending and, when this run's progress did not reach the file
  /// asked for, logs so (an error and a notice). False then.
  bool close();

 private:
  Engine& engine_;
  /// Set when there was no place for the record at all (no home folder).
  std::string noPlace_;
};

}  // namespace offroad
