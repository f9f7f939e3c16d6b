/*
 * Feeds short scripts to parseScenario as text and compares what comes back: either a script whose
 * commands hold form, args, numbers and line, or no script and one error string. The tests go from
 * accepted syntax, through the condition nested in a wait until, to the wording of refusals and
 * the lookup of names through the callbacks of a ScenarioContext. No command is carried out here;
 * parsed data is all they look at. Errors are compared as whole strings, so rewording a message in
 * the parser means changing it here too.
 */
#include "app/ScenarioScript.h"

#include <gtest/gtest.h>

using namespace offroad;

namespace {

TEST(ScenarioScript, ParsesEveryCommandWithCommentsAndQuotes) {
  const char* text = R"(# a comment line
wait 1.5
frames 3   # trailing comment
click okObjective
hold gasPedal 0.2
key tap escape
axis Vertical -1
touch begin 1 100 200
tilt 0.1 -1 0
call UiController.lvlComp
load level2
save set Sound "Off"
save set-int EarnedCash 500
expect text label "LEVEL # 1 \"done\""
expect field VehicleController.speed > 60
expect field UiController.respCount 0
expect log-count "LEVEL FAILED" 2
quit
)";
  const auto r = parseScenario("s.scenario", text);
  ASSERT_TRUE(r.script) << r.error;
  const auto& c = r.script->commands;
  ASSERT_EQ(c.size(), 17u);
  EXPECT_EQ(c[0].line, 2);
  EXPECT_DOUBLE_EQ(c[0].numbers[0], 1.5);
  EXPECT_EQ(c[2].args[0], "okObjective");
  // The word set is not among the args, and the quotes around Off are gone.
  EXPECT_EQ(c[10].args, (std::vector<std::string>{"Sound", "Off"}));
  // Inside quotes a # starts no comment and \" becomes a plain quote, so the label text arrives
  // whole as one argument.
  EXPECT_EQ(c[12].args[1], "LEVEL # 1 \"done\"");
  // Class.member is split at the dot into two args, and the 60 stays text beside its operator.
  EXPECT_EQ(c[13].args, (std::vector<std::string>{"VehicleController", "speed", ">", "60"}));
  EXPECT_EQ(c[14].args[2], "=");  // the comparison defaults to equality
}

TEST(ScenarioScript, WaitUntilTakesAnExpectConditionAndAnOptionalMaxTime) {
  const auto r = parseScenario("s", R"(wait until scene levelSelection max 10
wait until field VehicleController.speed >= 60
wait until text label "max" max 2.5
wait until text label "max 3"
)");
  ASSERT_TRUE(r.script) << r.error;
  const auto& c = r.script->commands;
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[0].form, "until");
  EXPECT_DOUBLE_EQ(c[0].numbers[0], 10);
  ASSERT_TRUE(c[0].condition);
  EXPECT_EQ(c[0].condition->verb, "expect");
  EXPECT_EQ(c[0].condition->form, "scene");
  // The trailing max 10 belongs to the wait: the 10 lands in the wait's numbers, and neither word
  // reaches the condition's args.
  EXPECT_EQ(c[0].condition->args, (std::vector<std::string>{"levelSelection"}));
  EXPECT_EQ(c[0].condition->line, 1);
  EXPECT_DOUBLE_EQ(c[1].numbers[0], 60);  // 60 seconds when no max is given
  EXPECT_EQ(c[1].condition->args, (std::vector<std::string>{"VehicleController", "speed", ">=", "60"}));
  // A quoted "max" is the text to wait for, not the keyword.
  EXPECT_EQ(c[2].condition->args, (std::vector<std::string>{"label", "max"}));
  EXPECT_DOUBLE_EQ(c[2].numbers[0], 2.5);
  EXPECT_EQ(c[3].condition->args, (std::vector<std::string>{"label", "max 3"}));
  EXPECT_DOUBLE_EQ(c[3].numbers[0], 60);
}

TEST(ScenarioScript, ErrorsNameTheFileAndLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"fly away", "s:1: unknown command 'fly'"},
      {"wait\nwait soon", "s:1: expected: wait SECONDS"},
      {"\nwait soon", "s:2: bad number for seconds: 'soon'"},
      {"wait -1", "s:1: wait needs a time of 0 or more"},
      {"frames 2.5", "s:1: bad whole number for frames: '2.5'"},
      {"expect text label \"open", "s:1: missing closing quote"},
      {"key tap hyperspace", "s:1: unknown key 'hyperspace'"},
      {"key hit escape", "s:1: key takes tap, down or up, got 'hit'"},
      {"call lvlComp", "s:1: expected Class.member, got 'lvlComp'"},
      {"expect field A.b ~ 3", "s:1: unknown comparison '~' (use = < > <= >=)"},
      {"expect colour red", "s:1: unknown expectation 'colour'"},
      {"save set-int EarnedCash lots", "s:1: bad number for N: 'lots'"},
      {"save set-int EarnedCash 99999999999", "s:1: bad whole number for N: '99999999999'"},
      {"wait until", "s:1: expected: wait until CONDITION [max SECONDS]"},
      {"wait until max 3", "s:1: expected: wait until CONDITION [max SECONDS]"},
      {"wait until scene level1 max soon", "s:1: bad number for max seconds: 'soon'"},
      {"wait until scene level1 max -1", "s:1: wait until max needs a time of 0 or more"},
      // Times up to a day, counts and inputs within what the game can mean.
      {"wait 3e7", "s:1: time 3e7 s is longer than the 1-day limit"},
      {"wait 86401", "s:1: time 86401 s is longer than the 1-day limit"},
      {"hold gasPedal 3e7", "s:1: time 3e7 s is longer than the 1-day limit"},
      {"hold gasPedal -2", "s:1: hold needs a time of 0 or more"},
      {"wait until scene level1 max 1e9", "s:1: time 1e9 s is longer than the 1-day limit"},
      {"frames 40000000", "s:1: frame count 40000000 is more than the limit of 10000000"},
      {"wait inf", "s:1: bad number for seconds: 'inf'"},
      {"wait nan", "s:1: bad number for seconds: 'nan'"},
      {"axis Vertical 1e300", "s:1: axis value 1e300 is outside -1 to 1"},
      {"touch begin 90 10 10", "s:1: finger id 90 is outside 0 to 31"},
      {"touch begin -1 10 10", "s:1: finger id -1 is outside 0 to 31"},
      {"touch move 1 1e40 10", "s:1: x 1e40 is outside -1000000 to 1000000 pixels"},
      {"tilt 0 -1 500", "s:1: z 500 is outside -100 to 100 g"},
      {"expect log-count \"LEVEL FAILED\" -1", "s:1: log-count needs a count of 0 or more"},
      {"wait until colour red", "s:1: unknown expectation 'colour'"},
      {"wait until scene", "s:1: expected: expect scene NAME"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    const auto r = parseScenario("s", k.text);
    EXPECT_FALSE(r.script);
    EXPECT_EQ(r.error, k.error);
  }
  // A file that cannot be read has no line to name, so the error gives the path and the system's
  // reason.
  EXPECT_EQ(loadScenario("/nonexistent/run.scenario", {}).error,
            "/nonexistent/run.scenario: cannot read the script (No such file or directory)");
}

TEST(ScenarioScript, NamesAreCheckedAgainstTheGameBeforeAnythingRuns) {
  // Names are checked only through these callbacks: the first test passes no context, and its load
  // level2 is accepted unchecked.
  ScenarioContext ctx;
  ctx.isScene = [](const std::string& s) { return s == "level1"; };
  // lvlComp is known only as a method and respCount only as a field, so the script accepted below
  // also shows that call and expect field each ask for the right kind.
  ctx.hasMember = [](const std::string& cls, const std::string& m, bool isMethod) {
    return cls == "UiController" && (isMethod ? m == "lvlComp" : m == "respCount");
  };
  EXPECT_TRUE(parseScenario("s", "load level1\ncall UiController.lvlComp\nexpect field UiController.respCount 0", ctx).script);
  EXPECT_EQ(parseScenario("s", "load level99", ctx).error, "s:1: unknown scene 'level99'");
  EXPECT_EQ(parseScenario("s", "wait 1\ncall UiController.fly", ctx).error, "s:2: unknown method 'UiController.fly'");
  EXPECT_EQ(parseScenario("s", "expect field Nobody.speed > 1", ctx).error, "s:1: unknown field 'Nobody.speed'");
}

}  // namespace
