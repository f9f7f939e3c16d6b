/*
 * Turns a level's JSON text into a LevelDescription, or into one line saying which rule it breaks.
 * The order of reading matters: the terrain limits where control points may lie, the points give
 * the spline, its length limits spawn points and items, and the bridges among the items shape the
 * road profile whose grade is checked. The helpers throw LevelFileError when a rule is broken, and
 * parse turns that into a failed result, so nothing half read is handed out. Optional values start
 * from the defaults of the description's structs.
 */
#include "content/level/LevelFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>
#include <utility>

#include "content/level/CourseSpline.h"
#include "content/scenery/Landscapes.h"
#include "content/level/LevelFileFields.h"
#include "content/level/RoadProfile.h"
#include "platform/core/DataFolder.h"

namespace offroad {

namespace {

using nlohmann::json;

// What a drivable course must keep to (metres, and rise per metre).
constexpr float kMaxSpawnGap = 150;
constexpr float kTightestBendRadius = 14;
constexpr float kSteepestGrade = 0.17f;
// Measured from the start to the finish line, without the run-out; both limits are themselves
// accepted.
constexpr float kMinCourseLength = 200, kMaxCourseLength = 8000;
// The road runs on this far past the finish line (the last control point).
constexpr float kRunOut = LevelFile::kRunOut;

std::string metres(float v) { return levelNumberText(v) + " m"; }

// Hills, ridges and valleys: how high (or deep) they reach, 0..150 m, and their size across, 20..3000 m; the
// section's values, or the given ones where it leaves them out.
std::pair<float, float> readLandform(LevelFileFields& terrain, const char* name, const char* heightKey,
                                     float height, float scale) {
  // The by-value parameters double as the result: the callback overwrites them and they are
  // returned as a pair. This lets three landforms share one reader although they fill different
  // fields and valleys call their height "depth".
  terrain.section(name, [&](LevelFileFields& f) {
    height = f.number(heightKey, 0, 150, height);
    scale = f.number("scale", 20, 3000, scale);
  });
  return {height, scale};
}

void readTerrain(LevelFileFields& top, TerrainShape& t) {
  top.section("terrain", [&](LevelFileFields& f) {
    // The second number is the length along z, which Vec2 holds in its y.
    const std::vector<float> size = f.numbers("size", 2, 300, 4000, {t.size.x, t.size.y});
    t.size = {size[0], size[1]};
    t.resolution = f.integer("resolution", 65, 1025, t.resolution);
    t.seed = f.integer("seed", 0, 1000000, t.seed, true);
    // The fields' current values go in as defaults and std::tie writes the pair back over them, so
    // a terrain without this section keeps what the struct started with.
    std::tie(t.hillHeight, t.hillScale) = readLandform(f, "hills", "height", t.hillHeight, t.hillScale);
    std::tie(t.ridgeHeight, t.ridgeScale) = readLandform(f, "ridges", "height", t.ridgeHeight, t.ridgeScale);
    std::tie(t.valleyDepth, t.valleyScale) =
        readLandform(f, "valleys", "depth", t.valleyDepth, t.valleyScale);
    f.section("edge", [&](LevelFileFields& e) {
      t.edgeHeight = e.number("height", 5, 200, t.edgeHeight);
      t.edgeWidth = e.number("width", 20, 400, t.edgeWidth);
    });
    t.ground = f.choice("ground", {"grass", "dirt", "sand"}, t.ground);
    f.section("sand", [&](LevelFileFields& s) {
      t.sandCover = s.number("cover", 0, 1, t.sandCover);
      t.sandScale = s.number("scale", 20, 2000, t.sandScale);
    });
    f.section("scatter", [&](LevelFileFields& s) {
      t.trees = s.number("trees", 0, 20, t.trees);
      t.rocks = s.number("rocks", 0, 20, t.rocks);
    });
  });
}

void readCourse(LevelFileFields& top, const TerrainShape& terrain, CourseShape& c) {
  LevelFileFields f(top.object("course"), "course");
  // Tested before the fields are read, so a level without a course hears that, not that its points
  // are wrong.
  if (!top.has("course")) top.fail("course", "missing (an object with points, width and surface)");
  c.width = f.number("width", 4, 30, c.width);
  static const std::map<std::string, RoadSurface> kSurfaces = {{"asphalt", RoadSurface::Asphalt},
                                                               {"gravel", RoadSurface::Gravel},
                                                               {"dirt", RoadSurface::Dirt},
                                                               {"mud", RoadSurface::Mud},
                                                               {"sand", RoadSurface::Sand}};
  // A surface added to the choice list needs an entry in the map too; without it at() throws
  // std::out_of_range, and the message would not name the field.
  c.surface = kSurfaces.at(f.choice("surface", {"asphalt", "gravel", "dirt", "mud", "sand"}, "dirt"));
  const json& points = f.array("points", true);
  if (points.size() < 2) f.fail("points", "needs at least 2 points, has " + std::to_string(points.size()));
  // Points stay clear of the rim that closes the world.
  const float limitX = terrain.size.x / 2 - terrain.edgeWidth - c.width;
  // With the default 1200 m world, 60 m rim and 8 m road, both limits are 600 - 60 - 8 = 532 m
  // from the centre. This is why the width is read before the points and the terrain before the
  // course.
  const float limitZ = terrain.size.y / 2 - terrain.edgeWidth - c.width;
  for (size_t i = 0; i < points.size(); ++i) {
    const std::string at = "points[" + std::to_string(i) + "]";
    const json& p = points[i];
    // The shape is tested before get<float>(), which would otherwise throw the JSON library's own
    // error without naming the point.
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
      f.fail(at, "must be [x, z] in metres");
    const Vec2 v{p[0].get<float>(), p[1].get<float>()};
    // A number that JSON can hold may be too large for a float, such as 1e39, and become infinite
    // in the conversion.
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) f.fail(at, "must be finite");
    if (std::fabs(v.x) > limitX || std::fabs(v.y) > limitZ)
      f.fail(at, "(" + levelNumberText(v.x) + ", " + levelNumberText(v.y) + ") lies outside the drivable land (|x| <= " +
                     levelNumberText(limitX) + ", |z| <= " + levelNumberText(limitZ) + ")");
    // CourseSpline needs consecutive points to be apart. Only the point before is compared, so a
    // course may still cross itself or come back near an earlier stretch.
    if (!c.points.empty() && std::hypot(v.x - c.points.back().x, v.y - c.points.back().y) < 5)
      f.fail(at, "lies within 5 m of the point before it");
    c.points.push_back(v);
  }
  f.finish();
}

// The course must be drivable from start to finish: no bend too tight, no climb too steep.
void checkLength(float length) {
  if (length < kMinCourseLength || length > kMaxCourseLength)
    throw LevelFileError("course.points: the course is " + metres(length) + " long (" + metres(kMinCourseLength) +
                         ".." + metres(kMaxCourseLength) + ")");
}

// A bridge is straight: the road it carries must be too, a little beyond both ends.
void checkBridges(const std::vector<LevelItem>& items, const CourseSpline& course) {
  // As a curvature this is 1 / 250 = 0.004 per metre; anything above it counts as a bend.
  constexpr float kStraightRadius = 250;
  for (const LevelItem& item : items) {
    if (item.type != "bridge") continue;
    // The extra 8 m at both ends makes a 24 m bridge at 100 m need straight road from 80 to 120 m.
    // The const lookup requires the key to exist, which holds because readItemSettings stores the
    // length even when the file leaves it out.
    const float half = item.settings["length"].get<float>() / 2 + 8;
    for (float d = item.at - half; d <= item.at + half; d += 2) {
      // Measured over 4 m each way instead of the default 6, so a short bend is averaged with less
      // of the straight road around it.
      const float k = std::fabs(course.curvature(d, 4));
      if (k > 1 / kStraightRadius)
        throw LevelFileError(item.where + ".at: a bridge needs straight road, but the course bends with a radius of " +
                             metres(std::round(1 / k)) + " at " + metres(std::round(d)) + " (at least " +
                             metres(kStraightRadius) + ")");
    }
    // The 8 m margin counts here too: a 24 m bridge cannot stand before 20 m. The length includes
    // the run-out, so a bridge near the finish may reach past the line.
    if (item.at - half < 0 || item.at + half > course.length())
      throw LevelFileError(item.where + ".at: the bridge does not fit between the start and the end of the road");
  }
}

void checkDrivable(const CourseSpline& course, const RoadProfile& road, const TerrainShape& terrain, float width) {
  // The finish line; the spline itself goes on for the run-out.
  const float length = course.length() - kRunOut;
  const Vec2 end = course.point(course.length());
  // readCourse limited the control points, but the run-out goes straight on from the last one and
  // can leave that area. Only half the road's width is kept off the rim here: 600 - 60 - 4 = 536 m
  // for the default world and road.
  if (std::fabs(end.x) > terrain.size.x / 2 - terrain.edgeWidth - width / 2 ||
      std::fabs(end.y) > terrain.size.y / 2 - terrain.edgeWidth - width / 2)
    throw LevelFileError("course.points: the road past the finish (" + metres(kRunOut) +
                         " straight on from the last point) runs into the edge of the world");
  for (float d = 0; d <= length; d += 2) {
    const float k = std::fabs(course.curvature(d));
    // The limit is 1 / 14, about 0.071 per metre, so a radius of 12 m (0.083) is refused.
    // Comparing curvatures avoids a division by zero on straight road; the radius is worked out
    // only for the message, where the curvature is above the limit.
    if (k > 1 / kTightestBendRadius)
      throw LevelFileError("course.points: the bend at " + metres(d) + " has a radius of " + metres(1 / k) +
                           ", tighter than a vehicle can turn (" + metres(kTightestBendRadius) +
                           "); the finish cannot be reached");
  }
  float where = 0;
  const float steepest = road.steepest(&where);
  if (steepest > kSteepestGrade)
    throw LevelFileError("course: the road climbs " + levelNumberText(std::round(steepest * 100)) + " % at " +
                         metres(where) + ", steeper than a vehicle can climb (" +
                         levelNumberText(kSteepestGrade * 100) + " %); the finish cannot be reached");
}

// Either {"every": metres} or a list of distances; at most 150 m of course without one.
std::vector<float> readSpawnPoints(const json& root, float length) {
  std::vector<float> out;
  const auto it = root.find("spawnPoints");
  if (it == root.end()) throw LevelFileError("spawnPoints: missing (no spawn point; one at least every 150 m)");
  if (it->is_object()) {
    LevelFileFields f(*it, "spawnPoints");
    // The lower limit of 20 keeps the loop below moving forward, and the upper one keeps its
    // spacing within the largest gap allowed.
    const float every = f.number("every", 20, kMaxSpawnGap, 0, true);
    f.finish();
    // Begins at the start and stops short of the finish: every 100 m on a 250 m course gives 0,
    // 100 and 200.
    for (float d = 0; d < length; d += every) out.push_back(d);
  } else if (it->is_array()) {
    for (size_t i = 0; i < it->size(); ++i) {
      const std::string at = "spawnPoints[" + std::to_string(i) + "]";
      const json& v = (*it)[i];
      if (!v.is_number()) throw LevelFileError(at + ": must be a distance along the course in metres");
      const float d = v.get<float>();
      if (!std::isfinite(d) || d < 0) throw LevelFileError(at + ": " + metres(d) + " is before the start");
      if (d > length)
        throw LevelFileError(at + ": " + metres(d) + " is past the end of the course (" + metres(length) + ")");
      // LevelDescription promises ascending distances, so the list is refused rather than sorted;
      // a repeated distance is refused as well.
      if (!out.empty() && d <= out.back())
        throw LevelFileError(at + ": " + metres(d) + " must come after " + metres(out.back()));
      out.push_back(d);
    }
  } else {
    throw LevelFileError("spawnPoints: must be a list of distances or {\"every\": metres}");
  }
  if (out.empty()) throw LevelFileError("spawnPoints: no spawn point (one at least every 150 m)");
  float previous = 0;
  // One step more than there are points, so that the stretches from the start to the first point
  // and from the last point to the finish are measured too. Points at 0 and 140 on a 300 m course
  // fail, because the last stretch is 160 m.
  for (size_t i = 0; i <= out.size(); ++i) {
    const float next = i < out.size() ? out[i] : length;
    if (next - previous > kMaxSpawnGap)
      throw LevelFileError("spawnPoints: " + metres(next - previous) + " of course between " + metres(previous) +
                           " and " + metres(next) + " without a spawn point (at most " + metres(kMaxSpawnGap) + ")");
    previous = next;
  }
  return out;
}

// The settings of one item, checked by type and stored with their defaults filled in.
json readItemSettings(LevelFileFields& f, const std::string& type) {
  // Each branch stores all its settings, including those the file leaves out, because later code
  // looks them up without testing for them. A new item type needs a branch here, or its settings
  // stay an empty object.
  json s = json::object();
  if (type == "checkpoint" || type == "speedpoint") {
    // checkFinishRule looks for these same numbers, 1 to 3, in the levels whose finish depends on
    // them.
    s["index"] = f.integer("index", 1, 3, 0, true);
  } else if (type == "coins") {
    s["count"] = f.integer("count", 1, 100, 1);
    s["spacing"] = f.number("spacing", 2, 50, 6);
  } else if (type == "stoneFall") {
    s["release"] = f.choice("release", {"col_for_stone1", "col_for_stone2", "col_for_stone3", "test", "test2", "test3",
                                        "test4"},
                            "", true);
    s["stones"] = f.integer("stones", 1, 8, 4);
    s["side"] = f.choice("side", {"left", "right"}, "right");
    s["height"] = f.number("height", 2, 30, 6);
    s["ahead"] = f.number("ahead", -40, 40, -8);
  } else if (type == "water") {
    s["radius"] = f.number("radius", 3, 40, 8);
    s["depth"] = f.number("depth", 0.3f, 10, 1.5f);
    s["buoy"] = f.boolean("buoy", true);
  } else if (type == "waterStone") {
    s["radius"] = f.number("radius", 0.3f, 3, 0.8f);
  } else if (type == "animal") {
    s["kind"] = f.choice("kind", {"cow", "deer"}, "cow");
    s["speed"] = f.number("speed", 0, 12, 1.2f);
    const json& path = f.array("path", true);
    if (path.empty()) f.fail("path", "needs at least 1 offset across the course");
    std::vector<float> offsets;
    for (size_t i = 0; i < path.size(); ++i) {
      // The tests run from left to right, so is_number guards the conversions that follow it.
      if (!path[i].is_number() || !std::isfinite(path[i].get<float>()) || std::fabs(path[i].get<float>()) > 120)
        f.fail("path[" + std::to_string(i) + "]", "must be an offset across the course within -120..120 m");
      offsets.push_back(path[i].get<float>());
    }
    s["path"] = offsets;
  } else if (type == "bridge") {
    // bridgeSpans falls back to the same 24 m when a bridge has no length; keep the two equal, or
    // the road profile and the bridge could disagree.
    s["length"] = f.number("length", 8, 60, 24);
    s["planks"] = f.integer("planks", 2, 60, 12);
    s["depth"] = f.number("depth", 2, 30, 8);
  } else if (type == "scenery") {
    s["model"] = f.choice("model", {"windmill", "sign", "barrier"}, "", true);
  }
  return s;
}

// Items that stand on the road, and items that must stay off it.
bool standsOnRoad(const std::string& type) {
  // The other types may stand beside the road. For water, and for the barrier among the scenery,
  // readItems has rules of its own.
  return type == "checkpoint" || type == "speedpoint" || type == "coins" || type == "stoneFall" || type == "bridge";
}

std::vector<LevelItem> readItems(const json& root, const CourseShape& course, float length) {
  std::vector<LevelItem> out;
  const auto it = root.find("items");
  // Items are optional, unlike spawn points: without the list the level simply has none.
  if (it == root.end()) return out;
  if (!it->is_array()) throw LevelFileError("items: must be a list");
  static const std::vector<std::string> kTypes = {"checkpoint", "speedpoint", "coins",  "stoneFall", "water",
                                                  "waterStone", "animal",     "bridge", "scenery"};
  for (size_t i = 0; i < it->size(); ++i) {
    LevelItem item;
    item.where = "items[" + std::to_string(i) + "]";
    LevelFileFields f((*it)[i], item.where);
    item.type = f.choice("type", kTypes, "", true);
    // The range is far wider than a course, so that a misplaced item gets the messages below,
    // which speak of the course's start and end.
    item.at = f.number("at", -1e6f, 1e6f, 0, true);
    if (item.at < 0) f.fail("at", metres(item.at) + " is before the start of the course");
    if (item.at > length)
      f.fail("at", metres(item.at) + " is past the end of the course (" + metres(length) + ")");
    item.offset = f.number("offset", -150, 150, 0);
    const float half = course.width / 2;
    // Only the item's centre is tested: on an 8 m road it may lie up to 4 m to either side.
    if (standsOnRoad(item.type) && std::fabs(item.offset) > half)
      f.fail("offset", metres(item.offset) + " puts the " + item.type + " off the road (half its width is " +
                           metres(half) + ")");
    item.settings = readItemSettings(f, item.type);
    if (item.type == "coins") {
      // `at` is the first coin and the rest follow along the course. Five coins from 100 m, 6 m
      // apart, have four gaps and end at 124 m.
      const float last = item.at + item.settings["spacing"].get<float>() * (item.settings["count"].get<int>() - 1);
      if (last > length)
        f.fail("count", "the last coin would lie at " + metres(last) + ", past the end of the course (" +
                            metres(length) + ")");
    }
    // This has to wait for the settings, since the model decides it: a barrier belongs on the
    // road, a windmill or a sign may stand away from it.
    if (item.type == "scenery" && item.settings["model"] == "barrier" && std::fabs(item.offset) > half)
      f.fail("offset", metres(item.offset) + " puts the barrier off the road (half its width is " + metres(half) + ")");
    if (item.type == "water") {
      const float halfAcross = item.settings["radius"].get<float>();
      // On an 8 m road the near edge must be at least 4 + 3 = 7 m from the centre line, so water
      // with the default radius of 8 m needs an offset of 15 m or more to either side.
      if (std::fabs(item.offset) - halfAcross < half + 3)
        f.fail("offset", "water at " + metres(item.offset) + " across reaches the road; keep its near edge " +
                             metres(half + 3) + " from the centre line");
    }
    f.finish();
    out.push_back(std::move(item));
  }
  return out;
}

std::vector<LevelOpponent> readOpponents(LevelFileFields& top) {
  std::vector<LevelOpponent> out;
  const json& list = top.array("opponents");
  if (list.size() > 2) throw LevelFileError("opponents: at most 2 opponents (opo1, opo2), not " + std::to_string(list.size()));
  for (size_t i = 0; i < list.size(); ++i) {
    LevelFileFields f(list[i], "opponents[" + std::to_string(i) + "]");
    LevelOpponent o;
    o.vehicle = f.integer("vehicle", 110, 150, 0, true);
    // Together with the range, this leaves just the five codes in the message.
    if (o.vehicle % 10 != 0) f.fail("vehicle", std::to_string(o.vehicle) + " is not a vehicle code (110, 120, 130, 140, 150)");
    // The default follows the order in the list: the first opponent gets slot 1, the second slot
    // 2. If the first asks for slot 2, the second has to name slot 1 itself, or its default is
    // found taken below.
    o.slot = f.integer("slot", 1, 2, static_cast<int>(i) + 1);
    for (const LevelOpponent& other : out)
      if (other.slot == o.slot) f.fail("slot", "slot " + std::to_string(o.slot) + " is taken by another opponent");
    o.pace = f.number("pace", 0.5f, 1.2f, o.pace);
    f.finish();
    out.push_back(o);
  }
  return out;
}

LevelLook readLook(LevelFileFields& top, const TerrainShape& terrain) {
  LevelLook l;
  // Set before the section is read, so a level without a look still gets a landscape that suits
  // its ground and trees. The terrain must be complete by then.
  l.landscape = scenery::landscapeForGround(terrain.ground, terrain.trees);
  top.section("look", [&](LevelFileFields& f) {
    std::vector<std::string> names;
    // The accepted names come from the landscape table itself, so a landscape added there can be
    // named in a level without a change here.
    for (const scenery::Landscape& land : scenery::landscapes()) names.push_back(land.name);
    l.landscape = f.choice("landscape", names, l.landscape);
    f.section("sun", [&](LevelFileFields& sun) {
      l.sunElevation = sun.number("elevation", 5, 90, l.sunElevation);
      l.sunAzimuth = sun.number("azimuth", 0, 360, l.sunAzimuth);
      l.sunColor = sun.color("color", l.sunColor);
      l.sunIntensity = sun.number("intensity", 0, 3, l.sunIntensity);
    });
    l.ambient = f.color("ambient", l.ambient);
    f.section("sky", [&](LevelFileFields& sky) {
      l.skyTop = sky.color("top", l.skyTop);
      l.skyHorizon = sky.color("horizon", l.skyHorizon);
    });
    f.section("fog", [&](LevelFileFields& fog) {
      l.fogColor = fog.color("color", l.fogColor);
      l.fogStart = fog.number("start", 0, 5000, l.fogStart);
      l.fogEnd = fog.number("end", 1, 10000, l.fogEnd);
      // Compared after the defaults are in: a file that sets only start to 700 is refused, because
      // the end is still 600. Equal values are refused too.
      if (l.fogEnd <= l.fogStart) fog.fail("end", metres(l.fogEnd) + " must lie beyond start (" + metres(l.fogStart) + ")");
    });
  });
  return l;
}

// The finish rules of the level scenes that have one: the file must let the player meet them.
void checkFinishRule(const LevelDescription& level, const std::string& sceneName) {
  auto indices = [&](const std::string& type) {
    // A set, so two items with the same index count once and cannot stand in for another number.
    std::set<int> found;
    for (const LevelItem& item : level.items)
      if (item.type == type) found.insert(item.settings["index"].get<int>());
    return found;
  };
  auto needThree = [&](const std::string& type) {
    const std::set<int> found = indices(type);
    for (int i = 1; i <= 3; ++i)
      if (!found.count(i))
        throw LevelFileError("items: the finish of " + sceneName + " needs " + type + "1, " + type + "2 and " + type +
                             "3; " + type + std::to_string(i) + " is missing");
  };
  // The rules go by the file's name without its ending, so the same content under another name is
  // not held to them.
  if (sceneName == "level6") needThree("checkpoint");
  if (sceneName == "level8") needThree("speedpoint");
  if (sceneName == "level7") {
    // One item can hold many coins, so the counts are added up, not the items: five items of 5
    // coins are enough.
    int coins = 0;
    for (const LevelItem& item : level.items)
      if (item.type == "coins") coins += item.settings["count"].get<int>();
    if (coins < 25)
      throw LevelFileError("items: the finish of level7 needs 25 coins, the course has " + std::to_string(coins));
  }
}

}  // namespace

std::string LevelFile::directory() { return DataFolder::file("levels"); }

std::string LevelFile::pathOf(const std::string& levelName) { return directory() + "/" + levelName + ".json"; }

LevelLoadResult LevelFile::load(const std::string& path) {
  // What follows the last slash, or the whole path when there is none. parse needs this name for
  // its messages and to choose the finish rule.
  const std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
  std::ifstream in(path, std::ios::binary);
  if (!in) return {std::nullopt, name + ": cannot be read (" + path + ")"};
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str(), name);
}

}  // namespace offroad

namespace offroad {

LevelLoadResult LevelFile::parse(const std::string& text, const std::string& fileName) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::exception& e) {
    // The library's message names the line and column where reading stopped; its "[json.exception...]" tag
    // means nothing to whoever mends the file.
    std::string why = e.what();
    if (why.rfind('[', 0) == 0 && why.find("] ") != std::string::npos) why.erase(0, why.find("] ") + 2);
    return {std::nullopt, fileName + ": not valid JSON: " + why};
  }
  // From here on the text is valid JSON and only its content can be at fault, so the messages name
  // a field instead of a line and column.
  try {
    LevelDescription level;
    level.file = fileName;
    LevelFileFields top(root, "");
    level.title = top.text("title", "");
    level.objective = top.text("objective", "", true);
    level.timeLimit = top.number("timeLimit", 10, 3600, 0, true);
    if (!top.has("terrain")) top.fail("terrain", "missing (an object with the size, seed and shape)");
    readTerrain(top, level.terrain);
    readCourse(top, level.terrain, level.course);
    // The same points and run-out as LevelBuilder uses, so the road checked here is the road that
    // gets built. readCourse has made sure of the two points the spline needs.
    const CourseSpline course = CourseSpline::withRunOut(level.course.points, kRunOut);
    const float finish = course.length() - kRunOut;
    // Done before the spawn points and items, so that a course of the wrong length is reported as
    // such and not through whatever no longer fits on it.
    checkLength(finish);
    // The next two readers look in root directly, so top is told about their keys here, ahead of
    // top.finish().
    top.use("spawnPoints");
    // Takes the distance to the finish, not the spline's full length, so no spawn point lies on
    // the run-out; readItems is given the same limit.
    level.spawnPoints = readSpawnPoints(root, finish);
    top.use("items");
    level.items = readItems(root, level.course, finish);
    // Bridges are checked before their spans go into the road profile, whose heights the next
    // check relies on.
    checkBridges(level.items, course);
    checkDrivable(course, RoadProfile::along(course, level.terrain, bridgeSpans(level.items)), level.terrain,
                  level.course.width);
    level.opponents = readOpponents(top);
    level.look = readLook(top, level.terrain);
    top.finish();
    // "level7.json" becomes "level7". Without that ending rfind gives npos, and substr then keeps
    // the whole name.
    const std::string scene = fileName.substr(0, fileName.rfind(".json"));
    checkFinishRule(level, scene);
    return {std::move(level), {}};
  } catch (const LevelFileError& e) {
    return {std::nullopt, fileName + ": " + e.what()};
  } catch (const std::exception& e) {
    // A value that slipped past the checks (never expected): still one clear line, never a crash.
    return {std::nullopt, fileName + ": " + e.what()};
  }
}

}  // namespace offroad
