#pragma once
// A level as its data file describes it (docs/LEVELS.md): the terrain's shape, the course, the items placed
// along it, spawn points, opponents, the time limit, the objective and the look. LevelFile reads and checks
// one; LevelBuilder turns it into a scene. Units: metres, seconds, degrees; colours 0..1.
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "content/LevelSettings.h"
#include "platform/math/Vector.h"

namespace offroad {

enum class RoadSurface { Asphalt, Gravel, Dirt, Mud, Sand };

/// The height field's recipe: a seed and the strength and size of hills, ridges and valleys.
struct TerrainShape {
  /// Width (x) and length (z) of the world, metres; the world's centre is the origin.
  Vec2 size{1200, 1200};
  /// Height samples per side.
  int resolution = 257;
  int seed = 1;
  /// Rolling hills: height (metres, crest to trough about twice this) and wavelength (metres).
  float hillHeight = 12, hillScale = 260;
  /// Sharp crests.
  float ridgeHeight = 0, ridgeScale = 320;
  /// Broad hollows.
  float valleyDepth = 0, valleyScale = 520;
  /// The rim that closes the world: how high the ground rises over the last `edgeWidth` metres.
  float edgeHeight = 30, edgeWidth = 60;
  /// Texture layer of the open ground: "grass", "dirt" or "sand".
  std::string ground = "grass";
  /// Share of the open ground (0..1) covered by sand patches of about `sandScale` metres.
  float sandCover = 0, sandScale = 140;
  /// Trees and rocks per hectare scattered off the road.
  float trees = 0, rocks = 0;
};

/// The road: a smooth spline through the control points, start to finish.
struct CourseShape {
  /// Control points (x, z), metres from the world's centre, in driving order.
  std::vector<Vec2> points;
  /// Road width, metres.
  float width = 8;
  RoadSurface surface = RoadSurface::Dirt;
};

/// One item placed along the course.
struct LevelItem {
  /// "checkpoint", "speedpoint", "coins", "stoneFall", "water", "waterStone", "animal", "bridge",
  /// "scenery".
  std::string type;
  /// Distance along the course (metres from the start) and across it (metres, positive to the right).
  float at = 0, offset = 0;
  /// The item's own settings, checked by LevelFile (docs/LEVELS.md lists them per type).
  nlohmann::json settings = nlohmann::json::object();
  /// "items[12]": where the item stands in its file, for messages.
  std::string where;
};

struct LevelOpponent {
  /// Vehicle code: 110, 120, 130, 140 or 150.
  int vehicle = 120;
  /// Start slot: 1 beside the player, 2 behind the player.
  int slot = 1;
  /// Share of the course's safe speed the opponent drives at, 0.5..1.2.
  float pace = 0.9f;
};

struct LevelLook {
  /// The land's look (scenery::landscape): terrain colours, clouds and what grows there. The reader fills it
  /// in from the ground when the file names none ("sand": desert, "dirt": highland, else meadow or forest).
  std::string landscape;
  /// Sun height above the horizon and compass direction it shines from, degrees.
  float sunElevation = 50, sunAzimuth = 210;
  Color sunColor{1.0f, 0.96f, 0.86f, 1};
  float sunIntensity = 1;
  Color ambient{0.42f, 0.45f, 0.52f, 1};
  Color skyTop{0.30f, 0.52f, 0.86f, 1}, skyHorizon{0.78f, 0.86f, 0.94f, 1};
  Color fogColor{0.72f, 0.80f, 0.88f, 1};
  float fogStart = 120, fogEnd = 600;
};

struct LevelDescription {
  /// The file's name ("level7.json"), for messages.
  std::string file;
  /// The level's own name shown on its objective panel ("Dusty Trail").
  std::string title;
  /// The objective panel's text.
  std::string objective;
  /// The countdown's start (Timer2.TotalTime), seconds.
  float timeLimit = 180;
  TerrainShape terrain;
  CourseShape course;
  /// Spawn points by distance along the course, ascending; the first is the start.
  std::vector<float> spawnPoints;
  std::vector<LevelItem> items;
  std::vector<LevelOpponent> opponents;
  LevelLook look;
};

/// The counters of the items a level holds.
inline LevelCounters countersOf(const std::vector<LevelItem>& items) {
  LevelCounters counters;
  for (const LevelItem& item : items) {
    counters.coins = counters.coins || item.type == "coins";
    counters.checkpoints = counters.checkpoints || item.type == "checkpoint";
    counters.speedPoints = counters.speedPoints || item.type == "speedpoint";
  }
  return counters;
}

/// The stretches of course (from, to; metres) that bridges carry, in the items' order.
inline std::vector<std::pair<float, float>> bridgeSpans(const std::vector<LevelItem>& items) {
  std::vector<std::pair<float, float>> out;
  for (const LevelItem& item : items)
    if (item.type == "bridge") {
      const float half = item.settings.value("length", 24.f) / 2;
      out.emplace_back(item.at - half, item.at + half);
    }
  return out;
}

}  // namespace offroad
