#pragma once
// Stand-in for the second rewarded-video service. What a show does is set by AdSettings: the service is ready
// unless video is Unready or fill is None, and a show reports AdSettings::video's result (Failed when not
// ready). The engine owns one service and calls update() once per frame in its input phase; results reach
// their callbacks there, on the main thread, never inside show().
//
// Timing (wall time): a video that plays (Finished, Skipped) is on screen for kPlaySeconds and reports when it
// closes; a Failed show reports at the next update. The service plays one video at a time: a show asked for
// while one plays fails.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdSettings.h"
#include "platform/ads/ShowResult.h"

namespace offroad {

class Log;

struct VideoShowOptions {
  /// Called once with the result.
  std::function<void(ShowResult)> resultCallback;
  /// Lifetime token of the callback's owner (Object::lifetimeToken()). When set, the callback is dropped
  /// unseen once the owner is gone; when left empty the callback is always called.
  std::weak_ptr<const void> owner;
};

/// One show request, for tests and the overlay.
struct ShownVideo {
  std::string placement;
  /// Seconds of wall time when it was asked for.
  double time = 0;
  ShowResult result = ShowResult::Failed;
};

class RewardedVideoService {
 public:
  /// Seconds of wall time a video that plays stays on screen.
  static constexpr double kPlaySeconds = 2.0;

  RewardedVideoService(Log& log, const AdSettings& settings);
  RewardedVideoService(const RewardedVideoService&) = delete;
  RewardedVideoService& operator=(const RewardedVideoService&) = delete;

  /// Delivers the results that have fallen due by `unscaledNow` (seconds of wall time since start).
  void update(double unscaledNow);

  /// Whether a video can be shown now.
  bool isReady() const;
  /// Shows a video for the placement; the result comes through the options' callback at a later update.
  void show(const std::string& placement, VideoShowOptions options);

  /// A video is on screen (for the overlay).
  bool isShowing() const { return playingUntil_ > now_ + kTimeEpsilon; }
  /// Every show request, oldest first.
  const std::vector<ShownVideo>& shownVideos() const { return shown_; }

 private:
  // Wall time is summed from frame times; a due time this close counts as reached.
  static constexpr double kTimeEpsilon = 1e-6;
  struct PendingResult {
    VideoShowOptions options;
    bool hasOwner;
    ShowResult result;
    double dueAt;
  };

  Log& log_;
  AdSettings settings_;
  double now_ = 0;
  double playingUntil_ = -1;
  std::vector<PendingResult> pending_;
  std::vector<ShownVideo> shown_;
};

}  // namespace offroad
