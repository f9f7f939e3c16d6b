// The monkey soak: every scene of the game, headless, for a stretch of simulated time with the monkey at
// the controls (and the AI driver at the wheel in the levels). Built for the sanitizer stage of CI, where
// any report of AddressSanitizer or UndefinedBehaviorSanitizer ends the run with an error.
//
//   offroad_soak [--seconds S] [--seed N] [--shard I/N] [SCENE...]
//
// Without scenes, every registered scene (with --shard I/N, every N-th from the I-th, counting from 0).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Monkey.h"
#include "app/Autodrive.h"
#include "content/GameScenes.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "state/SceneNames.h"
#include "state/SharedRunValues.h"

using namespace offroad;

namespace {

int usage() {
  std::fprintf(stderr, "usage: offroad_soak [--seconds S] [--seed N] [--shard I/N] [SCENE...]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 60;
  unsigned long long seed = 1;
  int shard = 0, shards = 1;
  std::vector<std::string> scenes;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--seconds" && i + 1 < argc) seconds = std::atof(argv[++i]);
    else if (a == "--seed" && i + 1 < argc) seed = std::strtoull(argv[++i], nullptr, 10);
    else if (a == "--shard" && i + 1 < argc && std::sscanf(argv[++i], "%d/%d", &shard, &shards) == 2) continue;
    else if (!a.empty() && a[0] != '-') scenes.push_back(a);
    else return usage();
  }
  if (seconds <= 0 || seconds > 86400 || shards < 1 || shard < 0 || shard >= shards) return usage();

  constexpr int kFps = 60;
  const long frames = static_cast<long>(seconds * kFps);
  if (scenes.empty()) {
    Engine probe;
    registerGameScenes(probe.scenes());
    const std::vector<std::string> all = probe.scenes().sceneNames();
    for (size_t i = static_cast<size_t>(shard); i < all.size(); i += static_cast<size_t>(shards)) scenes.push_back(all[i]);
  }
  for (const std::string& name : scenes) {
    resetRunValues();
    Engine engine;
    registerGameScenes(engine.scenes());
    if (!engine.scenes().hasScene(name)) {
      std::fprintf(stderr, "offroad_soak: unknown scene '%s'\n", name.c_str());
      return 2;
    }
    const bool isLevel = scene_names::levelNumber(name) > 0;
    if (isLevel) engine.addModule(std::make_unique<AutodriveModule>());
    engine.scenes().loadNow(name);
    // A seed of the scene's own, so the levels do not all get the same presses.
    // (Mixed well: the engine's generator gives neighbouring seeds the same numbers one step apart.)
    uint64_t sceneSeed = seed;
    for (const char c : name) sceneSeed = (sceneSeed ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    sceneSeed ^= sceneSeed >> 31;
    sceneSeed *= 0xBF58476D1CE4E5B9ull;
    sceneSeed ^= sceneSeed >> 29;
    Monkey monkey(sceneSeed);
    long away = 0, returns = 0;
    for (long f = 0; f < frames; ++f) {
      monkey.act(engine);
      engine.frame(1.f / kFps);
      // The monkey may leave by a button; after two seconds elsewhere the soaked scene opens again.
      away = engine.scenes().activeName() == name ? 0 : away + 1;
      if (away > 2 * kFps && !engine.scenes().hasPendingLoad()) {
        engine.scenes().loadScene(name);
        ++returns;
      }
    }
    std::printf("soak: %s, %ld frames, %ld monkey actions, %ld returns%s\n", name.c_str(), frames,
                monkey.actions(), returns, isLevel ? ", autodrive" : "");
    std::fflush(stdout);
  }
  return 0;
}
