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
  EXPECT_EQ(c[10].args, (std::vector<std::string>{"Sound", "Off"}));
  EXPECT_EQ(c[12].args[1], "LEVEL # 1 \"done\"");
  EXPECT_EQ(c[13].args, (std::vector<std::string>{"VehicleController", "speed", ">", "60"}));
  EXPECT_EQ(c[14].args[2], "=");  // the comparison defaults to equality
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
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    const auto r = parseScenario("s", k.text);
    EXPECT_FALSE(r.script);
    EXPECT_EQ(r.error, k.error);
  }
}

TEST(ScenarioScript, NamesAreCheckedAgainstTheGameBeforeAnythingRuns) {
  ScenarioContext ctx;
  ctx.isScene = [](const std::string& s) { return s == "level1"; };
  ctx.hasMember = [](const std::string& cls, const std::string& m, bool isMethod) {
    return cls == "UiController" && (isMethod ? m == "lvlComp" : m == "respCount");
  };
  EXPECT_TRUE(parseScenario("s", "load level1\ncall UiController.lvlComp\nexpect field UiController.respCount 0", ctx).script);
  EXPECT_EQ(parseScenario("s", "load level99", ctx).error, "s:1: unknown scene 'level99'");
  EXPECT_EQ(parseScenario("s", "wait 1\ncall UiController.fly", ctx).error, "s:2: unknown method 'UiController.fly'");
  EXPECT_EQ(parseScenario("s", "expect field Nobody.speed > 1", ctx).error, "s:1: unknown field 'Nobody.speed'");
}

}  // namespace
