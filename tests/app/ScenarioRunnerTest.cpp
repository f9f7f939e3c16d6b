#include "app/ScenarioRunner.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/HeadlessLoop.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/core/Script.h"
#include "platform/save/SaveRecord.h"
#include "platform/ui/Text.h"

using namespace offroad;

namespace {

// A script with one field of every inspectable type; `frames` counts the frames it has seen.
class ScenarioProbe : public Script {
 public:
  bool flag = false;
  int count = 3;
  float speed = 60.5f;
  std::string code = "car5";
  int frames = 0;

  void start() override {
    engine().log().info("LEVEL FAILED");
    engine().log().info("LEVEL FAILED");
  }
  void update() override { ++frames; }
};

const ClassRegistration<ScenarioProbe> kProbe("ScenarioProbe", [](auto& c) {
  c.field("flag", &ScenarioProbe::flag);
  c.field("count", &ScenarioProbe::count);
  c.field("speed", &ScenarioProbe::speed);
  c.field("code", &ScenarioProbe::code);
  c.field("frames", &ScenarioProbe::frames);
});

// The fixture: scene "probeScene" with a label "READY", a hidden panel with a child that is active itself,
// a probe, two "LEVEL FAILED" lines from the probe's start, an "OLD LINE" from before the script began,
// and a record holding EarnedCash 11000 and items_0 "Sold". Time runs (scale 1).
struct ScriptRun {
  std::string output;
  int exitCode = -1;
};

ScriptRun runScript(const std::string& text) {
  Engine engine;
  engine.scenes().registerScene("probeScene", [](Scene& s) {
    s.createObject("label").addComponent<Text>().text = "READY";
    s.createObject("plain");
    GameObject& hidden = s.createObject("hidden");
    s.createObject("hiddenChild", &hidden);
    hidden.setActive(false);
    s.createObject("probe").addComponent<ScenarioProbe>();
  });
  engine.save().setInt("EarnedCash", 11000);
  engine.save().setString("items_0", "Sold");
  engine.log().info("OLD LINE");
  engine.scenes().loadNow("probeScene");

  const ScenarioParseResult parsed = parseScenario("s", text);
  EXPECT_TRUE(parsed.script) << parsed.error;
  if (!parsed.script) return {};
  std::ostringstream out;
  ScenarioRunner runner(engine, *parsed.script, out, 60);
  runHeadless(engine, 60, -1, &runner);
  return {out.str(), runner.exitCode()};
}

TEST(ScenarioRunner, EachExpectationFailsWithItsMessageAndHoldsWhereItShould) {
  struct Case {
    const char* script;
    // The whole output: empty when the expectation holds.
    const char* output;
  };
  const Case cases[] = {
      {"expect scene probeScene", ""},
      {"expect scene level9", "EXPECT FAILED s:1: scene level9, got \"probeScene\"\n"},
      {"expect active label", ""},
      {"expect active hidden", "EXPECT FAILED s:1: active hidden, got inactive\n"},
      // Active itself, but under a hidden parent: not active in the scene.
      {"expect active hiddenChild", "EXPECT FAILED s:1: active hiddenChild, got inactive\n"},
      {"expect active nobody", "EXPECT FAILED s:1: active nobody, got no object of that name\n"},
      {"expect inactive hiddenChild", ""},
      {"expect inactive label", "EXPECT FAILED s:1: inactive label, got active\n"},
      {"expect inactive nobody", "EXPECT FAILED s:1: inactive nobody, got no object of that name\n"},
      {"expect text label \"READY\"", ""},
      {"expect text label \"READ\"", "EXPECT FAILED s:1: text label \"READ\", got \"READY\"\n"},
      {"expect text hidden \"READY\"", "EXPECT FAILED s:1: text hidden, got no active object of that name\n"},
      {"expect text plain \"READY\"", "EXPECT FAILED s:1: text plain, got an object without a text label\n"},
      {"expect log \"LEVEL FAILED\"", ""},
      // Exact lines only, and only those written since the script began.
      {"expect log \"LEVEL\"", "EXPECT FAILED s:1: log \"LEVEL\", got no such line\n"},
      {"expect log \"OLD LINE\"", "EXPECT FAILED s:1: log \"OLD LINE\", got no such line\n"},
      {"expect log-count \"LEVEL FAILED\" 2", ""},
      {"expect log-count \"LEVEL FAILED\" 1", "EXPECT FAILED s:1: log-count \"LEVEL FAILED\" 1, got 2\n"},
      {"expect log-count \"OLD LINE\" 0", ""},
      {"expect save EarnedCash 11000", ""},
      {"expect save items_0 Sold", ""},
      {"expect save EarnedCash 1100", "EXPECT FAILED s:1: save EarnedCash 1100, got \"11000\"\n"},
      {"expect save lvl2 1", "EXPECT FAILED s:1: save lvl2 1, got absent\n"},
      {"expect absent lvl2", ""},
      {"expect absent EarnedCash", "EXPECT FAILED s:1: absent EarnedCash, got \"11000\"\n"},
      {"expect timescale 1", ""},
      {"expect timescale 0", "EXPECT FAILED s:1: timescale 0, got 1\n"},
      // Equality allows 1e-4 of the wanted value, no more.
      {"expect timescale 1.001", "EXPECT FAILED s:1: timescale 1.001, got 1\n"},
      {"expect field ScenarioProbe.speed = 60.5", ""},
      {"expect field ScenarioProbe.speed 60.5", ""},
      {"expect field ScenarioProbe.speed = 60.51", "EXPECT FAILED s:1: field ScenarioProbe.speed = 60.51, got 60.5\n"},
      {"expect field ScenarioProbe.speed < 61", ""},
      {"expect field ScenarioProbe.speed < 60.5", "EXPECT FAILED s:1: field ScenarioProbe.speed < 60.5, got 60.5\n"},
      {"expect field ScenarioProbe.speed > 60", ""},
      {"expect field ScenarioProbe.speed > 60.5", "EXPECT FAILED s:1: field ScenarioProbe.speed > 60.5, got 60.5\n"},
      {"expect field ScenarioProbe.speed <= 60.5", ""},
      {"expect field ScenarioProbe.speed <= 60.4", "EXPECT FAILED s:1: field ScenarioProbe.speed <= 60.4, got 60.5\n"},
      {"expect field ScenarioProbe.speed >= 60.5", ""},
      {"expect field ScenarioProbe.speed >= 60.6", "EXPECT FAILED s:1: field ScenarioProbe.speed >= 60.6, got 60.5\n"},
      {"expect field ScenarioProbe.count = 3", ""},
      {"expect field ScenarioProbe.count = 4", "EXPECT FAILED s:1: field ScenarioProbe.count = 4, got 3\n"},
      {"expect field ScenarioProbe.count > 2", ""},
      {"expect field ScenarioProbe.flag = false", ""},
      {"expect field ScenarioProbe.flag = true", "EXPECT FAILED s:1: field ScenarioProbe.flag = true, got false\n"},
      {"expect field ScenarioProbe.flag 1", "EXPECT FAILED s:1: field ScenarioProbe.flag = 1, got false\n"},
      {"expect field ScenarioProbe.code = car5", ""},
      {"expect field ScenarioProbe.code = car50", "EXPECT FAILED s:1: field ScenarioProbe.code = car50, got \"car5\"\n"},
      // Text compares for equality only.
      {"expect field ScenarioProbe.code >= car5", "EXPECT FAILED s:1: field ScenarioProbe.code >= car5, got \"car5\"\n"},
      {"expect field ScenarioProbe.count = fast",
       "EXPECT FAILED s:1: field ScenarioProbe.count = fast, got a value that is not a number: 3\n"},
      {"expect field ScenarioProbe.wings = 1", "EXPECT FAILED s:1: field ScenarioProbe.wings = 1, got no such field\n"},
      {"expect field UiController.respCount = 0",
       "EXPECT FAILED s:1: field UiController.respCount = 0, got no UiController on an active object\n"},
      // The probe's frame counter is 1 when the script begins (after the first frame); `wait until` stops
      // at the first frame the condition holds, and fails once its time is up.
      {"wait until field ScenarioProbe.frames >= 30\nexpect field ScenarioProbe.frames = 30", ""},
      {"wait until field ScenarioProbe.frames >= 1 max 0\nexpect field ScenarioProbe.frames = 1", ""},
      {"wait until field ScenarioProbe.frames >= 120 max 1\nexpect field ScenarioProbe.frames = 61",
       "EXPECT FAILED s:1: field ScenarioProbe.frames >= 120 within 1 s, got 61\n"},
      {"wait until scene level9 max 0.5", "EXPECT FAILED s:1: scene level9 within 0.5 s, got \"probeScene\"\n"},
      {"wait until active hidden max 0", "EXPECT FAILED s:1: active hidden within 0 s, got inactive\n"},
      // Without a max, 60 seconds of frames: 1 + 3600.
      {"wait until field ScenarioProbe.frames < 0\nexpect field ScenarioProbe.frames = 3601",
       "EXPECT FAILED s:1: field ScenarioProbe.frames < 0 within 60 s, got 3601\n"},
      // A failure does not stop the script: later lines still run and are reported.
      {"expect scene level9\nexpect log-count \"LEVEL FAILED\" 2\nexpect timescale 0",
       "EXPECT FAILED s:1: scene level9, got \"probeScene\"\nEXPECT FAILED s:3: timescale 0, got 1\n"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.script);
    const ScriptRun run = runScript(k.script);
    EXPECT_EQ(run.output, k.output);
    EXPECT_EQ(run.exitCode, *k.output ? 1 : 0);
  }
}

}  // namespace
