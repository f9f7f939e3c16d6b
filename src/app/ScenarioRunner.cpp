#include "app/ScenarioRunner.h"

#include <cmath>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/core/Script.h"
#include "platform/save/SaveRecord.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiEventSystem.h"

namespace offroad {

namespace {
// The scenario's own finger, kept clear of the fingers a script moves with `touch`.
constexpr int kScenarioFinger = 90;

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

bool compare(double got, const std::string& op, double want) {
  if (op == "<") return got < want;
  if (op == ">") return got > want;
  if (op == "<=") return got <= want;
  if (op == ">=") return got >= want;
  return std::fabs(got - want) <= 1e-4 * std::max(1.0, std::fabs(want));
}

Vec2 touchPoint(const Rect& guiRect, const Screen& screen) {
  const Vec2 c = guiRect.center();
  return {c.x, static_cast<float>(screen.height()) - c.y};
}
}  // namespace

ScenarioRunner::ScenarioRunner(Engine& engine, ScenarioScript script, std::ostream& out, int framesPerSecond)
    : engine_(engine), script_(std::move(script)), out_(out), fps_(framesPerSecond > 0 ? framesPerSecond : 60) {
  logStart_ = engine_.log().endIndex();
}

int ScenarioRunner::framesFor(double seconds) const { return static_cast<int>(std::lround(seconds * fps_)); }

bool ScenarioRunner::beforeFrame() {
  // The script begins once the first scene has run its first frame, so its scripts have started.
  if (firstFrame_) {
    firstFrame_ = false;
    return true;
  }
  for (;;) {
    if (!frameSteps_.empty()) {
      auto step = std::move(frameSteps_.front());
      frameSteps_.pop_front();
      step();
      return true;
    }
    if (waitFrames_ > 0) {
      --waitFrames_;
      return true;
    }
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
  Scene* s = engine_.scenes().active();
  return s ? s->find(name) : nullptr;
}

Script* ScenarioRunner::firstScriptOf(const std::string& cls) const {
  Scene* s = engine_.scenes().active();
  if (!s) return nullptr;
  Script* found = nullptr;
  s->forEachScript([&](Script& script) {
    if (found || !script.hasGameObject() || !script.gameObject().activeInHierarchy() || script.isRemoved()) return;
    const ClassInfo* info = Registry::instance().classOf(script);
    if (info && info->name == cls) found = &script;
  });
  return found;
}

bool ScenarioRunner::pressButton(const ScenarioCommand& c, bool down, bool up, int holdFrames) {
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
  if (down) frameSteps_.push_back([&input, p] { input.touchBegan(kScenarioFinger, p); });
  for (int i = 0; i < holdFrames; ++i) frameSteps_.push_back([] {});
  if (up) frameSteps_.push_back([&input, p] { input.touchEnded(kScenarioFinger, p); });
  return true;
}

void ScenarioRunner::execute(const ScenarioCommand& c) {
  Input& input = engine_.input();
  const std::string& v = c.verb;
  if (v == "wait") {
    waitFrames_ = framesFor(c.numbers[0]);
  } else if (v == "frames") {
    waitFrames_ = static_cast<long>(c.numbers[0]);
  } else if (v == "click") {
    pressButton(c, true, true, 0);
  } else if (v == "press") {
    pressButton(c, true, false, 0);
  } else if (v == "release") {
    GameObject* o = activeObject(c.args[0]);
    auto* element = o ? o->getComponent<UiElement>() : nullptr;
    if (!element) return fail(c, "release " + c.args[0], "no active button of that name");
    const Vec2 p = touchPoint(element->screenRect(engine_.screen()), engine_.screen());
    frameSteps_.push_back([&input, p] { input.touchEnded(kScenarioFinger, p); });
  } else if (v == "hold") {
    pressButton(c, true, true, std::max(0, framesFor(c.numbers[0]) - 1));
  } else if (v == "key") {
    const KeyCode key = *keyFromName(c.args[0]);
    if (c.form == "tap" || c.form == "down") frameSteps_.push_back([&input, key] { input.keyEvent(key, true); });
    if (c.form == "tap" || c.form == "up") frameSteps_.push_back([&input, key] { input.keyEvent(key, false); });
  } else if (v == "axis") {
    const std::string name = c.args[0];
    const float value = static_cast<float>(c.numbers[0]);
    frameSteps_.push_back([&input, name, value] { input.setAxis(name, value); });
  } else if (v == "touch") {
    const int id = static_cast<int>(c.numbers[0]);
    const Vec2 p{static_cast<float>(c.numbers[1]), static_cast<float>(c.numbers[2])};
    const std::string form = c.form;
    frameSteps_.push_back([&input, id, p, form] {
      if (form == "begin") input.touchBegan(id, p);
      else if (form == "move") input.touchMoved(id, p);
      else input.touchEnded(id, p);
    });
  } else if (v == "tilt") {
    const Vec3 g{static_cast<float>(c.numbers[0]), static_cast<float>(c.numbers[1]), static_cast<float>(c.numbers[2])};
    frameSteps_.push_back([&input, g] { input.setAcceleration(g); });
  } else if (v == "call") {
    Script* s = firstScriptOf(c.args[0]);
    if (!s) return fail(c, "call " + c.args[0] + "." + c.args[1], "no " + c.args[0] + " on an active object");
    if (!Registry::instance().call(*s, c.args[1])) fail(c, "call " + c.args[0] + "." + c.args[1], "no such method");
  } else if (v == "load") {
    engine_.scenes().loadScene(c.args[0]);
    frameSteps_.push_back([] {});
  } else if (v == "save") {
    if (c.form == "set") engine_.save().setString(c.args[0], c.args[1]);
    else engine_.save().setInt(c.args[0], static_cast<int>(c.numbers[0]));
  } else if (v == "screenshot") {
    std::string error;
    if (!screenshot) {
      out_ << script_.file << ":" << c.line << ": screenshot needs a window (run without --headless); skipped\n";
    } else if (!screenshot(c.args[0], error)) {
      fail(c, "screenshot " + c.args[0], error);
    }
  } else if (v == "quit") {
    quit_ = true;
  } else if (v == "expect") {
    const std::string& f = c.form;
    if (f == "scene") {
      const std::string& got = engine_.scenes().activeName();
      if (got != c.args[0]) fail(c, "scene " + c.args[0], quoted(got));
    } else if (f == "active" || f == "inactive") {
      Scene* s = engine_.scenes().active();
      GameObject* o = s ? s->find(c.args[0], true) : nullptr;
      if (!o) return fail(c, f + " " + c.args[0], "no object of that name");
      const bool active = o->activeInHierarchy();
      if (active != (f == "active")) fail(c, f + " " + c.args[0], active ? "active" : "inactive");
    } else if (f == "text") {
      GameObject* o = activeObject(c.args[0]);
      if (!o) return fail(c, "text " + c.args[0], "no active object of that name");
      auto* t = o->getComponent<Text>();
      if (!t) return fail(c, "text " + c.args[0], "an object without a text label");
      if (t->text != c.args[1]) fail(c, "text " + c.args[0] + " " + quoted(c.args[1]), quoted(t->text));
    } else if (f == "log" || f == "log-count") {
      const int got = engine_.log().count(c.args[0], logStart_);
      if (f == "log" && got == 0) fail(c, "log " + quoted(c.args[0]), "no such line");
      if (f == "log-count" && got != static_cast<int>(c.numbers[0]))
        fail(c, "log-count " + quoted(c.args[0]) + " " + std::to_string(static_cast<int>(c.numbers[0])), std::to_string(got));
    } else if (f == "save" || f == "absent") {
      std::string got;
      bool present = false;
      for (const auto& e : engine_.save().entries())
        if (e.key == c.args[0]) {
          present = true;
          got = e.isInt ? std::to_string(e.intValue) : e.textValue;
        }
      if (f == "absent") {
        if (present) fail(c, "absent " + c.args[0], quoted(got));
      } else if (!present) {
        fail(c, "save " + c.args[0] + " " + c.args[1], "absent");
      } else if (got != c.args[1]) {
        fail(c, "save " + c.args[0] + " " + c.args[1], quoted(got));
      }
    } else if (f == "timescale") {
      const double got = engine_.time().timeScale;
      if (!compare(got, "=", c.numbers[0])) fail(c, "timescale " + toText(static_cast<float>(c.numbers[0])), toText(static_cast<float>(got)));
    } else if (f == "field") {
      const std::string what = "field " + c.args[0] + "." + c.args[1] + " " + c.args[2] + " " + c.args[3];
      Script* s = firstScriptOf(c.args[0]);
      if (!s) return fail(c, what, "no " + c.args[0] + " on an active object");
      const FieldInfo* field = Registry::instance().classOf(*s)->field(c.args[1]);
      if (!field) return fail(c, what, "no such field");
      const FieldValue value = field->get(*s);
      const std::string got = toText(value);
      if (field->type == FieldType::Text || field->type == FieldType::Vec3) {
        if (c.args[2] != "=" || got != c.args[3]) fail(c, what, quoted(got));
        return;
      }
      double want = 0;
      if (c.args[3] == "true") want = 1;
      else if (c.args[3] == "false") want = 0;
      else {
        char* end = nullptr;
        want = std::strtod(c.args[3].c_str(), &end);
        if (c.args[3].empty() || *end) return fail(c, what, "a value that is not a number: " + got);
      }
      double number = 0;
      if (auto* b = std::get_if<bool>(&value)) number = *b ? 1 : 0;
      else if (auto* i = std::get_if<int>(&value)) number = *i;
      else if (auto* x = std::get_if<float>(&value)) number = *x;
      if (!compare(number, c.args[2], want)) fail(c, what, got);
    }
  }
}

}  // namespace offroad
