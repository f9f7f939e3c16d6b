#include "content/level/LevelItems.h"

#include <set>
#include <string>

#include "content/level/LevelCourse.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace offroad::level_items {

LevelItemPlace placeOf(const LevelCourse& c, const LevelItem& item) {
  LevelItemPlace p;
  p.position = c.worldPoint(item.at, item.offset);
  p.heading = c.course.heading(item.at);
  p.rotation = Quat::euler(0, p.heading, 0);
  return p;
}

bool hasPrefab(const std::string& type) {
  (void)type;
  return false;
}

void placeItems(Scene& s, const LevelCourse& c) {
  std::set<std::string> missing;
  for (const LevelItem& item : c.level->items) {
    (void)placeOf(c, item);
    missing.insert(item.type);
  }
  for (const std::string& type : missing)
    s.engine().log().warning("level: " + c.level->file + ": items of type '" + type + "' have no prefab yet");
}

}  // namespace offroad::level_items
