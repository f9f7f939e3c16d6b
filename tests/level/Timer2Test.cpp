// The countdown: minutes and seconds after each tick, the failure one tick after 00:00 and every second after,
// checkpoints adding time, the pause switch and the registration of the live timer.
#include "level/Timer2.h"

#include "LevelScriptFixture.h"
#include "platform/ui/Text.h"
#include "state/SharedRunValues.h"

namespace offroad::testing {
namespace {

class Timer2Test : public LevelScriptFixture {
 protected:
  Timer2& timer(float total) {
    open();
    Timer2& t = f.scene().createObject("Timer").addComponent<Timer2>();
    t.TotalTime = total;
    t.minsText = &f.scene().createObject("minsText").addComponent<Text>();
    t.secsText = &f.scene().createObject("secsText").addComponent<Text>();
    return t;
  }
  std::string shows(const Timer2& t) { return t.minsText->text + ":" + t.secsText->text; }
  /// Runs whole seconds of game time (20 frames of 0.05 s).
  void ticks(int n) { seconds(static_cast<float>(n)); }
};

TEST(Timer2Format, AtLeastTwoDigits) {
  struct Case {
    int value;
    const char* text;
  };
  for (const Case k : {Case{7, "07"}, Case{0, "00"}, Case{59, "59"}, Case{125, "125"}})
    EXPECT_EQ(Timer2::twoDigits(k.value), k.text);
}

TEST_F(Timer2Test, CountsDownFromOneFiftyNineAndFailsOneTickAfterZero) {
  Timer2& t = timer(120);
  f.frames(1);  // start: the first tick at once
  EXPECT_EQ(shows(t), "01:59");
  ticks(1);
  EXPECT_EQ(shows(t), "01:58");
  ticks(58);
  EXPECT_EQ(shows(t), "01:00");
  ticks(1);
  EXPECT_EQ(shows(t), "00:59");
  ticks(59);  // 119 ticks after the first
  EXPECT_EQ(shows(t), "00:00");
  EXPECT_EQ(logCount("LEVEL FAILED"), 0);
  ticks(1);
  EXPECT_EQ(logCount("LEVEL FAILED"), 1);
  ticks(3);
  EXPECT_EQ(logCount("LEVEL FAILED"), 4) << "and again every second while the level runs";
  EXPECT_EQ(shows(t), "00:00");
}

TEST_F(Timer2Test, NoTimeFailsAtOnceACheckpointAddsToBothAndAPauseHoldsIt) {
  Timer2& none = timer(0);
  f.frames(1);
  EXPECT_EQ(logCount("LEVEL FAILED"), 1);
  f.scene().removeObject(none.gameObject());

  Timer2& t = timer(11);
  f.frames(1);  // 10 s left
  t.CurrentTime += 30;  // what a checkpoint does
  t.TotalTime = t.CurrentTime;
  ticks(1);
  EXPECT_EQ(shows(t), "00:39");
  EXPECT_EQ(t.TotalTime, 40);

  t.isPaused = true;
  ticks(60);
  EXPECT_EQ(shows(t), "00:39");
  EXPECT_EQ(logCount("LEVEL FAILED"), 1);

  // Game time stopped (objective, pause): no tick.
  t.isPaused = false;
  f.engine.time().timeScale = 0;
  seconds(5);
  EXPECT_EQ(shows(t), "00:39");
}

TEST_F(Timer2Test, ATimeLimitWithAFractionEndsAtZeroNotBelow) {
  Timer2& t = timer(1.5f);
  f.frames(1);  // 0.5 s left
  EXPECT_EQ(shows(t), "00:00");
  ticks(1);  // -0.5 s left
  EXPECT_EQ(shows(t), "00:00");
  EXPECT_EQ(logCount("LEVEL FAILED"), 0);
  ticks(1);
  EXPECT_EQ(logCount("LEVEL FAILED"), 1);
}

TEST_F(Timer2Test, TheFirstLiveTimerStaysRegisteredAndADestroyedOneIsReplaced) {
  Timer2& first = timer(60);
  Timer2& second = f.scene().createObject("another").addComponent<Timer2>();
  EXPECT_EQ(runValues().timerInstance.get(), &first);
  (void)second;
  // A new level run: the old timer went with its scene.
  Timer2& next = timer(60);
  EXPECT_EQ(runValues().timerInstance.get(), &next);
}

}  // namespace
}  // namespace offroad::testing
