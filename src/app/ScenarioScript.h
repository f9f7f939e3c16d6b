#pragma once
// Scenario scripts: one command a line, `#` starts a comment, "double quotes" hold text with spaces.
// Parsing checks every line before anything runs: an unknown command, a bad number, a missing quote, an
// unknown key, scene or class gives `<file>:<line>: <message>`.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace offroad {

struct ScenarioCommand {
  int line = 0;
  /// The command word(s): "wait", "click", "key", "expect", "save"...
  std::string verb;
  /// For two-word commands, the second word ("tap", "text", "set-int"...).
  std::string form;
  /// Remaining arguments with quotes removed.
  std::vector<std::string> args;
  /// Numbers parsed from the arguments, where the command takes them.
  std::vector<double> numbers;
  /// For `wait until CONDITION [max S]` (verb "wait", form "until", numbers {S}): the condition, parsed as
  /// the `expect` command it names (verb "expect").
  std::shared_ptr<ScenarioCommand> condition;
};

struct ScenarioScript {
  std::string file;
  std::vector<ScenarioCommand> commands;
};

/// What the parser may check names against (scene names, registered classes); empty ones are not checked.
struct ScenarioContext {
  std::function<bool(const std::string&)> isScene;
  std::function<bool(const std::string& cls, const std::string& member, bool isMethod)> hasMember;
};

struct ScenarioParseResult {
  std::optional<ScenarioScript> script;
  /// `<file>:<line>: <message>` when parsing failed.
  std::string error;
};

ScenarioParseResult parseScenario(const std::string& file, const std::string& text, const ScenarioContext& context = {});
ScenarioParseResult loadScenario(const std::string& path, const ScenarioContext& context = {});

}  // namespace offroad
