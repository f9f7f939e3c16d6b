// The store's earn-cash panel: the "Loading" routine's timings, OnReward before and after tick 13, the panels
// that close, the rewarded video through the ad manager, and cash that no operation here changes.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "front/FrontTestSupport.h"
#include "platform/ads/AdNetwork.h"
#include "platform/save/SaveRecord.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "store/storescrpt.h"

using namespace offroad;
using offroad::testing::GameScreens;

namespace {

struct CashPanel : GameScreens {
  using GameScreens::GameScreens;
  storescrpt& openStore() {
    // Written before the scene opens, so the store starts with this balance and later checks can
    // tell whether an operation changed it.
    record().setInt("EarnedCash", 1234);
    open("store");
    return script<storescrpt>();
  }
  std::string loadingText() { return object("LoadingText_Temp").getComponent<Text>()->text; }
  /// Game time of the store so far, seconds.
  double now() { return f.engine.time().time(); }
  /// Frame by frame for `seconds`: every change of the loading text with its time since `since`, and the
  /// time the video-not-found panel came up (-1 if it did not).
  std::pair<std::vector<std::pair<double, std::string>>, double> watch(float seconds, double since) {
    // Samples once after each frame, so a reported time can be up to one frame later than the
    // moment the change fell due. The text at the call is the starting point and is not itself
    // reported.
    std::vector<std::pair<double, std::string>> changes;
    double notFoundAt = -1;
    std::string last = loadingText();
    // 60 matches the fixture's fixed frame of 1/60 s: 3.2 s gives 192 frames.
    const int frames = static_cast<int>(std::lround(seconds * 60));
    for (int i = 0; i < frames; ++i) {
      f.frames(1);
      if (loadingText() != last) {
        last = loadingText();
        changes.emplace_back(now() - since, last);
      }
      // The -1 is replaced once, so the time kept is that of the first frame with the panel up.
      if (notFoundAt < 0 && active("VideoNotFoundPanel")) notFoundAt = now() - since;
    }
    return {changes, notFoundAt};
  }
};

// Times are checked to the 1/60 s frame in which a 0.15 s tick falls due.
constexpr double kFrame = 1.0 / 60 + 1e-6;

TEST(StoreCashPanelTest, TheLoadingTextRunsThreeRoundsThenTheVideoNotFoundPanelShows) {
  CashPanel s;
  storescrpt& store = s.openStore();
  store.Plus_btn_press();
  EXPECT_TRUE(s.active("earnCashpanel"));
  const double t0 = s.now();
  store.WatchVideo();
  const auto [changes, notFoundAt] = s.watch(3.2f, t0);
  const char* texts[] = {"Loading", "Loading.", "Loading..", "Loading..."};
  // Twelve texts from three rounds of four, plus the final clearing. A fatal check, because the
  // lines below index up to entry 12.
  ASSERT_EQ(changes.size(), 13u);
  for (int k = 1; k <= 12; ++k) {
    // Tick 5 gives (5 - 1) % 4 = 0, so the second round begins with "Loading" again. After tick
    // 12, at 1.80 s, the text stays unchanged until tick 18 clears it.
    EXPECT_EQ(changes[static_cast<size_t>(k - 1)].second, texts[(k - 1) % 4]) << "tick " << k;
    EXPECT_NEAR(changes[static_cast<size_t>(k - 1)].first, 0.15 * k, kFrame) << "tick " << k;
  }
  EXPECT_EQ(changes[12].second, "") << "cleared at tick 18";
  EXPECT_NEAR(changes[12].first, 2.70, kFrame);
  // Tick 13 falls due at 13 x 0.15 = 1.95 s and asks for the panel, which follows 0.01 s later
  // while the loading text is still up.
  EXPECT_NEAR(notFoundAt, 1.96, kFrame);
  // The video-not-found panel replaces the store screen.
  EXPECT_FALSE(s.active("earnCashpanel"));
  EXPECT_FALSE(s.active("mainPanel"));
  EXPECT_FALSE(s.active("CarsParent"));
  EXPECT_FALSE(s.active("performanceDialog"));
  // 3.2 s would hold 21 ticks of 0.15 s, so a count of 19 shows that the routine has stopped after
  // the clearing tick.
  EXPECT_EQ(store.loadingTick(), 19);
  // Closing brings back the main panel and the vehicles, but not the earn-cash panel that was open
  // before the run.
  store.hidepanle();
  EXPECT_FALSE(s.active("VideoNotFoundPanel"));
  EXPECT_TRUE(s.active("mainPanel"));
  EXPECT_TRUE(s.active("CarsParent"));
  EXPECT_FALSE(s.active("earnCashpanel"));
  EXPECT_FALSE(s.active("LessCashUIPanel"));
  EXPECT_EQ(s.record().getInt("EarnedCash"), 1234);
}

TEST(StoreCashPanelTest, WatchVideoAgainRestartsTheRun) {
  CashPanel s;
  storescrpt& store = s.openStore();
  store.WatchVideo();
  // One second is six ticks into the first run. If that run went on, its panel would come up 0.96
  // s after the second press instead of 1.96 s.
  s.seconds(1);
  const double t1 = s.now();
  store.WatchVideo();
  EXPECT_EQ(s.loadingText(), "");
  const auto [changes, notFoundAt] = s.watch(2.2f, t1);
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(changes[0].second, "Loading");
  EXPECT_NEAR(changes[0].first, 0.15, kFrame);
  EXPECT_NEAR(notFoundAt, 1.96, kFrame) << "counted from the second press";
}

TEST(StoreCashPanelTest, OnRewardEndsTheRunButNotARequestAlreadyMade) {
  struct Case {
    const char* name;
    float rewardAfter;  // seconds after WatchVideo
    bool panel;
  };
  // 1.955 s lies after tick 13 (1.95 s) and before the panel it asked for (1.96 s).
  const Case cases[] = {{"before tick 13", 1.0f, false}, {"after tick 13", 1.955f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CashPanel s;
    storescrpt& store = s.openStore();
    store.WatchVideo();
    // Rounded to whole frames: 1.955 x 60 = 117.3 gives 117 frames, or 1.95 s, the frame in which
    // tick 13 falls due; 1.0 s gives 60 frames.
    s.f.frames(static_cast<int>(std::lround(c.rewardAfter * 60)));
    store.OnReward();
    EXPECT_EQ(s.loadingText(), "");
    // Long enough in both cases to pass 1.96 s, when the panel would appear, and 2.70 s, when an
    // unbroken run would clear its text.
    s.seconds(2);
    EXPECT_EQ(s.active("VideoNotFoundPanel"), c.panel);
    EXPECT_EQ(s.loadingText(), "") << "the run stopped";
  }
}

TEST(StoreCashPanelTest, PanelsCloseAndTheCashLabelIsRefreshed) {
  CashPanel s;
  storescrpt& store = s.openStore();
  store.NextButton();
  store.NextButton();
  store.BuyButton();
  // The balance of 1234 does not cover the third vehicle. Fatal, because the later check that this
  // panel closes would prove nothing had it never opened.
  ASSERT_TRUE(s.active("LessCashUIPanel"));
  store.Plus_btn_press();
  EXPECT_TRUE(s.active("earnCashpanel"));
  s.record().setInt("EarnedCash", 777);  // another process paid a reward meanwhile
  store.hide_all_panels();
  EXPECT_FALSE(s.active("earnCashpanel"));
  EXPECT_FALSE(s.active("LessCashUIPanel"));
  EXPECT_TRUE(s.active("mainPanel"));
  EXPECT_TRUE(s.active("performanceDialog"));
  // The record was changed directly, so the label can show 777 only because hide_all_panels read
  // the balance again.
  EXPECT_EQ(s.object("totalEarnedCash").getComponent<Text>()->text, "777");
  store.V_NotFound();
  EXPECT_TRUE(s.active("VideoNotFoundPanel"));
  s.record().setInt("EarnedCash", 5);
  store.hidepanle();
  EXPECT_EQ(s.object("totalEarnedCash").getComponent<Text>()->text, "777") << "hidepanle does not refresh";
}

TEST(StoreCashPanelTest, AMissingLoadingLabelIsReportedEveryTick) {
  CashPanel s;
  storescrpt& store = s.openStore();
  store.LoadingText_Temp = nullptr;
  store.WatchVideo();
  // 0.35 s covers the ticks at 0.15 and 0.30 s but not the one at 0.45 s: one clear and two ticks
  // make three reports.
  s.seconds(0.35f);
  EXPECT_EQ(s.f.log().count("Text Component Not Found!"), 3) << "WatchVideo's clear and two ticks";
}

TEST(StoreCashPanelTest, TheVideoButtonShowsTheAdManagersVideoAndAShownVideoEndsTheLoadingText) {
  CashPanel s(offroad::testing::withFill(AdFill::Delayed));
  storescrpt& store = s.openStore();
  Button& watch = *s.object("WatchVideo").getComponent<Button>();
  watch.onClick.invoke();
  EXPECT_TRUE(s.f.log().contains("REWARDED AD IS NOT LOADED")) << "the store's ad manager has not loaded yet";
  // Lets the first run reach its panel at 1.96 s and gives the delayed ad time to load, so that
  // the second press finds a video.
  s.seconds(2.5f);
  EXPECT_TRUE(s.active("VideoNotFoundPanel"));
  store.hidepanle();
  store.Plus_btn_press();
  watch.onClick.invoke();
  EXPECT_TRUE(s.f.log().contains("REWARDED AD IS SHOWING"));
  EXPECT_EQ(s.loadingText(), "");
  // Outlasts a full run of the loading text, so a routine left running would have brought the
  // panel up by now.
  s.seconds(3);
  EXPECT_FALSE(s.active("VideoNotFoundPanel"));
  EXPECT_EQ(s.record().getInt("EarnedCash"), 1234) << "a watched video pays nothing";
}

}  // namespace
