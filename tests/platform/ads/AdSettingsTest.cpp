/*
 * Pins the words accepted for ad fill and video outcome: matching is exact, and an unknown word
 * gives an empty result instead of a default.
 */
#include "platform/ads/AdSettings.h"

#include <gtest/gtest.h>

using namespace offroad;

TEST(AdSettingsTest, NamesFromTheCommandLine) {
  EXPECT_EQ(adFillFromName("ready"), AdFill::Ready);
  EXPECT_EQ(adFillFromName("none"), AdFill::None);
  EXPECT_EQ(adFillFromName("delayed"), AdFill::Delayed);
  EXPECT_EQ(videoOutcomeFromName("finished"), VideoOutcome::Finished);
  EXPECT_EQ(videoOutcomeFromName("skipped"), VideoOutcome::Skipped);
  EXPECT_EQ(videoOutcomeFromName("failed"), VideoOutcome::Failed);
  EXPECT_EQ(videoOutcomeFromName("unready"), VideoOutcome::Unready);
  // "finished" is a valid outcome but no fill, so the two sets of words stay separate.
  for (const char* bad : {"", "Ready", "ready ", "finished", "always"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(adFillFromName(bad));
  }
  for (const char* bad : {"", "Finished", "ready", "done"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(videoOutcomeFromName(bad));
  }
}
