#pragma once
// How the stand-in ad services fill, chosen on the command line (--ads, --video).
#include <optional>
#include <string>

namespace offroad {

enum class AdFill {
  Delayed,  // every load succeeds after about a second (the default)
  Ready,    // every load succeeds at once
  None,     // nothing ever loads
};

/// What the second rewarded-video service does when asked to show.
enum class VideoOutcome { Finished, Skipped, Failed, Unready };

struct AdSettings {
  AdFill fill = AdFill::Delayed;
  /// Seconds of wall time a load takes with AdFill::Delayed.
  float loadSeconds = 1.0f;
  VideoOutcome video = VideoOutcome::Finished;
};

std::optional<AdFill> adFillFromName(const std::string& name);
std::optional<VideoOutcome> videoOutcomeFromName(const std::string& name);

}  // namespace offroad
