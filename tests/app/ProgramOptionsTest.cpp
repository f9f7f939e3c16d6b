/*
 * Feeds argument lists to parseCommandLine and checks the options or the error text it gives back,
 * with no game started. A good line leaves the error empty; the tables of bad ones pin the whole
 * message, so a reworded message has to be changed here too. The help and version texts are
 * checked only for the parts they must hold.
 */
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
  // From the word save on, nothing is read as an option: --headless ends up in toolArgs, while the
  // --save before it still sets the path.
  const auto r = parseCommandLine({"--save", "x.db", "save", "set", "Sound", "--headless"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.savePath, "x.db");
  EXPECT_EQ(r.options.tool, "save");
  EXPECT_EQ(r.options.toolArgs, (std::vector<std::string>{"set", "Sound", "--headless"}));
  // A negative number is the tool's word, not an option.
  const auto n = parseCommandLine({"save", "set-int", "EarnedCash", "-5"});
  ASSERT_EQ(n.error, "");
  EXPECT_EQ(n.options.toolArgs, (std::vector<std::string>{"set-int", "EarnedCash", "-5"}));
}

TEST(ProgramOptions, HelpAndVersionAreAskedFor) {
  EXPECT_TRUE(parseCommandLine({"--help"}).options.help);
  EXPECT_TRUE(parseCommandLine({"-h"}).options.help);
  EXPECT_TRUE(parseCommandLine({"--version"}).options.version);
  // rfind from position 0 can match only at the start, so this is a prefix test that leaves the
  // version itself open.
  EXPECT_EQ(versionText().rfind("offroad ", 0), 0u);
  // One line per option, and the scenes at the end.
  const std::string help = helpText({"mainMenu", "level1"});
  for (const char* option : {"--headless", "--scene", "--save", "--script", "--seed", "--fps", "--seconds",
                             "--settings", "--log", "--ads", "--video", "--autodrive", "--window", "--stats",
                             "--version", "--help"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
  EXPECT_NE(help.find("Scenes: mainMenu level1"), std::string::npos) << help;
}

// The upper bound is inclusive: 86400, the seconds in a day, passes and 86401 does not. Forms that
// strtod would take, such as 0x10, 1e3, inf, nan and a leading space, are refused.
TEST(ProgramOptions, SecondsAreReadAsWrittenAndWithinADay) {
  // Rows: --seconds text, what it means (-1: refused).
  const std::pair<const char*, double> cases[] = {
      {"2.5", 2.5}, {"0", 0}, {"10", 10}, {".5", 0.5}, {"86400", 86400},
      {"86401", -1}, {"-1", -1}, {"0x10", -1}, {"1e3", -1}, {"inf", -1}, {"nan", -1}, {"", -1}, {" 5", -1},
      {"5s", -1}, {"1.2.3", -1},
  };
  for (const auto& [text, seconds] : cases) {
    SCOPED_TRACE(text);
    const auto r = parseCommandLine({"--seconds", text});
    // The marker for a refused row is negative because 0 is a valid number of seconds.
    if (seconds < 0) {
      EXPECT_EQ(r.error, std::string("bad number of seconds '") + text + "' (a decimal number from 0 to 86400)");
    } else {
      EXPECT_EQ(r.error, "");
      EXPECT_DOUBLE_EQ(r.options.seconds, seconds);
    }
  }
}

TEST(ProgramOptions, BadOptionsAreReportedNotGuessed) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // Some rows sit right at a limit: 1001 is one past the highest frame rate, 0 one below the
  // lowest. 100x100 is well formed yet refused just like big, so the form alone does not make a
  // window size valid.
  const Case cases[] = {
      {{"--turbo"}, "unknown option '--turbo'"},
      {{"--scene"}, "option --scene needs a value"},
      {{"--fps", "0"}, "bad frame rate '0' (1 to 1000)"},
      {{"--fps", "sixty"}, "bad frame rate 'sixty' (1 to 1000)"},
      {{"--headless", "stray"}, "unexpected argument 'stray'"},
      {{"--fps", "1001"}, "bad frame rate '1001' (1 to 1000)"},
      {{"--fps", "0x10"}, "bad frame rate '0x10' (1 to 1000)"},
      {{"--save", ""}, "--save needs a file name (an empty one would mean the player's own record)"},
      {{"--script", ""}, "--script needs a file name"},
      {{"--settings", ""}, "--settings needs a file name"},
      {{"--log", ""}, "--log needs a file name, or - for stdout"},
      {{"--window", "100x100"}, "bad window size '100x100' (for example 1280x720)"},
      {{"--ads", "always"}, "bad --ads 'always' (ready, none or delayed)"},
      {{"--video", "watched"}, "bad --video 'watched' (finished, skipped, failed or unready)"},
      {{"--window", "big"}, "bad window size 'big' (for example 1280x720)"},
      {{"--seed", "-3"}, "bad seed '-3' (a whole number from 0 to 9223372036854775807)"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.error);
    EXPECT_EQ(parseCommandLine(k.args).error, k.error);
  }
}

}  // namespace
