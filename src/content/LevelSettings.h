#pragma once
// What the common parts of a level scene take from the level: its number, the objective, the time limit, the
// spawn points, the course the AI driver follows and the counters it shows. A level builder fills one (from its data file, or the
// shared course) and calls buildLevelCommonParts with it.
#include <string>
#include <vector>

#include "content/prefabs/PrefabPlace.h"

namespace offroad {

/// The in-play counters a level shows: only those of the items it holds.
struct LevelCounters {
  bool coins = false;
  bool checkpoints = false;
  bool speedPoints = false;
  bool operator==(const LevelCounters&) const = default;
};

struct LevelSettings {
  /// 1 .. 15 for "level1" .. "level15"; 0 for a scene of another name (the proving ground).
  int levelNumber = 1;
  /// The objective panel's title ("LEVEL 3" when empty) and text.
  std::string title;
  std::string objective = "Reach the finish before the time runs out.";
  /// The countdown, seconds, above 0; with hasTimer false the level has no countdown.
  float timeLimit = 180;
  bool hasTimer = true;
  /// Places on the road where a respawn puts the vehicle, at least one; the vehicles start on the first.
  std::vector<Place> spawnPoints;
  /// The course's points in driving order, on the road (the AI driver and --autodrive follow them).
  std::vector<Vec3> course;
  /// Which counters the in-play panel shows.
  LevelCounters counters;

  /// Empty when the level can be built; otherwise "<level>: <field> ..." for the first problem.
  std::string validate() const;
  /// "LEVEL <n>" or the title.
  std::string objectiveTitle() const;
};

}  // namespace offroad
