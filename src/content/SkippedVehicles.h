#pragma once
// The vehicles a screen leaves out because their data could not be read or built. Each one gets its error
// line in the log as it is skipped; tellPlayer() then puts one notice on screen for all of them, so a player
// whose vehicle data is broken learns why a vehicle is missing instead of meeting an empty road.
#include <string>

namespace offroad {

class Log;

class SkippedVehicles {
 public:
  explicit SkippedVehicles(Log& log) : log_(log) {}

  /// Logs "content: vehicle skipped: <error>" (the error names the file and the field).
  void add(const std::string& error);
  /// Counts a vehicle left out whose caller wrote its own log line.
  void note(const std::string& error);
  /// One notice naming the first error and how many more there were; nothing when none was skipped.
  void tellPlayer() const;

 private:
  Log& log_;
  std::string first_;
  int count_ = 0;
};

}  // namespace offroad
