/*
 * Runs whole engine frames on small scenes built in code and checks when scripts are called: the
 * order within a frame, delayed calls and routines, scene changes, removal and switching objects
 * on and off. A script writes its lifecycle calls as "object.call" lines into one global trace,
 * which the test fixture points at its own vector while a test runs. Tests load a scene, step it
 * with frame, frames or simulate, then compare or count trace lines. Since the trace outlives the
 * scripts, it can still be read after they are gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Registry.h"
#include "platform/core/Script.h"
#include "support/SceneFixture.h"

using namespace offroad;
using offroad::testing::SceneFixture;

namespace {

// Null outside a running test, and trace then drops the line, so calls made while the fixture
// itself is torn down are harmless to the trace.
std::vector<std::string>* gTrace = nullptr;
void trace(const std::string& s) {
  if (gTrace) gTrace->push_back(s);
}

// Writes every lifecycle call it gets into the trace, tagged with its object's name.
class Tracer : public Script {
 public:
  void awake() override { trace(gameObject().name + ".awake"); }
  void onEnable() override { trace(gameObject().name + ".enable"); }
  void onDisable() override { trace(gameObject().name + ".disable"); }
  void start() override {
    ++starts;
    trace(gameObject().name + ".start");
  }
  void fixedUpdate() override { trace(gameObject().name + ".fixed"); }
  void update() override {
    ++updates;
    trace(gameObject().name + ".update");
    if (spawnInUpdate) {
      // Cleared before the child is made, so one request gives one child however many frames
      // follow.
      spawnInUpdate = false;
      scene().createObject("child").addComponent<Tracer>();
    }
  }
  void lateUpdate() override { trace(gameObject().name + ".late"); }
  void onGui() override { trace(gameObject().name + ".gui"); }
  void onDestroy() override { trace(gameObject().name + ".destroy"); }
  void ping() { trace(gameObject().name + ".ping"); ++pings; }
  void later() { trace(gameObject().name + ".later"); }

  // Counts before it waits, so starting it already gives one tick. It has no end of its own and
  // runs until stopped.
  Routine ticker() {
    for (;;) {
      ++ticks;
      co_await WaitSeconds{0.1f};
    }
  }

  int starts = 0, updates = 0, pings = 0, ticks = 0;
  bool spawnInUpdate = false;
};

// Gives the methods the string names that invoke, invokeRepeating and cancelInvoke use below.
const ClassRegistration<Tracer> kTracer("Tracer", [](ClassBuilder<Tracer>& c) {
  c.method("ping", &Tracer::ping);
  c.method("later", &Tracer::later);
  c.field("pings", &Tracer::pings);
});

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { gTrace = &traceLines; }
  void TearDown() override { gTrace = nullptr; }
  std::vector<std::string> traceLines;
  // Declared after traceLines, so it is destroyed first and the vector outlives the engine and its
  // scripts.
  SceneFixture f;
};

TEST_F(EngineTest, OneFrameRunsThePhasesInOrder) {
  Tracer* t = nullptr;
  f.load("s", [&](Scene& s) {
    t = &s.createObject("a").addComponent<Tracer>();
    // Fields are filled before awake runs, as a scene file would.
    EXPECT_TRUE(traceLines.empty());
  });
  // Loading wakes and enables the script but does not start it; start waits for the first frame.
  EXPECT_EQ(traceLines, (std::vector<std::string>{"a.awake", "a.enable"}));
  traceLines.clear();
  // A delay of 0 does not call at once: the call comes in the next frame, between update and
  // lateUpdate.
  t->invoke("later", 0);
  f.engine.frame(0.02f);  // exactly one physics step
  EXPECT_EQ(traceLines,
            (std::vector<std::string>{"a.start", "a.fixed", "a.update", "a.later", "a.late", "a.gui"}));
}

TEST_F(EngineTest, StartRunsOnceBeforeTheFirstFrameStepAlsoForObjectsMadeDuringAFrame) {
  Tracer* a = nullptr;
  f.load("s", [&](Scene& s) { a = &s.createObject("a").addComponent<Tracer>(); });
  a->spawnInUpdate = true;
  f.frames(3);
  EXPECT_EQ(a->starts, 1);
  Tracer* child = f.scene().find("child")->getComponent<Tracer>();
  EXPECT_EQ(child->starts, 1);
  // The child was made during frame 1's frame steps: awake at once, start before its first update.
  const auto awake = std::find(traceLines.begin(), traceLines.end(), "child.awake");
  const auto start = std::find(traceLines.begin(), traceLines.end(), "child.start");
  const auto update = std::find(traceLines.begin(), traceLines.end(), "child.update");
  // This one check is enough: a missing awake or start would also be end() and fail one of the
  // comparisons below.
  ASSERT_NE(update, traceLines.end());
  EXPECT_LT(awake, start);
  EXPECT_LT(start, update);
  // Made during frame 1's updates, the child is not updated in that frame, which leaves frames 2
  // and 3.
  EXPECT_EQ(child->updates, 2);
}

TEST_F(EngineTest, TimeScaleZeroStopsPhysicsDelayedCallsAndRoutinesButNotFrameSteps) {
  Tracer* t = nullptr;
  f.load("s", [&](Scene& s) { t = &s.createObject("a").addComponent<Tracer>(); });
  f.frames(1);
  t->invoke("ping", 0.5f);
  t->startRoutine("ticker", t->ticker());
  const int ticksBefore = t->ticks;
  f.engine.time().timeScale = 0;
  traceLines.clear();
  // Simulated seconds are unscaled here: 2 s at 60 frames a second give the 120 updates expected
  // below, though game time stands still.
  f.simulate(2);
  EXPECT_EQ(std::count(traceLines.begin(), traceLines.end(), "a.fixed"), 0);
  EXPECT_EQ(std::count(traceLines.begin(), traceLines.end(), "a.update"), 120);
  EXPECT_EQ(t->pings, 0);
  EXPECT_EQ(t->ticks, ticksBefore);
  EXPECT_FLOAT_EQ(f.engine.time().deltaTime(), 0);

  f.engine.time().timeScale = 1;
  f.simulate(1);
  // The 0.5 s delay is kept through the pause and runs out within the next second of game time.
  EXPECT_EQ(t->pings, 1);
  // Ten waits of 0.1 s fit in the second; one is allowed to slip because waits end on frame
  // boundaries.
  EXPECT_GE(t->ticks, ticksBefore + 9);
  // The trace was not cleared again, but the pause added no physics steps, so these 50 of 0.02 s
  // belong to the last second.
  EXPECT_EQ(std::count(traceLines.begin(), traceLines.end(), "a.fixed"), 50);
}

TEST_F(EngineTest, DelayedCallsFireAtTheirTimeAndRepeat) {
  Tracer* t = nullptr;
  f.load("s", [&](Scene& s) { t = &s.createObject("a").addComponent<Tracer>(); });
  f.frames(1);
  t->invokeRepeating("ping", 0, 1);
  f.frames(1);
  EXPECT_EQ(t->pings, 1);  // the first call comes at once
  // The second call is due 1 s after the first: one frame plus 0.9 s falls short of it, and the
  // next 0.2 s passes it.
  f.simulate(0.9f);
  EXPECT_EQ(t->pings, 1);
  f.simulate(0.2f);
  EXPECT_EQ(t->pings, 2);
  t->cancelInvoke("ping");
  f.simulate(2);
  EXPECT_EQ(t->pings, 2);
}

TEST_F(EngineTest, DelayedCallOfAScriptWhoseSceneWasLeftNeverFires) {
  f.engine.scenes().registerScene("other", [](Scene& s) { s.createObject("b").addComponent<Tracer>(); });
  Tracer* t = nullptr;
  f.load("s", [&](Scene& s) { t = &s.createObject("a").addComponent<Tracer>(); });
  f.frames(1);
  t->invoke("ping", 0.5f);
  f.engine.scenes().loadScene("other");
  f.simulate(2);
  // Counted in the trace, not through t, because the script went with its scene.
  EXPECT_EQ(std::count(traceLines.begin(), traceLines.end(), "a.ping"), 0);
  EXPECT_EQ(f.engine.scenes().activeName(), "other");
  // The call is gone from the scheduler, not merely skipped when it came due.
  EXPECT_EQ(f.engine.scheduler().pendingCount(), 0u);
}

TEST_F(EngineTest, UnknownSceneLogsAnErrorAndTheRunningSceneStays) {
  f.load("s", [](Scene& s) { s.createObject("a"); });
  f.engine.scenes().loadScene("nowhere");
  f.frames(2);
  EXPECT_EQ(f.engine.scenes().activeName(), "s");
  ASSERT_FALSE(f.log().lines().empty());
  EXPECT_EQ(f.log().lines().back().level, LogLevel::Error);
  EXPECT_NE(f.log().lines().back().text.find("nowhere"), std::string::npos);
}

TEST_F(EngineTest, WeakHandleEmptiesWhenItsObjectIsRemoved) {
  Handle<GameObject> object;
  Handle<Tracer> script;
  f.load("s", [&](Scene& s) {
    GameObject& o = s.createObject("a");
    object = o;
    script = o.addComponent<Tracer>();
  });
  f.frames(1);
  // The removal names just the object, yet the handle to its script must empty with it.
  f.scene().removeObject(*object, 0.5f);
  f.frames(1);
  EXPECT_TRUE(object.valid());  // removal waits for its delay
  f.simulate(0.6f);
  EXPECT_FALSE(object.valid());
  EXPECT_FALSE(script.valid());
  EXPECT_EQ(std::count(traceLines.begin(), traceLines.end(), "a.destroy"), 1);
  EXPECT_EQ(f.scene().find("a"), nullptr);
}

TEST_F(EngineTest, RoutineStoppedByNameStops) {
  Tracer* t = nullptr;
  f.load("s", [&](Scene& s) { t = &s.createObject("a").addComponent<Tracer>(); });
  f.frames(1);
  t->startRoutine("ticker", t->ticker());
  EXPECT_EQ(t->ticks, 1);  // runs at once up to its first wait
  f.simulate(0.5f);
  const int ticks = t->ticks;
  // One tick at the start and at least four more from the waits of 0.1 s in half a second.
  EXPECT_GE(ticks, 5);
  EXPECT_TRUE(t->isRoutineRunning("ticker"));
  t->stopRoutine("ticker");
  EXPECT_FALSE(t->isRoutineRunning("ticker"));
  f.simulate(1);
  EXPECT_EQ(t->ticks, ticks);
}

TEST_F(EngineTest, TagLookUpIgnoresInactiveObjects) {
  f.load("s", [](Scene& s) {
    GameObject& off = s.createObject("off");
    off.tag = "Player";
    off.setActive(false);
    GameObject& parent = s.createObject("parent");
    parent.setActive(false);
    // Active itself, but under a switched-off parent, so the look-up must pass over it as well.
    GameObject& underOff = s.createObject("underOff", &parent);
    underOff.tag = "Player";
    GameObject& on = s.createObject("on");
    on.tag = "Player";
  });
  ASSERT_NE(f.scene().findWithTag("Player"), nullptr);
  EXPECT_EQ(f.scene().findWithTag("Player")->name, "on");
  f.scene().find("on")->setActive(false);
  EXPECT_EQ(f.scene().findWithTag("Player"), nullptr);
  // The second argument lets find reach an object that is switched off.
  f.scene().find("parent", true)->setActive(true);
  EXPECT_EQ(f.scene().findWithTag("Player")->name, "underOff");
}

TEST_F(EngineTest, SwitchingAnObjectOnWakesItsScriptsThenOffDisablesThem) {
  GameObject* o = nullptr;
  f.load("s", [&](Scene& s) {
    o = &s.createObject("a");
    o->setActive(false);
    o->addComponent<Tracer>();
  });
  f.frames(1);
  // An object switched off before its script was added does not even wake it.
  EXPECT_TRUE(traceLines.empty());
  o->setActive(true);
  // The frame holds one physics step because time adds up over frames: 1/60 s after the first is
  // short of 0.02 s, 2/60 s after the second is past it.
  f.frames(1);
  o->setActive(false);
  EXPECT_EQ(traceLines, (std::vector<std::string>{"a.awake", "a.enable", "a.start", "a.fixed", "a.update", "a.late",
                                                   "a.gui", "a.disable"}));
}

TEST_F(EngineTest, FrameTimeIsCappedAtAThirdOfASecond) {
  f.load("s", [](Scene& s) { s.createObject("a"); });
  f.engine.frame(2.0f);
  EXPECT_FLOAT_EQ(f.engine.time().deltaTime(), 1.f / 3.f);
  // The clock moves by the capped step too, so the other 1.67 s of a 2 s stall never enter game
  // time.
  EXPECT_NEAR(f.engine.time().time(), 1.0 / 3.0, 1e-6);
}

}  // namespace
