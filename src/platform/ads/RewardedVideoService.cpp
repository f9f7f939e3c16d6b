/*
 * Imitates video playback by holding each show's result until its due time. show() settles the
 * result from the settings at once and queues it; update() moves the clock on and runs the
 * callbacks that have fallen due, so no result arrives without it.
 */
#include "platform/ads/RewardedVideoService.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace offroad {

namespace {
// True when the weak pointer was made from an owner, even one that has gone since.
bool wasSet(const std::weak_ptr<const void>& w) {
  // expired() cannot tell a pointer that was never set from one whose owner has gone. Owner
  // ordering can: only a pointer without any owner ranks equal to an empty one.
  const std::weak_ptr<const void> empty;
  return w.owner_before(empty) || empty.owner_before(w);
}

ShowResult resultFor(VideoOutcome outcome) {
  switch (outcome) {
    case VideoOutcome::Finished: return ShowResult::Finished;
    case VideoOutcome::Skipped: return ShowResult::Skipped;
    case VideoOutcome::Failed:
    case VideoOutcome::Unready: return ShowResult::Failed;
  }
  return ShowResult::Failed;
}
}  // namespace

RewardedVideoService::RewardedVideoService(Log& log, const AdSettings& settings) : log_(log), settings_(settings) {}

bool RewardedVideoService::isReady() const {
  return settings_.video != VideoOutcome::Unready && settings_.fill != AdFill::None;
}

void RewardedVideoService::show(const std::string& placement, VideoShowOptions options) {
  ShowResult result = isReady() ? resultFor(settings_.video) : ShowResult::Failed;
  // The running video keeps its playingUntil_. With one started at 10 s, a show at 11 s fails and
  // is due at 11, while the first still reports at 12.
  if (isShowing()) result = ShowResult::Failed;
  double dueAt = now_;
  if (result != ShowResult::Failed) {
    playingUntil_ = now_ + kPlaySeconds;
    dueAt = playingUntil_;
  }
  shown_.push_back({placement, now_, result});
  log_.info("ads: video service shows placement " + placement + ", to report " + showResultName(result));
  // Read before options is moved from in the next statement.
  const bool hasOwner = wasSet(options.owner);
  pending_.push_back({std::move(options), hasOwner, result, dueAt});
}

void RewardedVideoService::update(double unscaledNow) {
  now_ = std::max(now_, unscaledNow);
  // Callbacks may ask for new shows; those wait for a later update.
  std::vector<PendingResult> due;
  for (size_t i = 0; i < pending_.size();) {
    if (now_ + kTimeEpsilon >= pending_[i].dueAt) {
      due.push_back(std::move(pending_[i]));
      pending_.erase(pending_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  for (const PendingResult& p : due) {
    // Tested right before each call, because an earlier callback in this batch may have destroyed
    // the owner.
    if (p.hasOwner && p.options.owner.expired()) continue;
    if (p.options.resultCallback) p.options.resultCallback(p.result);
  }
}

}  // namespace offroad
