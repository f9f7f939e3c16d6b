#pragma once
// The proving ground "testLevel": a short course on the level scenes' common parts where the vehicle meets
// one of every level item in turn — a checkpoint, coins, a speed point (pass it at speed 80 or more), a
// stone fall, a cow and a deer beside the road, a pond off to one side, a bridge that collapses behind the
// vehicle, a rising barrier and the finish — with a rival starting just behind the player. A developer's
// scene for seeing and driving each rule; no menu leads to it. `--autodrive` takes it to "LEVEL COMPLETE".
namespace offroad {

class Scene;
class SceneManager;

namespace test_level {
inline constexpr const char* kSceneName = "testLevel";
/// Distance along the road (metres from its start) of each item, for tests and scenarios.
inline constexpr float kSpawn = 30;
inline constexpr float kCheckpoint = 110;
inline constexpr float kSpeedPoint = 280;
inline constexpr float kStoneZone = 420;
inline constexpr float kBridge = 760;
inline constexpr float kFinish = 890;
}  // namespace test_level

void buildTestLevel(Scene& scene);
void registerTestLevel(SceneManager& scenes);

}  // namespace offroad
