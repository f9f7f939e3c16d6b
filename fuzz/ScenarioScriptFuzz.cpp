// Fuzz target: the scenario script parser. Any text gives a script or one `<file>:<line>: <message>` error,
// never a crash; what it accepts respects the script's bounds.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/ScenarioScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  offroad::ScenarioContext context;
  context.isScene = [](const std::string& name) { return name == "level1" || name == "store"; };
  context.hasMember = [](const std::string& cls, const std::string& member, bool isMethod) {
    return cls == "UiController" && (isMethod ? member == "lvlComp" : member == "respCount");
  };
  const offroad::ScenarioParseResult r = offroad::parseScenario("fuzz", text, context);
  if (r.script.has_value() == !r.error.empty()) std::abort();  // exactly one of the two
  if (!r.script) {
    if (r.error.rfind("fuzz:", 0) != 0) std::abort();
    return 0;
  }
  for (const offroad::ScenarioCommand& c : r.script->commands) {
    if (c.line < 1) std::abort();
    if ((c.verb == "wait" || c.verb == "hold") && !c.numbers.empty() &&
        (c.numbers.back() < 0 || c.numbers.back() > 86400))
      std::abort();
    if (c.verb == "wait" && c.form == "until" && (!c.condition || c.condition->verb != "expect")) std::abort();
  }
  return 0;
}
