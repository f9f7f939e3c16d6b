// How long each scene of the game takes from the load call to the end of its first frame, headless: building
// its objects, their awake() and start(), its navigation mesh when it has computer-driven vehicles, and the
// frame itself. Also a 4 km terrain level with one AI driver's agent. Their peer is the main menu, the scene
// every run starts in, loaded and run one frame the same way in the same run.
// The cold cases load a scene as a new run of the program does, with the painted pictures (the dashboard,
// the menus' icons and landscape) not in memory yet: the first run of an installed game (the pictures
// shipped with it, the player's cache empty), a later run (the player's cache filled), and a run with
// nothing kept at all (every picture painted from nothing, as before pictures shipped). The shipped folder
// is painted by this program as the build paints the game's (the files carry the painting program's build
// ID, so the game's own would not count here). Their peer is the same scene's warm load.
//
//   offroad_bench --benchmark_filter=SceneLoad
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>
#include <utility>

#include "BenchReport.h"
#include "BigTerrain.h"
#include "FreshEngine.h"
#include "content/GameScenes.h"
#include "content/ShippedPictures.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/PictureCache.h"
#include "platform/scene/PictureLibrary.h"
#include "state/SceneNames.h"

namespace offroad::bench {
namespace {

constexpr float kFrame = 1.f / 60.f;
const char* const kMainMenu = "BM_SceneLoad/0";  // the peer

const std::vector<std::string>& benchScenes() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n = {"mainMenu", "store", "levelSelection"};
    for (int i = 1; i <= scene_names::kKnownLevels; ++i) n.push_back(scene_names::levelScene(i));
    n.insert(n.end(), {"testTrack", "testLevel"});
    return n;
  }();
  return names;
}

// Loads `name` and runs its first frame, timed; the engine and the unload are not.
void loadAndRun(benchmark::State& state, void (*registerScenes)(SceneManager&), const std::string& name) {
  eachFreshEngine(
      state, [registerScenes](Engine& engine) { registerScenes(engine.scenes()); },
      [&state, &name](Engine& engine) {
        if (!engine.scenes().loadNow(name)) state.SkipWithError(("no scene " + name).c_str());
        engine.frame(kFrame);
      });
}

void BM_SceneLoad(benchmark::State& state) {
  const std::string& name = benchScenes()[static_cast<size_t>(state.range(0))];
  state.SetLabel(name);
  loadAndRun(state, registerGameScenes, name);
}

// Scenes a player often loads first in a run: each with its warm case's index in benchScenes().
const std::vector<std::pair<std::string, int>>& coldScenes() {
  static const std::vector<std::pair<std::string, int>> scenes = {
      {"mainMenu", 0}, {"store", 1}, {"level1", 3}, {"level10", 12}};
  return scenes;
}

/// A folder of the benchmark's own, removed at exit, so no player's cache is read or filled.
struct BenchFolder {
  std::string path;
  explicit BenchFolder(const char* what) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/offroad-bench-" + what + "-XXXXXX";
    if (::mkdtemp(pattern.data())) path = pattern;
  }
  ~BenchFolder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

const std::string& benchCacheFolder() {
  static const BenchFolder folder("pictures");
  return folder.path;
}

/// The pictures as the build ships them, painted once per process (untimed); empty when that failed.
const std::string& benchShippedFolder() {
  static const BenchFolder folder("shipped");
  static const bool painted = !folder.path.empty() && shipped_pictures::paintInto(folder.path).empty();
  static const std::string none;
  return painted ? folder.path : none;
}

enum class FirstRun { Installed, Cached, NothingKept };

// A run's first load of a scene, with the pictures found as `kind` says.
void sceneLoadFirstInRun(benchmark::State& state, FirstRun kind) {
  const std::string& name = coldScenes()[static_cast<size_t>(state.range(0))].first;
  const char* label = kind == FirstRun::Installed ? ", first run after install: pictures shipped, cache empty"
                      : kind == FirstRun::Cached  ? ", first in a later run: pictures cached"
                                                  : ", nothing kept: every picture painted from nothing";
  state.SetLabel(name + label);
  const std::string& folder = benchCacheFolder();
  const std::string shipped = kind == FirstRun::Installed ? benchShippedFolder() : std::string();
  if (folder.empty() || (kind == FirstRun::Installed && shipped.empty()))
    state.SkipWithError("no temporary folder for the pictures");
  eachFreshEngine(
      state,
      [kind, &folder, &shipped](Engine& engine) {
        PictureCache& cache = PictureCache::instance();
        std::error_code ec;
        if (kind != FirstRun::Cached) std::filesystem::remove_all(folder, ec);
        cache.open(kind == FirstRun::NothingKept ? std::string() : folder);
        cache.openShipped(shipped);
        // Paints into the cache the first time, reads from it afterwards; either way untimed.
        if (kind == FirstRun::Cached) shipped_pictures::ensureAll();
        PictureLibrary::instance().clear();
        registerGameScenes(engine.scenes());
      },
      [&state, &name](Engine& engine) {
        if (!engine.scenes().loadNow(name)) state.SkipWithError(("no scene " + name).c_str());
        engine.frame(kFrame);
      });
  PictureCache::instance().open({});
  PictureCache::instance().openShipped({});
}

void BM_SceneLoadCold(benchmark::State& state) { sceneLoadFirstInRun(state, FirstRun::Installed); }
void BM_SceneLoadColdCached(benchmark::State& state) { sceneLoadFirstInRun(state, FirstRun::Cached); }
void BM_SceneLoadColdPainted(benchmark::State& state) { sceneLoadFirstInRun(state, FirstRun::NothingKept); }

void registerBigTerrainLevel(SceneManager& scenes) {
  scenes.registerScene("bigTerrain", [](Scene& s) {
    buildBigTerrain(s);
    s.createObject("Navigator").addComponent<NavMeshAgent>();
  });
}
void BM_SceneLoadBigTerrain(benchmark::State& state) {
  loadAndRun(state, registerBigTerrainLevel, "bigTerrain");
}

// Each scene of a list, three repetitions in milliseconds of wall time.
void eachScene(benchmark::internal::Benchmark* b, size_t scenes) {
  b->DenseRange(0, static_cast<int>(scenes) - 1)->Unit(benchmark::kMillisecond)->Repetitions(3)->UseRealTime();
}
void eachBenchScene(benchmark::internal::Benchmark* b) { eachScene(b, benchScenes().size()); }
void eachColdScene(benchmark::internal::Benchmark* b) { eachScene(b, coldScenes().size()); }

BENCHMARK(BM_SceneLoad)->Apply(eachBenchScene);
BENCHMARK(BM_SceneLoadCold)->Apply(eachColdScene);
BENCHMARK(BM_SceneLoadColdCached)->Apply(eachColdScene);
BENCHMARK(BM_SceneLoadColdPainted)->Apply(eachColdScene);
BENCHMARK(BM_SceneLoadBigTerrain)->Unit(benchmark::kMillisecond)->Repetitions(3)->UseRealTime();

const bool kRatios = [] {
  for (size_t i = 1; i < benchScenes().size(); ++i)
    addRatio("scene load to first frame, " + benchScenes()[i] + " vs the main menu",
             "BM_SceneLoad/" + std::to_string(i), kMainMenu);
  for (size_t i = 0; i < coldScenes().size(); ++i)
    addRatio("first scene load after install (pictures shipped) vs a later one, " + coldScenes()[i].first,
             "BM_SceneLoadCold/" + std::to_string(i), "BM_SceneLoad/" + std::to_string(coldScenes()[i].second));
  for (size_t i = 0; i < coldScenes().size(); ++i)
    addRatio("first scene load painting every picture from nothing vs a later one, " + coldScenes()[i].first,
             "BM_SceneLoadColdPainted/" + std::to_string(i),
             "BM_SceneLoad/" + std::to_string(coldScenes()[i].second));
  for (size_t i = 0; i < coldScenes().size(); ++i)
    addRatio("first scene load of a run with the pictures cached vs a later one, " + coldScenes()[i].first,
             "BM_SceneLoadColdCached/" + std::to_string(i),
             "BM_SceneLoad/" + std::to_string(coldScenes()[i].second));
  return addRatio("scene load to first frame, 4 km terrain level vs the main menu", "BM_SceneLoadBigTerrain",
                  kMainMenu);
}();

}  // namespace
}  // namespace offroad::bench
