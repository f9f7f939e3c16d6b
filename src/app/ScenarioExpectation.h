#pragma once
// The conditions of a scenario script's `expect` (and `wait until`) commands, evaluated between frames
// against the running engine. A condition that cannot be evaluated (no such object, no such script) does
// not hold; the result says what was found instead.
#include <cstddef>
#include <string>

namespace offroad {

class Engine;
class GameObject;
class Script;
struct ScenarioCommand;

struct ExpectationResult {
  bool holds = false;
  /// What was expected, as the failure line shows it ("scene level9", "field A.b > 3").
  std::string what;
  /// What was found ("\"level1\"", "no active object of that name"); empty when the condition holds.
  std::string got;
};

class ScenarioExpectation {
 public:
  /// Evaluates an `expect` command (verb "expect"). `logStart` is the first log line the script may see.
  static ExpectationResult evaluate(Engine& engine, const ScenarioCommand& expect, size_t logStart);

  /// Equality as `expect timescale` and `expect field ... =` test it: within 1e-4 of the wanted value,
  /// relative to it when |want| > 1.
  static bool nearlyEqual(double got, double want);
  /// A number as failure lines show it: up to 6 significant digits ("0.5", "60", "1e+07").
  static std::string numberText(double v);

  /// The first active object of that name in the running scene, or null.
  static GameObject* activeObject(Engine& engine, const std::string& name);
  /// The first script of that registered class on an active object of the running scene, or null.
  static Script* firstScriptOf(Engine& engine, const std::string& cls);
};

}  // namespace offroad
