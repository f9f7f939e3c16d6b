#include "app/CommandLine.h"

#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <memory>

#include "app/AdOverlay.h"
#include "app/CarTestCommand.h"
#include "app/Autodrive.h"
#include "app/DebugOverlay.h"
#include "app/HeadlessLoop.h"
#include "app/NoticeOverlay.h"
#include "app/PaintPicturesCommand.h"
#include "app/PlayerFolders.h"
#include "app/ProgramOptions.h"
#include "app/RecordSession.h"
#include "app/SaveCommand.h"
#include "app/SavePath.h"
#include "app/VerifyLevels.h"
#include "app/ScenarioRunner.h"
#include "app/WindowLoop.h"
#include "content/GameScenes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/scene/PictureCache.h"
#include "state/SharedRunValues.h"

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

std::vector<std::string> knownScenes() {
  EngineSettings quiet;
  Engine engine(quiet);
  registerGameScenes(engine.scenes());
  return engine.scenes().sceneNames();
}

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

bool isFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

int play(const ProgramOptions& o) {
  if (!o.script.empty() && isFolder(o.script)) return usageError("--script " + o.script + " is a folder, not a script");
  EngineSettings settings;
  settings.headless = o.headless;
  settings.seed = o.seed;
  // The player's record opens once the scene and the script have been checked (RecordSession below).
  settings.savePath.clear();
  settings.ads = o.ads;
  Engine engine(settings);

  registerGameScenes(engine.scenes());
  if (!engine.scenes().hasScene(o.scene)) {
    std::cerr << "offroad: unknown scene '" << o.scene << "' (the scenes: " << joined(engine.scenes().sceneNames())
              << ")\n";
    return 2;
  }

  // A window plays with the player's settings; a headless run with the defaults (tests, benchmarks and
  // scenarios must not depend on what a player chose), unless a settings file is named.
  const std::string settingsPath = o.settingsPath ? *o.settingsPath : o.headless ? "" : PlayerFolders::settingsFile();
  engine.userSettings().load(settingsPath, engine.log());
  const WindowPlacement& placement = engine.userSettings().values().window;
  engine.screen().setSize(o.windowWidth.value_or(placement.width), o.windowHeight.value_or(placement.height));

  // Without a script a headless run shows its log; with one, the script's own lines are the output.
  const std::string logTarget = o.log ? *o.log : (o.script.empty() && o.headless ? "-" : "");
  std::string error;
  if (!engine.log().openSink(logTarget, &error)) {
    std::cerr << "offroad: " << error << "\n";
    return 2;
  }
  // Headless, what the player must know also reaches stderr when the log is not on stdout already.
  if (o.headless && logTarget != "-") engine.log().echoNotices(stderr);
  if (!o.headless) {
    const std::string logFile = PlayerFolders::logFile();
    if (!logFile.empty() && !engine.log().openRotatingFile(logFile, PlayerFolders::kLogFileBytes,
                                                           PlayerFolders::kLogFilesKept, &error))
      std::cerr << "offroad: " << error << " (the log goes nowhere else)\n";
  }
  // An override that holds no data is passed over for the places after it; say so rather than let the
  // game quietly read other files than the ones asked for.
  const char* dataOverride = std::getenv("OFFROAD_DATA_DIR");
  if (dataOverride && *dataOverride && DataFolder::find({dataOverride}).empty())
    engine.log().warning(std::string("app: OFFROAD_DATA_DIR names ") + dataOverride +
                         ", which holds no vehicles.json; it is passed over");
  // Painted pictures come with the game (painted when it was built) and are kept between runs; the cache
  // forgets this engine's log when the run ends.
  PictureCache::instance().openShipped(DataFolder::shippedPictures());
  PictureCache::instance().open(PlayerFolders::pictureCacheFolder(),
                                [&log = engine.log()](const std::string& line) { log.info(line); });
  struct CacheLogGuard {
    ~CacheLogGuard() { PictureCache::instance().open(PictureCache::instance().folder()); }
  } cacheLogGuard;
  if (DataFolder::path().empty())
    engine.log().notice("The game's data files were not found; vehicles have their standard tuning.");
  else
    engine.log().info("app: data from " + DataFolder::path());

  engine.addModule(std::make_unique<DebugOverlay>());
  engine.addModule(std::make_unique<NoticeOverlay>());
  if (o.autodrive) engine.addModule(std::make_unique<AutodriveModule>());

  std::unique_ptr<ScenarioRunner> runner;
  if (!o.script.empty()) {
    ScenarioParseResult parsed = loadScenario(o.script, scenarioContext(engine.scenes()));
    if (!parsed.script) {
      std::cerr << parsed.error << "\n";
      return 2;
    }
    runner = std::make_unique<ScenarioRunner>(engine, std::move(*parsed.script), std::cout, o.fps);
  }
  // With a script, --seconds bounds the run: a script that has not ended by then has hung, which fails.
  const long frameLimit = o.secondsGiven ? static_cast<long>(o.seconds * o.fps + 0.5) : -1;
  // What ended the run first: the game quitting (its own quit button), the frame limit, or the window closing.
  auto reportCutShort = [&](bool scriptEnded) {
    if (!runner || scriptEnded) return false;
    std::cout << "offroad: the script " << o.script << " had not ended ";
    if (engine.app().quitRequested())
      std::cout << "when the game quit\n";
    else if (frameLimit >= 0)
      std::cout << "after --seconds " << o.seconds << "\n";
    else
      std::cout << "when the window closed\n";
    return true;
  };

  RecordSession record(engine, o.savePath);
  if (o.headless) {
    engine.addModule(AudioSystem::create(engine.settings(), engine.log()));
    engine.scenes().loadNow(o.scene);
    // A plain headless run without a length plays ten seconds, so that `offroad --headless` ends by itself.
    const long frames = runHeadless(engine, o.fps, frameLimit >= 0 ? frameLimit : (runner ? -1 : 10L * o.fps),
                                    runner.get());
    if (!runner) std::cout << "offroad: ran " << frames << " frames headless in scene '" << engine.scenes().activeName() << "'\n";
    const bool isSaved = record.close();
    if (reportCutShort(runner && runner->ended())) return 1;
    if (runner && runner->exitCode() != 0) return runner->exitCode();
    return isSaved ? 0 : kExitNotSaved;
  }

  engine.scenes().loadNow(o.scene);
  engine.addModule(std::make_unique<AdOverlay>());
  WindowOptions w;
  w.width = engine.screen().width();
  w.height = engine.screen().height();
  w.fullscreen = !o.windowWidth && placement.fullscreen;
  w.vsync = engine.userSettings().values().graphics.vsync;
  w.frameCap = engine.userSettings().values().graphics.frameCap;
  w.stats = o.stats;
  w.runner = runner.get();
  w.fps = o.fps;
  w.maxFrames = frameLimit;
  // Sound opens once the window is up, so a machine without sound still shows the game at once.
  w.windowOpened = [&engine] { engine.addModule(AudioSystem::create(engine.settings(), engine.log())); };
  const int code = runWindowed(engine, w);
  record.close();
  if (engine.userSettings().isDirty()) engine.userSettings().save(engine.log());
  if (code != 0) return code;
  if (reportCutShort(runner && runner->ended())) return 1;
  return runner ? runner->exitCode() : 0;
}

using Tool = std::function<int(const ProgramOptions&)>;

// Programs beside the game: each takes the words after its name.
const std::map<std::string, Tool>& tools() {
  static const std::map<std::string, Tool> table = {
      {"cartest", [](const ProgramOptions& o) { return runCarTestCommand(o.toolArgs, std::cout, std::cerr); }},
      {"verify-levels", [](const ProgramOptions& o) { return runVerifyLevels(o.toolArgs, std::cout, std::cerr); }},
      {"paint-pictures",
       [](const ProgramOptions& o) { return runPaintPicturesCommand(o.toolArgs, std::cout, std::cerr); }},
      {"save",
       [](const ProgramOptions& o) {
         return runSaveCommand(o.toolArgs, o.savePath.empty() ? defaultSavePath() : o.savePath, std::cout, std::cerr);
       }},
  };
  return table;
}

}  // namespace

int runProgram(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  ParseOutcome parsed = parseCommandLine(args);
  if (!parsed.error.empty()) return usageError(parsed.error);
  const ProgramOptions& o = parsed.options;
  if (o.help) {
    std::cout << helpText(knownScenes());
    return 0;
  }
  if (o.version) {
    std::cout << versionText() << "\n";
    return 0;
  }
  if (!o.tool.empty()) return tools().at(o.tool)(o);
  return play(o);
}

}  // namespace offroad
