#pragma once
// The course every level scene shares until each level has its own: a road through a green valley with
// three checkpoints, coins in runs along it, a windmill and a turning sign, and the finish.
namespace offroad {

class Scene;
struct LevelSettings;

/// The settings of level `levelNumber` (1 .. 15) on the shared course.
LevelSettings sharedCourseSettings(int levelNumber);
/// The ground, road and items of the shared course (after the level's common parts).
void buildSharedCourse(Scene& scene, const LevelSettings& level);

}  // namespace offroad
