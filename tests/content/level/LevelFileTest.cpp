/*
 * Feeds level descriptions to the parser and checks both the values it returns and the errors it
 * reports. The first tests start from one small valid level in memory: it is read as it stands,
 * then spoiled in one way per case and turned back into text for parsing. The later tests load the
 * shipped level files and compare them with one another and with the rules of the game, so a
 * change to a level's data can fail here without any change in code. A result's level is read only
 * after ok() has been asserted.
 */
#include "content/level/LevelFile.h"
#include "content/level/CourseSpline.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>
#include <nlohmann/json.hpp>

using namespace offroad;
using nlohmann::json;

namespace {

// A small level that passes every check: a gentle S on flat land, 750 m long.
json goodLevel() {
  // Each call parses a fresh copy, so a case can spoil its own without touching the next. Cases
  // address the items by position: 0 is the checkpoint, 1 the coins, 2 the water and 3 the bridge.
  // Reordering them breaks those cases.
  return json::parse(R"({
    "objective": "Reach the finish.",
    "timeLimit": 120,
    "terrain": {"size": [1200, 1200], "resolution": 65, "seed": 5, "hills": {"height": 0}},
    "course": {"width": 8, "surface": "dirt",
               "points": [[0, -300], [0, -100], [60, 100], [60, 300], [0, 420]]},
    "spawnPoints": {"every": 100},
    "items": [{"type": "checkpoint", "at": 400, "index": 1},
              {"type": "coins", "at": 200, "count": 5, "spacing": 6},
              {"type": "water", "at": 300, "offset": -20, "radius": 8},
              {"type": "bridge", "at": 60, "length": 24}]
  })");
}

// The level is dumped to text so that it takes the same way through the parser as a file's
// contents. The file name matters beyond the message: level6 and level7 have finish rules of their
// own, which this level does not meet.
std::string errorOf(const json& level, const std::string& file = "level1.json") {
  const LevelLoadResult r = LevelFile::parse(level.dump(), file);
  return r.ok() ? "(no error)" : r.error;
}

TEST(LevelFile, AGoodFileReadsWithItsValuesAndDefaults) {
  const LevelLoadResult r = LevelFile::parse(goodLevel().dump(), "level1.json");
  ASSERT_TRUE(r.ok()) << r.error;
  const LevelDescription& l = *r.level;
  EXPECT_EQ(l.file, "level1.json");
  EXPECT_EQ(l.objective, "Reach the finish.");
  EXPECT_EQ(l.timeLimit, 120);
  EXPECT_EQ(l.terrain.seed, 5);
  EXPECT_EQ(l.course.surface, RoadSurface::Dirt);
  ASSERT_EQ(l.items.size(), 4u);
  EXPECT_EQ(l.items[1].settings["count"], 5);
  EXPECT_EQ(l.items[0].where, "items[0]");
  // Water left its depth out: the default is filled in.
  EXPECT_FLOAT_EQ(l.items[2].settings["depth"].get<float>(), 1.5f);
  // Spawn points every 100 m from the start, none further apart than that up to the finish.
  ASSERT_EQ(l.spawnPoints.size(), 8u);  // 0, 100, ... 700 of 745 m
  EXPECT_EQ(l.spawnPoints[0], 0);
  EXPECT_EQ(l.spawnPoints[1], 100);
  // No landscape named: grass with few trees is a meadow.
  EXPECT_EQ(l.look.landscape, "meadow");
}

TEST(LevelFile, EveryBadFileGivesOneErrorNamingTheFileAndTheField) {
  // The spoil function changes a valid level in place. The error is only the beginning of the
  // expected message, so rows whose message goes on with computed values, such as "the bend at",
  // stop before them.
  struct Case {
    const char* what;
    std::function<void(json&)> spoil;
    const char* file;
    const char* error;
  };
  // Some numbers follow from the valid level. Water of radius 8 at -10 m has its near edge 2 m
  // from the centre line, where 7 is required; at its usual -20 m the edge is 12 m away. Spawn
  // points at 100 and 300 leave 200 m, over the limit of 150. 1e39 exceeds the largest float and
  // is reported as inf. The item at 4200 m is tried as level7, which also lacks coins, so the
  // item's error must come before the finish rule.
  const Case cases[] = {
      {"missing field", [](json& j) { j.erase("objective"); }, "level1.json",
       "level1.json: objective: missing (a text)"},
      {"wrong type", [](json& j) { j["timeLimit"] = "two minutes"; }, "level1.json",
       "level1.json: timeLimit: must be a number, not a text"},
      {"out of range", [](json& j) { j["terrain"]["resolution"] = 5000; }, "level1.json",
       "level1.json: terrain.resolution: 5000 is outside 65..1025"},
      {"misspelt field", [](json& j) { j["terrain"]["hils"] = json::object(); }, "level1.json",
       "level1.json: terrain.hils: unknown field"},
      {"out of range inside a part of the terrain", [](json& j) { j["terrain"]["edge"] = {{"width", 10}}; },
       "level1.json", "level1.json: terrain.edge.width: 10 is outside 20..400"},
      {"valleys deeper than the land allows", [](json& j) { j["terrain"]["valleys"] = {{"depth", 160}}; },
       "level1.json", "level1.json: terrain.valleys.depth: 160 is outside 0..150"},
      {"ridges narrower than the land allows", [](json& j) { j["terrain"]["ridges"] = {{"scale", 10}}; },
       "level1.json", "level1.json: terrain.ridges.scale: 10 is outside 20..3000"},
      {"misspelt field inside a part of the terrain", [](json& j) { j["terrain"]["hills"]["hight"] = 3; },
       "level1.json", "level1.json: terrain.hills.hight: unknown field"},
      {"a part of the terrain that is no object", [](json& j) { j["terrain"]["scatter"] = 4; }, "level1.json",
       "level1.json: terrain.scatter: must be an object, not a number"},
      {"misspelt field of the look", [](json& j) { j["look"] = {{"sky", {{"bottom", "#ffffff"}}}}; },
       "level1.json", "level1.json: look.sky.bottom: unknown field"},
      {"fog that ends before it starts", [](json& j) { j["look"] = {{"fog", {{"start", 300}, {"end", 200}}}}; },
       "level1.json", "level1.json: look.fog.end: 200 m must lie beyond start (300 m)"},
      {"a landscape we do not have", [](json& j) { j["look"] = {{"landscape", "jungle"}}; }, "level1.json",
       "level1.json: look.landscape: 'jungle' is not one of meadow, forest, desert, autumn, highland, canyon, "
       "savanna"},
      {"unknown surface", [](json& j) { j["course"]["surface"] = "ice"; }, "level1.json",
       "level1.json: course.surface: 'ice' is not one of asphalt, gravel, dirt, mud, sand"},
      {"item past the end", [](json& j) { j["items"][0]["at"] = 4200; }, "level7.json",
       "level7.json: items[0].at: 4200 m is past the end of the course (745.3 m)"},
      {"item off the road", [](json& j) { j["items"][0]["offset"] = 9; }, "level1.json",
       "level1.json: items[0].offset: 9 m puts the checkpoint off the road (half its width is 4 m)"},
      {"water on the road", [](json& j) { j["items"][2]["offset"] = -10; }, "level1.json",
       "level1.json: items[2].offset: water at -10 m across reaches the road; keep its near edge 7 m from the "
       "centre line"},
      {"a bridge on a bend", [](json& j) { j["items"][3]["at"] = 625; }, "level1.json",
       "level1.json: items[3].at: a bridge needs straight road, but the course bends with a radius of"},
      {"an item of no known type", [](json& j) { j["items"][1]["type"] = "ramp"; }, "level1.json",
       "level1.json: items[1].type: 'ramp' is not one of checkpoint, speedpoint, coins, stoneFall, water, "
       "waterStone, animal, bridge, scenery"},
      {"no spawn point", [](json& j) { j.erase("spawnPoints"); }, "level1.json",
       "level1.json: spawnPoints: missing (no spawn point; one at least every 150 m)"},
      {"spawn points too far apart", [](json& j) { j["spawnPoints"] = {0, 100, 300}; }, "level1.json",
       "level1.json: spawnPoints: 200 m of course between 100 m and 300 m without a spawn point (at most 150 m)"},
      {"course outside the land", [](json& j) { j["course"]["points"][0] = {0, -590}; }, "level1.json",
       "level1.json: course.points[0]: (0, -590) lies outside the drivable land (|x| <= 532, |z| <= 532)"},
      {"course far outside the land", [](json& j) { j["course"]["points"][0] = {1e30, -1e30}; },
       "level1.json",
       "level1.json: course.points[0]: (1e+30, -1e+30) lies outside the drivable land (|x| <= 532, "
       "|z| <= 532)"},
      {"an item at a distance past any float", [](json& j) { j["items"][0]["at"] = 1e39; }, "level1.json",
       "level1.json: items[0].at: inf is outside -1000000..1000000"},
      {"a bend no vehicle can take", [](json& j) { j["course"]["points"] = {{0, -300}, {0, -100}, {10, -100}, {10, -300}}; },
       "level1.json", "level1.json: course.points: the bend at"},
      {"a climb no vehicle can take",
       [](json& j) { j["terrain"]["hills"] = {{"height", 120}, {"scale", 60}}; }, "level1.json",
       "level1.json: course: the road climbs"},
      {"level6 without its third checkpoint", [](json&) {}, "level6.json",
       "level6.json: items: the finish of level6 needs checkpoint1, checkpoint2 and checkpoint3; checkpoint2 is "
       "missing"},
      {"level7 without enough coins", [](json&) {}, "level7.json",
       "level7.json: items: the finish of level7 needs 25 coins, the course has 5"},
      {"opponent that is no vehicle", [](json& j) { j["opponents"] = {{{"vehicle", 115}}}; }, "level1.json",
       "level1.json: opponents[0].vehicle: 115 is not a vehicle code (110, 120, 130, 140, 150)"},
      {"two opponents on one slot",
       [](json& j) { j["opponents"] = {{{"vehicle", 120}, {"slot", 1}}, {{"vehicle", 130}, {"slot", 1}}}; },
       "level1.json", "level1.json: opponents[1].slot: slot 1 is taken by another opponent"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json level = goodLevel();
    c.spoil(level);
    const std::string error = errorOf(level, c.file);
    // rfind with position 0 can match only at the very start, so this asks whether the error
    // begins with the expected text. A level wrongly accepted gives "(no error)" and fails as
    // well.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

TEST(LevelFile, TextThatIsNoLevelIsRefusedWithoutACrash) {
  // The stray brace is the 16th character of the third line, counting from 1. The rest of the
  // message is the JSON library's own wording, so a library update that rewords it would fail this
  // check.
  EXPECT_EQ(LevelFile::parse("{\n  \"title\": \"Ridge\",\n  \"objective\": }", "level2.json").error,
            "level2.json: not valid JSON: parse error at line 3, column 16: "
            "syntax error while parsing value - unexpected '}'; expected '[', '{', or a literal");
  // Valid JSON with the wrong root: "the file" stands where a field's path would otherwise be.
  EXPECT_EQ(LevelFile::parse("[1, 2]", "level2.json").error, "level2.json: the file: must be an object");
  EXPECT_EQ(LevelFile::load("/nonexistent/level9.json").error,
            "level9.json: cannot be read (/nonexistent/level9.json)");
}

TEST(LevelFile, EveryShippedLevelReads) {
  for (int n = 1; n <= 15; ++n) {
    const std::string name = "level" + std::to_string(n);
    const LevelLoadResult r = LevelFile::load(LevelFile::pathOf(name));
    // EXPECT rather than ASSERT, so one broken level does not hide errors in those after it.
    EXPECT_TRUE(r.ok()) << r.error;
  }
}

TEST(LevelFile, NoTwoOfTheTenLevelsLookAlike) {
  // Each pair differs in its land (landscape) or in its light (sky and fog), so the player sees ten places.
  std::vector<LevelLook> looks;
  for (int n = 1; n <= 10; ++n) {
    const LevelLoadResult r = LevelFile::load(LevelFile::pathOf("level" + std::to_string(n)));
    ASSERT_TRUE(r.ok()) << r.error;
    // The look is copied because the result it belongs to ends with this pass of the loop.
    // Position n - 1 holds level n, which is why the message below adds 1.
    looks.push_back(r.level->look);
  }
  // Exact comparison: the smallest difference in red, green or blue makes two colours differ.
  auto same = [](const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
  for (size_t a = 0; a < looks.size(); ++a)
    for (size_t b = a + 1; b < looks.size(); ++b) {
      const LevelLook &x = looks[a], &y = looks[b];
      // Two levels are alike only if all three agree, so a shared landscape is fine once the
      // horizon or the fog colour differs.
      const bool alike = x.landscape == y.landscape && same(x.skyHorizon, y.skyHorizon) && same(x.fogColor, y.fogColor);
      EXPECT_FALSE(alike) << "level" << a + 1 << " and level" << b + 1;
    }
  std::set<std::string> lands;
  for (const LevelLook& l : looks) lands.insert(l.landscape);
  // The parser's error for an unknown landscape lists seven names, so seven different ones among
  // ten levels means that each landscape is used at least once.
  EXPECT_GE(lands.size(), 7u);
}

}  // namespace

TEST(LevelFile, TheTenLevelsHoldTheirOwnRuleOnACourseOfOneAndAHalfToFourKilometres) {
  // What each level teaches, by the items it must hold: {type, at least how many}; coins count one by one.
  struct Needs {
    const char* type;
    int atLeast;
  };
  // The row's position is the level number minus 1, so rows must stay in order, and a level
  // without required items keeps an empty row.
  const std::vector<std::vector<Needs>> rules = {
      {},                                          // level1: a dirt road to the finish
      {{"stoneFall", 1}},                          // level2: stones from the slopes
      {},                                          // level3: a race (opponents below)
      {{"animal", 2}},                             // level4: animals crossing
      {{"bridge", 2}},                             // level5: a chain of bridges
      {{"checkpoint", 3}},                         // level6
      {{"coins", 31}},                             // level7: more than 30 coins
      {{"speedpoint", 3}},                         // level8
      {{"water", 1}, {"waterStone", 1}, {"stoneFall", 1}},  // level9
      {},                                          // level10: the final race (opponents below)
  };
  for (int n = 1; n <= 10; ++n) {
    const LevelLoadResult r = LevelFile::load(LevelFile::pathOf("level" + std::to_string(n)));
    ASSERT_TRUE(r.ok()) << r.error;
    const LevelDescription& level = *r.level;
    // The length is measured along the curve through the points, not as the sum of straight lines
    // between them.
    const float length = CourseSpline::through(level.course.points).length();
    EXPECT_GE(length, 1500.f) << level.file;
    EXPECT_LE(length, 4000.f) << level.file;
    for (const Needs& need : rules[static_cast<size_t>(n - 1)]) {
      int count = 0;
      for (const LevelItem& item : level.items) {
        // One coins item stands for a whole row of coins, so it adds its count: an item with count
        // 5 adds 5, and one without a count adds 1. Other items add 1 each.
        if (item.type == need.type) count += item.type == "coins" ? item.settings.value("count", 1) : 1;
      }
      EXPECT_GE(count, need.atLeast) << level.file << ": " << need.type;
    }
    // Opponents are not items, so the table above cannot ask for them. The two races need exactly
    // two, not at least two.
    if (n == 3 || n == 10) {
      EXPECT_EQ(level.opponents.size(), 2u) << level.file;
    }
  }
}
