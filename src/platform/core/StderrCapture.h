#pragma once
// Catches what a library writes to stderr while this object lives (the sound libraries' own lines when a
// device opens), so it can go to our log instead of the player's terminal. Uses a temporary file, so a
// chatty library can never block on a full pipe. Main thread only; nothing else may write to stderr meanwhile.
#include <string>
#include <vector>

namespace offroad {

class StderrCapture {
 public:
  StderrCapture();
  ~StderrCapture();
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  /// Ends the capture (stderr is itself again) and returns the lines written, without their line ends.
  std::vector<std::string> finish();

 private:
  int saved_ = -1;
  int file_ = -1;
};

}  // namespace offroad
