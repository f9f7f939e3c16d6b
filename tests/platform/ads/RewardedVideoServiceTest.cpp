/*
 * Checks a rewarded video from readiness through playing to its single result, with time advanced
 * by hand. A show request is recorded at once, but its result arrives only from a later update,
 * whether the video played or failed.
 */
#include "platform/ads/RewardedVideoService.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Object.h"

using namespace offroad;

namespace {

// Holds the service by reference, so it must not outlive it; now starts at zero for each new
// clock.
struct Clock {
  RewardedVideoService& service;
  double now = 0;
  void advance(double seconds) {
    const double end = now + seconds;
    while (now + 1e-9 < end) {
      now += 1.0 / 60;
      service.update(now);
    }
  }
};

TEST(RewardedVideoServiceTest, ReadinessAndResultFollowTheSettings) {
  struct Case {
    const char* name;
    AdFill fill;
    VideoOutcome video;
    bool ready;
    ShowResult result;
    bool plays;  // on screen for kPlaySeconds before reporting
  };
  const Case cases[] = {
      {"finished", AdFill::Delayed, VideoOutcome::Finished, true, ShowResult::Finished, true},
      {"skipped", AdFill::Ready, VideoOutcome::Skipped, true, ShowResult::Skipped, true},
      {"failed", AdFill::Delayed, VideoOutcome::Failed, true, ShowResult::Failed, false},
      {"unready", AdFill::Ready, VideoOutcome::Unready, false, ShowResult::Failed, false},
      // No ads at all: not ready whatever the video setting.
      {"no fill", AdFill::None, VideoOutcome::Finished, false, ShowResult::Failed, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log log;
    RewardedVideoService service(log, AdSettings{c.fill, 1.0f, c.video});
    Clock clock{service};
    // Asked before any update, so a Delayed fill does not hold readiness back here.
    EXPECT_EQ(service.isReady(), c.ready);

    std::vector<ShowResult> results;
    // The empty second member names no owner, and the callback still runs; only a token whose
    // owner has died suppresses it.
    service.show("rewardedVideo", {[&](ShowResult r) { results.push_back(r); }, {}});
    EXPECT_TRUE(results.empty()) << "never inside show()";
    EXPECT_EQ(service.isShowing(), c.plays);
    // A playing video is stopped 0.1 s short of its end, where no result may exist yet; one that
    // does not play must have reported after a single frame.
    clock.advance(c.plays ? RewardedVideoService::kPlaySeconds - 0.1 : 1.0 / 60);
    EXPECT_EQ(results.empty(), c.plays);
    clock.advance(0.1);
    EXPECT_EQ(results, std::vector<ShowResult>{c.result});
    EXPECT_FALSE(service.isShowing());
    // Requests that failed or were not ready are recorded as well.
    ASSERT_EQ(service.shownVideos().size(), 1u);
    EXPECT_EQ(service.shownVideos()[0].placement, "rewardedVideo");
  }
}

TEST(RewardedVideoServiceTest, ResultNamesAndNumbers) {
  EXPECT_STREQ(showResultName(ShowResult::Failed), "Failed");
  EXPECT_STREQ(showResultName(ShowResult::Skipped), "Skipped");
  EXPECT_STREQ(showResultName(ShowResult::Finished), "Finished");
  // The numbers are fixed along with the names, so reordering the enumerators fails here.
  EXPECT_EQ(static_cast<int>(ShowResult::Failed), 0);
  EXPECT_EQ(static_cast<int>(ShowResult::Skipped), 1);
  EXPECT_EQ(static_cast<int>(ShowResult::Finished), 2);
}

TEST(RewardedVideoServiceTest, OneVideoAtATimeAndNoCallbackForAGoneOwner) {
  Log log;
  RewardedVideoService service(log, AdSettings{});
  Clock clock{service};
  std::vector<ShowResult> kept;
  int dropped = 0;
  Object owner;
  {
    Object gone;
    // The owner is gone when the block ends, yet its video keeps the screen, which is why the next
    // request fails.
    service.show("rewardedVideo", {[&](ShowResult) { ++dropped; }, gone.lifetimeToken()});
  }
  service.show("rewardedVideo", {[&](ShowResult r) { kept.push_back(r); }, owner.lifetimeToken()});
  clock.advance(RewardedVideoService::kPlaySeconds);
  EXPECT_EQ(dropped, 0);
  EXPECT_EQ(kept, std::vector<ShowResult>{ShowResult::Failed}) << "asked for while the first one played";
}

}  // namespace
