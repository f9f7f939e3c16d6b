#pragma once
// The result a rewarded video of the second service reports, with the service's own numbers.
namespace offroad {

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

/// "Failed", "Skipped" or "Finished".
inline const char* showResultName(ShowResult result) {
  switch (result) {
    case ShowResult::Failed: return "Failed";
    case ShowResult::Skipped: return "Skipped";
    case ShowResult::Finished: return "Finished";
  }
  return "Failed";
}

}  // namespace offroad
