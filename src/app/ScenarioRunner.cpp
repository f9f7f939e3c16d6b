/*
 * Plays a parsed script in the gaps between frames. Each beforeFrame call first serves what still
 * needs frames: queued input steps, then a plain wait, then a pending `wait until`. Only when none
 * is left does it hand the next command to execute, which either acts at once or sets up one of
 * those three. The loop goes on until something needs a frame or the script ends, so commands that
 * take no time run back to back before the same frame. Failures are counted and printed, and the
 * script carries on after them.
 */
#include "app/ScenarioRunner.h"

#include "app/ScenarioExpectation.h"

#include <cmath>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/core/Script.h"
#include "platform/save/SaveRecord.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiEventSystem.h"

namespace offroad {

namespace {
// The scenario's own finger, kept clear of the fingers a script moves with `touch`.
constexpr int kScenarioFinger = 90;

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// Flips y, because the rectangle counts from the opposite edge to touches: on a screen 720 pixels
// high, a centre at y 100 becomes a touch at y 620.
Vec2 touchPoint(const Rect& guiRect, const Screen& screen) {
  const Vec2 c = guiRect.center();
  return {c.x, static_cast<float>(screen.height()) - c.y};
}
}  // namespace

ScenarioRunner::ScenarioRunner(Engine& engine, ScenarioScript script, std::ostream& out, int framesPerSecond)
    : engine_(engine), script_(std::move(script)), out_(out), fps_(framesPerSecond > 0 ? framesPerSecond : 60) {
  logStart_ = engine_.log().endIndex();
}

long ScenarioRunner::framesFor(double seconds) const { return std::lround(seconds * fps_); }

bool ScenarioRunner::beforeFrame() {
  // The script begins once the first scene has run its first frame, so its scripts have started.
  if (firstFrame_) {
    firstFrame_ = false;
    return true;
  }
  for (;;) {
    if (!frameSteps_.empty()) {
      FrameStep& step = frameSteps_.front();
      // The action is taken out of the step before it runs, so a step that lasts several frames
      // acts only before its first.
      if (step.act) std::exchange(step.act, nullptr)();
      if (--step.frames <= 0) frameSteps_.pop_front();
      return true;
    }
    if (waitFrames_ > 0) {
      --waitFrames_;
      return true;
    }
    if (until_) {
      const ExpectationResult r = ScenarioExpectation::evaluate(engine_, *until_->condition, logStart_);
      // The condition is tested before the time left, so a limit of 0 still gets one test, and a
      // limit of 60 frames gets up to 61.
      if (!r.holds && untilFramesLeft_ > 0) {
        --untilFramesLeft_;
        return true;
      }
      if (!r.holds) fail(*until_, r.what + " within " + ScenarioExpectation::numberText(until_->numbers[0]) + " s", r.got);
      // Met or timed out, control goes on to the next command without giving up a frame.
      until_ = nullptr;
    }
    // Reached only with no step or wait pending, so a click at the end of the script still gets
    // its release frame.
    if (quit_ || next_ >= script_.commands.size() || engine_.app().quitRequested()) {
      ended_ = true;
      return false;
    }
    execute(script_.commands[next_++]);
  }
}

void ScenarioRunner::fail(const ScenarioCommand& c, const std::string& what, const std::string& got) {
  ++failures_;
  out_ << "EXPECT FAILED " << script_.file << ":" << c.line << ": " << what << ", got " << got << "\n";
  out_.flush();
}

GameObject* ScenarioRunner::activeObject(const std::string& name) const {
  return ScenarioExpectation::activeObject(engine_, name);
}

Script* ScenarioRunner::firstScriptOf(const std::string& cls) const {
  return ScenarioExpectation::firstScriptOf(engine_, cls);
}

bool ScenarioRunner::pressButton(const ScenarioCommand& c, bool down, bool up, long holdFrames) {
  const std::string& name = c.args[0];
  const std::string what = c.verb + " " + name;
  GameObject* o = activeObject(name);
  if (!o) {
    fail(c, what, "no active object of that name");
    return false;
  }
  auto* button = o->getComponent<Button>();
  auto* element = o->getComponent<UiElement>();
  if (!button || !element) {
    fail(c, what, "an object that is not a button");
    return false;
  }
  Screen& screen = engine_.screen();
  const Rect rect = element->screenRect(screen);
  if (down && engine_.fullScreenAdShowing()) {
    fail(c, what, "a full-screen ad over it (wait until it closes)");
    return false;
  }
  if (down) {
    Button* top = UiEventSystem::buttonAt(engine_.scene(), screen, rect.center());
    if (top != button) {
      fail(c, what, top ? "it covered by " + quoted(top->gameObject().name) : std::string("a button that cannot be pressed"));
      return false;
    }
  }
  const Vec2 p = touchPoint(rect, screen);
  Input& input = engine_.input();
  // The point is fixed here, so the release lands where the touch began even if the button moves
  // in the meantime.
  if (down) frameSteps_.push_back({[&input, p] { input.touchBegan(kScenarioFinger, p); }, 1 + holdFrames});
  if (up) frameSteps_.push_back({[&input, p] { input.touchEnded(kScenarioFinger, p); }});
  return true;
}

void ScenarioRunner::execute(const ScenarioCommand& c) {
  Input& input = engine_.input();
  const std::string& v = c.verb;
  if (v == "wait" && c.form == "until") {
    // The pointer stays valid because script_.commands is not changed after construction.
    until_ = &c;
    untilFramesLeft_ = framesFor(c.numbers[0]);
  } else if (v == "wait") {
    waitFrames_ = framesFor(c.numbers[0]);
  } else if (v == "frames") {
    waitFrames_ = static_cast<long>(c.numbers[0]);
  } else if (v == "click") {
    pressButton(c, true, true, 0);
  } else if (v == "press") {
    pressButton(c, true, false, 0);
  } else if (v == "release") {
    // Uses the element's present position and makes no check for ads or covering buttons.
    GameObject* o = activeObject(c.args[0]);
    auto* element = o ? o->getComponent<UiElement>() : nullptr;
    if (!element) return fail(c, "release " + c.args[0], "no active button of that name");
    const Vec2 p = touchPoint(element->screenRect(engine_.screen()), engine_.screen());
    frameSteps_.push_back(FrameStep{[&input, p] { input.touchEnded(kScenarioFinger, p); }});
  } else if (v == "hold") {
    // The step adds one frame itself, hence the minus 1: 0.5 s at 60 frames a second is 30 frames,
    // passed as 29. A time of 0 still holds for one frame.
    pressButton(c, true, true, std::max(0L, framesFor(c.numbers[0]) - 1));
  } else if (v == "key") {
    // The parser has already refused unknown names, so the result can be dereferenced.
    const KeyCode key = *keyFromName(c.args[0]);
    // A tap queues both steps: the key goes down before one frame and up before the next.
    if (c.form == "tap" || c.form == "down") frameSteps_.push_back(FrameStep{[&input, key] { input.keyEvent(key, true); }});
    if (c.form == "tap" || c.form == "up") frameSteps_.push_back(FrameStep{[&input, key] { input.keyEvent(key, false); }});
  } else if (v == "axis") {
    const std::string name = c.args[0];
    const float value = static_cast<float>(c.numbers[0]);
    frameSteps_.push_back(FrameStep{[&input, name, value] { input.setAxis(name, value); }});
  } else if (v == "touch") {
    const int id = static_cast<int>(c.numbers[0]);
    const Vec2 p{static_cast<float>(c.numbers[1]), static_cast<float>(c.numbers[2])};
    const std::string form = c.form;
    frameSteps_.push_back(FrameStep{[&input, id, p, form] {
      if (form == "begin") input.touchBegan(id, p);
      else if (form == "move") input.touchMoved(id, p);
      else input.touchEnded(id, p);
    }});
  } else if (v == "tilt") {
    const Vec3 g{static_cast<float>(c.numbers[0]), static_cast<float>(c.numbers[1]), static_cast<float>(c.numbers[2])};
    frameSteps_.push_back(FrameStep{[&input, g] { input.setAcceleration(g); }});
  } else if (v == "call") {
    Script* s = firstScriptOf(c.args[0]);
    if (!s) return fail(c, "call " + c.args[0] + "." + c.args[1], "no " + c.args[0] + " on an active object");
    if (!Registry::instance().call(*s, c.args[1])) fail(c, "call " + c.args[0] + "." + c.args[1], "no such method");
  } else if (v == "load") {
    engine_.scenes().loadScene(c.args[0]);
    // An empty step lets one frame run after the request before the next command is executed.
    frameSteps_.push_back({});
  } else if (v == "save") {
    if (c.form == "set") engine_.save().setString(c.args[0], c.args[1]);
    else engine_.save().setInt(c.args[0], static_cast<int>(c.numbers[0]));
  } else if (v == "screenshot") {
    std::string error;
    if (!screenshot) {
      // Not counted as a failure, so a headless run can still exit with 0.
      out_ << script_.file << ":" << c.line << ": screenshot needs a window (run without --headless); skipped\n";
    } else if (!screenshot(c.args[0], error)) {
      fail(c, "screenshot " + c.args[0], error);
    }
  } else if (v == "quit") {
    quit_ = true;
  } else if (v == "expect") {
    const ExpectationResult r = ScenarioExpectation::evaluate(engine_, c, logStart_);
    if (!r.holds) fail(c, r.what, r.got);
  }
}

}  // namespace offroad
