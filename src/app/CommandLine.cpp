#include "app/CommandLine.h"

#include <iostream>
#include <memory>

#include "app/AdOverlay.h"
#include "app/CarTestCommand.h"
#include "app/Autodrive.h"
#include "app/DebugOverlay.h"
#include "app/HeadlessLoop.h"
#include "app/ProgramOptions.h"
#include "app/RecordSession.h"
#include "app/SaveCommand.h"
#include "app/SavePath.h"
#include "app/VerifyLevels.h"
#include "app/ScenarioRunner.h"
#include "app/WindowLoop.h"
#include "content/GameScenes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace offroad {

namespace {

// A headless run whose progress did not reach the record asked for.
constexpr int kExitNotSaved = 3;

int usageError(const std::string& message) {
  std::cerr << "offroad: " << message << "\n" << usageText();
  return 2;
}

ScenarioContext scenarioContext(const SceneManager& scenes) {
  ScenarioContext ctx;
  ctx.isScene = [&scenes](const std::string& name) { return scenes.hasScene(name); };
  ctx.hasMember = [](const std::string& cls, const std::string& member, bool isMethod) {
    const ClassInfo* info = Registry::instance().find(cls);
    if (!info) return false;
    return isMethod ? info->hasMethod(member) : info->field(member) != nullptr;
  };
  return ctx;
}

int play(const ProgramOptions& o) {
  EngineSettings settings;
  settings.headless = o.headless;
  settings.seed = o.seed;
  // The player's record opens once the scene and the script have been checked (RecordSession below).
  settings.savePath.clear();
  settings.ads = o.ads;
  settings.screenWidth = o.windowWidth;
  settings.screenHeight = o.windowHeight;
  Engine engine(settings);

  // Without a script a headless run shows its log; with one, the script's own lines are the output.
  const std::string logTarget = o.log ? *o.log : (o.script.empty() && o.headless ? "-" : "");
  std::string error;
  if (!engine.log().openSink(logTarget, &error)) {
    std::cerr << "offroad: " << error << "\n";
    return 2;
  }
  // Headless, what the player must know also reaches stderr when the log is not on stdout already.
  if (o.headless && logTarget != "-") engine.log().echoNotices(stderr);
  engine.addModule(std::make_unique<DebugOverlay>());
  if (o.autodrive) engine.addModule(std::make_unique<AutodriveModule>());
  engine.addModule(AudioSystem::create(engine.settings(), engine.log()));
  registerGameScenes(engine.scenes());
  if (!engine.scenes().hasScene(o.scene)) {
    std::cerr << "offroad: unknown scene '" << o.scene << "'\n";
    return 2;
  }

  std::unique_ptr<ScenarioRunner> runner;
  if (!o.script.empty()) {
    ScenarioParseResult parsed = loadScenario(o.script, scenarioContext(engine.scenes()));
    if (!parsed.script) {
      std::cerr << parsed.error << "\n";
      return 2;
    }
    runner = std::make_unique<ScenarioRunner>(engine, std::move(*parsed.script), std::cout, o.fps);
  }

  RecordSession record(engine, o.savePath);
  engine.scenes().loadNow(o.scene);
  if (!o.headless) {
    engine.addModule(std::make_unique<AdOverlay>());
    WindowOptions w;
    w.width = o.windowWidth;
    w.height = o.windowHeight;
    w.stats = o.stats;
    w.runner = runner.get();
    w.fps = o.fps;
    w.maxFrames = o.secondsGiven ? static_cast<long>(o.seconds * o.fps + 0.5) : 0;
    const int code = runWindowed(engine, w);
    record.close();
    if (code != 0) return code;
    return runner ? runner->exitCode() : 0;
  }
  // A plain headless run without a length plays ten seconds, so that `offroad --headless` ends by itself.
  const double seconds = o.secondsGiven ? o.seconds : (runner ? 0 : 10);
  const long frames = runHeadless(engine, o.fps, seconds, runner.get());
  if (!runner) std::cout << "offroad: ran " << frames << " frames headless in scene '" << engine.scenes().activeName() << "'\n";
  const bool isSaved = record.close();
  if (runner && runner->exitCode() != 0) return runner->exitCode();
  return isSaved ? 0 : kExitNotSaved;
}

}  // namespace

int runProgram(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Programs beside the game take the rest of the command line as their own.
  if (!args.empty() && args[0] == "verify-levels")
    return runVerifyLevels({args.begin() + 1, args.end()}, std::cout, std::cerr);
  ParseOutcome parsed = parseCommandLine(args);
  if (!parsed.error.empty()) return usageError(parsed.error);
  const ProgramOptions& o = parsed.options;
  if (o.help) {
    std::cout << usageText();
    return 0;
  }
  if (!o.carTestCommand.empty()) {
    const std::vector<std::string> rest(o.carTestCommand.begin() + 1, o.carTestCommand.end());
    return runCarTestCommand(rest, std::cout, std::cerr);
  }
  if (!o.saveCommand.empty()) {
    const std::vector<std::string> rest(o.saveCommand.begin() + 1, o.saveCommand.end());
    return runSaveCommand(rest, o.savePath.empty() ? defaultSavePath() : o.savePath, std::cout, std::cerr);
  }
  return play(o);
}

}  // namespace offroad
