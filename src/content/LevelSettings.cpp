/*
 * Checks a level's settings before a scene is built from them and supplies the title to display;
 * validate stops at the first problem and returns it as text, with an empty string meaning
 * success.
 */
#include "content/LevelSettings.h"

#include <cmath>
#include <sstream>

namespace offroad {

namespace {
std::string number(float v) {
  // Stream output prints -5 as "-5", where std::to_string would give "-5.000000".
  std::ostringstream out;
  out << v;
  return out.str();
}

bool finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

std::string LevelSettings::objectiveTitle() const {
  if (!title.empty()) return title;
  return levelNumber > 0 ? "LEVEL " + std::to_string(levelNumber) : std::string("PROVING GROUND");
}

std::string LevelSettings::validate() const {
  const std::string level = levelNumber > 0 ? "level" + std::to_string(levelNumber) : std::string("level");
  if (levelNumber < 0 || levelNumber > 15) return level + ": levelNumber must be 0 .. 15";
  // An infinite limit would pass the comparison alone, so finiteness is tested too; without a
  // timer the value is ignored.
  if (hasTimer && !(std::isfinite(timeLimit) && timeLimit > 0))
    return level + ": timeLimit must be above 0 seconds, got " + number(timeLimit);
  if (spawnPoints.empty()) return level + ": spawnPoints must hold at least one place";
  for (size_t i = 0; i < spawnPoints.size(); ++i)
    if (!finite(spawnPoints[i].position) || !std::isfinite(spawnPoints[i].heading))
      return level + ": spawnPoints[" + std::to_string(i) + "] is not a number";
  // An empty course is accepted; only the points present are checked.
  for (size_t i = 0; i < course.size(); ++i)
    if (!finite(course[i])) return level + ": course[" + std::to_string(i) + "] is not a number";
  return {};
}

}  // namespace offroad
