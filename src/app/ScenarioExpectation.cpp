/*
 * Decides whether one parsed condition holds in the running engine and words the outcome for a
 * failure line. evaluate branches on the command's form and reads the scene, log, clock or save
 * record; field and saved cover the longer cases, and verdict builds the result. No state is kept
 * between calls, so a condition can be evaluated again before each frame. Args and numbers are
 * indexed just as the parser filled them, with no second check of their count.
 */
#include "app/ScenarioExpectation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "app/ScenarioScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/core/Script.h"
#include "platform/save/SaveRecord.h"
#include "platform/ui/Text.h"

namespace offroad {

namespace {

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// Orderings compare exactly and only equality has a tolerance: a float 0.1f widens to about
// 0.1000000015, so "= 0.1" holds while "<= 0.1" does not. An operator other than the four tested
// here counts as "=".
bool compare(double got, const std::string& op, double want) {
  if (op == "<") return got < want;
  if (op == ">") return got > want;
  if (op == "<=") return got <= want;
  if (op == ">=") return got >= want;
  return ScenarioExpectation::nearlyEqual(got, want);
}

ExpectationResult holds(std::string what) { return {true, std::move(what), {}}; }
ExpectationResult fails(std::string what, std::string got) { return {false, std::move(what), std::move(got)}; }
// Drops got when the condition holds, which keeps ExpectationResult::got empty on success.
ExpectationResult verdict(bool ok, std::string what, std::string got) {
  return ok ? holds(std::move(what)) : fails(std::move(what), std::move(got));
}

ExpectationResult field(Engine& engine, const ScenarioCommand& c) {
  const std::string what = "field " + c.args[0] + "." + c.args[1] + " " + c.args[2] + " " + c.args[3];
  Script* s = ScenarioExpectation::firstScriptOf(engine, c.args[0]);
  if (!s) return fails(what, "no " + c.args[0] + " on an active object");
  // The class lookup can be dereferenced because firstScriptOf returns only scripts whose class it
  // has found.
  const FieldInfo* info = Registry::instance().classOf(*s)->field(c.args[1]);
  if (!info) return fails(what, "no such field");
  const FieldValue value = info->get(*s);
  const std::string got = toText(value);
  // These two types compare as text, so an ordering operator fails on them whatever the value.
  if (info->type == FieldType::Text || info->type == FieldType::Vec3)
    return verdict(c.args[2] == "=" && got == c.args[3], what, quoted(got));
  double want = 0;
  if (c.args[3] == "true") {
    want = 1;
  } else if (c.args[3] == "false") {
    want = 0;
  } else {
    char* end = nullptr;
    want = std::strtod(c.args[3].c_str(), &end);
    // strtod leaves end at the first character it cannot use, so "3x" is refused. The empty check
    // is separate because *end is then already the terminator.
    if (c.args[3].empty() || *end) return fails(what, "a value that is not a number: " + got);
  }
  double number = 0;
  if (auto* b = std::get_if<bool>(&value)) number = *b ? 1 : 0;
  else if (auto* i = std::get_if<int>(&value)) number = *i;
  else if (auto* x = std::get_if<float>(&value)) number = *x;
  return verdict(compare(number, c.args[2], want), what, got);
}

// Integers are written in decimal before the comparison, so an entry holding the integer 5 and one
// holding the text "5" both match 5, but neither matches 05.
ExpectationResult saved(Engine& engine, const ScenarioCommand& c) {
  std::string got;
  bool present = false;
  for (const auto& e : engine.save().entries())
    if (e.key == c.args[0]) {
      present = true;
      got = e.isInt ? std::to_string(e.intValue) : e.textValue;
    }
  if (c.form == "absent") return verdict(!present, "absent " + c.args[0], quoted(got));
  const std::string what = "save " + c.args[0] + " " + c.args[1];
  if (!present) return fails(what, "absent");
  return verdict(got == c.args[1], what, quoted(got));
}

}  // namespace

std::string ScenarioExpectation::numberText(double v) {
  std::ostringstream out;
  out.precision(6);
  out << v;
  return out.str();
}

// For a wanted value of 1000 the tolerance is 0.1, so 1000.05 passes and 1000.2 does not.
bool ScenarioExpectation::nearlyEqual(double got, double want) {
  return std::fabs(got - want) <= 1e-4 * std::max(1.0, std::fabs(want));
}

GameObject* ScenarioExpectation::activeObject(Engine& engine, const std::string& name) {
  Scene* s = engine.scenes().active();
  return s ? s->find(name) : nullptr;
}

Script* ScenarioExpectation::firstScriptOf(Engine& engine, const std::string& cls) {
  Scene* s = engine.scenes().active();
  if (!s) return nullptr;
  Script* found = nullptr;
  s->forEachScript([&](Script& script) {
    // Returning ends only this one visit, so the test on found is what keeps the first match from
    // being replaced by a later one.
    if (found || !script.hasGameObject() || !script.gameObject().activeInHierarchy() || script.isRemoved()) return;
    const ClassInfo* info = Registry::instance().classOf(script);
    if (info && info->name == cls) found = &script;
  });
  return found;
}

ExpectationResult ScenarioExpectation::evaluate(Engine& engine, const ScenarioCommand& c, size_t logStart) {
  const std::string& f = c.form;
  if (f == "scene") {
    const std::string& got = engine.scenes().activeName();
    return verdict(got == c.args[0], "scene " + c.args[0], quoted(got));
  }
  if (f == "active" || f == "inactive") {
    const std::string what = f + " " + c.args[0];
    Scene* s = engine.scenes().active();
    // The search includes inactive objects, since otherwise "inactive" could never hold; a missing
    // object fails both forms.
    GameObject* o = s ? s->find(c.args[0], true) : nullptr;
    if (!o) return fails(what, "no object of that name");
    const bool active = o->activeInHierarchy();
    return verdict(active == (f == "active"), what, active ? "active" : "inactive");
  }
  if (f == "text") {
    GameObject* o = activeObject(engine, c.args[0]);
    if (!o) return fails("text " + c.args[0], "no active object of that name");
    auto* t = o->getComponent<Text>();
    if (!t) return fails("text " + c.args[0], "an object without a text label");
    return verdict(t->text == c.args[1], "text " + c.args[0] + " " + quoted(c.args[1]), quoted(t->text));
  }
  if (f == "log") {
    // Counting starts at logStart, so earlier lines do not satisfy the condition.
    const int got = engine.log().count(c.args[0], logStart);
    return verdict(got > 0, "log " + quoted(c.args[0]), "no such line");
  }
  if (f == "log-count") {
    const int got = engine.log().count(c.args[0], logStart);
    const int want = static_cast<int>(c.numbers[0]);
    return verdict(got == want, "log-count " + quoted(c.args[0]) + " " + std::to_string(want), std::to_string(got));
  }
  if (f == "save" || f == "absent") return saved(engine, c);
  if (f == "timescale") {
    const double got = engine.time().timeScale;
    return verdict(nearlyEqual(got, c.numbers[0]), "timescale " + numberText(c.numbers[0]), numberText(got));
  }
  if (f == "field") return field(engine, c);
  return fails(f, "an unknown expectation");
}

}  // namespace offroad
