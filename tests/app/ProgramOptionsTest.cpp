#include "app/ProgramOptions.h"

#include <gtest/gtest.h>

using namespace offroad;

namespace {

TEST(ProgramOptions, ReadsEveryOption) {
  const auto r = parseCommandLine({"--headless", "--scene", "level4", "--save", "/tmp/r.db", "--script", "a.scenario",
                                   "--seed", "7", "--fps", "30", "--seconds", "2.5", "--log", "-", "--ads", "ready",
                                   "--video", "skipped", "--window", "640x360", "--stats"});
  ASSERT_EQ(r.error, "");
  const ProgramOptions& o = r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.scene, "level4");
  EXPECT_EQ(o.savePath, "/tmp/r.db");
  EXPECT_EQ(o.script, "a.scenario");
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.fps, 30);
  EXPECT_DOUBLE_EQ(o.seconds, 2.5);
  EXPECT_EQ(*o.log, "-");
  EXPECT_EQ(o.ads.fill, AdFill::Ready);
  EXPECT_EQ(o.ads.video, VideoOutcome::Skipped);
  EXPECT_EQ(o.windowWidth, 640);
  EXPECT_EQ(o.windowHeight, 360);
  EXPECT_TRUE(o.stats);
}

TEST(ProgramOptions, SaveCommandTakesTheRestOfTheLine) {
  const auto r = parseCommandLine({"--save", "x.db", "save", "set", "Sound", "--headless"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.savePath, "x.db");
  EXPECT_EQ(r.options.saveCommand, (std::vector<std::string>{"save", "set", "Sound", "--headless"}));
}

TEST(ProgramOptions, BadOptionsAreReportedNotGuessed) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  const Case cases[] = {
      {{"--turbo"}, "unknown option '--turbo'"},
      {{"--scene"}, "option --scene needs a value"},
      {{"--fps", "0"}, "bad frame rate '0' (1 to 1000)"},
      {{"--fps", "sixty"}, "bad frame rate 'sixty' (1 to 1000)"},
      {{"--seconds", "-1"}, "bad number of seconds '-1'"},
      {{"--ads", "always"}, "bad --ads 'always' (ready, none or delayed)"},
      {{"--video", "watched"}, "bad --video 'watched' (finished, skipped, failed or unready)"},
      {{"--window", "big"}, "bad window size 'big' (for example 1280x720)"},
      {{"--seed", "-3"}, "bad seed '-3'"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.error);
    EXPECT_EQ(parseCommandLine(k.args).error, k.error);
  }
}

}  // namespace
