/*
 * Maps option words to enum values. Matching is exact and case-sensitive; anything else, including
 * an empty string, gives nullopt, so callers can tell a bad name from a valid choice.
 */
#include "platform/ads/AdSettings.h"

namespace offroad {

std::optional<AdFill> adFillFromName(const std::string& name) {
  if (name == "ready") return AdFill::Ready;
  if (name == "none") return AdFill::None;
  if (name == "delayed") return AdFill::Delayed;
  return std::nullopt;
}

std::optional<VideoOutcome> videoOutcomeFromName(const std::string& name) {
  if (name == "finished") return VideoOutcome::Finished;
  if (name == "skipped") return VideoOutcome::Skipped;
  if (name == "failed") return VideoOutcome::Failed;
  if (name == "unready") return VideoOutcome::Unready;
  return std::nullopt;
}

}  // namespace offroad
