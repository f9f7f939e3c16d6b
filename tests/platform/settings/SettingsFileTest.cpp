// The settings file: what the game writes it reads back the same; what it cannot read keeps its default,
// is reported with its line, and the file is kept aside and written back whole.
#include "platform/settings/SettingsFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "support/TempFolder.h"
#include "platform/settings/SettingsStore.h"

namespace offroad {
namespace {

// Builds one set of settings for the round trip, then tests SettingsFile and SettingsStore. The
// set's values must stay inside the ranges parse accepts, such as 2.5 for sceneryDistance within
// 0.25 to 4, or the round trip reports a problem. The parser cases work on strings alone and
// compare each problem word for word. The store cases use real files in a temporary folder and
// check the values, the log and what lies on disk afterwards.
UserSettings changedEverywhere() {
  UserSettings s;
  s.sound = {0.5f, 0.123456789f, 0.75f};  // more digits than six: saving must not round them
  s.driving = {1.5f, 0.5f, 3, 0.1f};
  s.bindings.bindKey(DriveAction::Throttle, physicalKeyFromName("K").value());
  s.bindings.bindKey(DriveAction::Throttle, keys::Up, /*asSecond=*/true);
  s.bindings.bindPad(DriveAction::HandBrake, PadControl::B);
  // An action with no keys must be written as none and read back as empty, not as the default
  // keys.
  s.bindings[DriveAction::Boost].keys.clear();
  s.graphics.shadowResolution = 0;
  s.graphics.softShadows = false;
  s.graphics.shadowDistance = 120;
  s.graphics.sceneryDistance = 2.5f;
  s.graphics.fog = false;
  s.graphics.clouds = false;
  s.graphics.groundDetail = false;
  s.graphics.lampsPerObject = 1;
  s.graphics.resolutionScale = 0.75f;
  s.graphics.automaticResolution = false;
  s.graphics.lowestResolutionScale = 0.6f;
  s.graphics.targetFrameRate = 30;
  s.graphics.vsync = false;
  s.graphics.frameCap = 144;
  s.window = {1600, 900, true};
  return s;
}

TEST(SettingsFile, WhatIsWrittenIsReadBack) {
  const UserSettings s = changedEverywhere();
  const SettingsReadResult r = SettingsFile::parse(SettingsFile::format(s), "settings.ini");
  // The message is built only when the expectation fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(r.problems.empty()) << r.problems.front();
  EXPECT_EQ(r.settings, s);
  // The round trip alone would still pass if format and parse both changed a name, so the text
  // itself is pinned too. The newline in each pattern ends the value, so a third key after Up
  // would not match.
  const std::string text = SettingsFile::format(s);
  EXPECT_NE(text.find("throttle = K, Up\n"), std::string::npos) << text;
  EXPECT_NE(text.find("boost = none\n"), std::string::npos) << text;
  EXPECT_NE(text.find("handBrake = b\n"), std::string::npos) << text;
  EXPECT_NE(text.find("vsync = off\n"), std::string::npos) << text;
}

TEST(SettingsFile, WhatCannotBeReadKeepsItsDefaultAndNamesItsLine) {
  struct Case {
    const char* text;
    const char* problem;  // empty: read without a problem
  };
  const Case cases[] = {
      {"[sound]\nmaster = 0.5\n", ""},
      {"# comment\n\n[sound]\n  master=0.5  \n", ""},
      {"[sound]\nmaster = 7\n", "s.ini:2: master: 7 is outside 0 to 1"},
      {"[sound]\nmaster = loud\n", "s.ini:2: master: 'loud' is not a number"},
      {"[sound]\nmaster = 0x1\n", "s.ini:2: master: '0x1' is not a number"},
      {"[sound]\nmaster = nan\n", "s.ini:2: master: 'nan' is not a number"},
      {"[sound]\nvolume = 1\n", "s.ini:2: unknown setting 'volume' in [sound]"},
      {"[audio]\nmaster = 1\n", "s.ini:1: unknown section [audio]"},
      {"master = 1\n", "s.ini:1: 'master' is outside any section"},
      {"[sound\n", "s.ini:1: a section heading must end with ']'"},
      {"[sound]\njust words\n", "s.ini:2: expected 'name = value'"},
      {"[keys]\nthrottle = Warp\n", "s.ini:2: throttle: no key is named 'Warp'"},
      {"[keys]\nthrottle = W, Up, K\n", "s.ini:2: throttle: at most 2 keys per action"},
      {"[gamepad]\nbrake = paddle\n", "s.ini:2: brake: no gamepad control is named 'paddle'"},
      {"[graphics]\nshadowResolution = 3000\n", "s.ini:2: shadowResolution: 3000 is not 0, 512, 1024, 2048 or 4096"},
      {"[graphics]\nframeCap = 10\n", "s.ini:2: frameCap: 10 is not 0 or 30 to 500"},
      {"[graphics]\nsceneryDistance = 5\n", "s.ini:2: sceneryDistance: 5 is outside 0.25 to 4"},
      {"[graphics]\nlampsPerObject = -1\n", "s.ini:2: lampsPerObject: -1 is not 0 to 4"},
      {"[graphics]\nautomaticResolution = sometimes\n", "s.ini:2: automaticResolution: 'sometimes' is not on or off"},
      {"[graphics]\nvsync = maybe\n", "s.ini:2: vsync: 'maybe' is not on or off"},
      {"[window]\nwidth = 99999999999\n", "s.ini:2: width: '99999999999' is not a whole number"},
      {"\x01\x02\xff garbage\n", "s.ini:1: expected 'name = value'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const SettingsReadResult r = SettingsFile::parse(c.text, "s.ini");
    // The good cases set master to 0.5, which differs from its default of 1, so the check shows
    // that the line was really read.
    if (c.problem[0] == 0) {
      EXPECT_TRUE(r.problems.empty());
      EXPECT_FLOAT_EQ(r.settings.sound.master, 0.5f);
      continue;
    }
    // ASSERT leaves the whole test on failure, so problems[0] is read only when it exists; the
    // remaining cases do not run then.
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_EQ(r.problems[0], c.problem);
    // The rest of the settings stand at their defaults.
    EXPECT_EQ(r.settings, UserSettings{});
  }
}

TEST(SettingsStore, ABadFileIsKeptAsideTheGoodPartsStayAndThePlayerIsTold) {
  TempFolder folder;
  const std::string path = folder.file("offroad/settings.ini");
  std::filesystem::create_directories(folder.file("offroad"));
  const std::string bad = "[sound]\nmusic = 0.25\nmaster = 9\n[keys]\nbrake = Nothing\n";
  TempFolder::write(path, bad);
  Log log;
  SettingsStore store;
  store.load(path, log);
  EXPECT_FLOAT_EQ(store.values().sound.music, 0.25f);
  EXPECT_FLOAT_EQ(store.values().sound.master, 1);
  EXPECT_EQ(store.values().bindings[DriveAction::Brake], InputBindings::defaults()[DriveAction::Brake]);
  ASSERT_FALSE(store.keptAsidePath().empty());
  EXPECT_EQ(TempFolder::read(store.keptAsidePath()), bad);
  EXPECT_TRUE(log.contains("settings: " + path + ":3: master: 9 is outside 0 to 1"));
  EXPECT_TRUE(log.contains("Some settings could not be read (" + path +
                           ":3: master: 9 is outside 0 to 1, and 1 more); the file was kept as " +
                           store.keptAsidePath() + " and their defaults are used."));
  EXPECT_EQ(log.lines().back().level, LogLevel::Notice);

  // The file was written back whole: the next start reads it without a word.
  Log second;
  // A fresh store and log stand for the next start. Equal values show that music = 0.25 survived
  // the rewrite along with the defaults for the two bad lines.
  SettingsStore again;
  again.load(path, second);
  EXPECT_TRUE(again.keptAsidePath().empty());
  EXPECT_EQ(second.endIndex(), 0u);
  EXPECT_EQ(again.values(), store.values());
}

TEST(SettingsStore, AFolderWhereTheFileShouldBeGivesTheDefaultsAndIsLeftAlone) {
  TempFolder folder;
  const std::string path = folder.file("settings.ini");
  // Makes settings.ini itself a folder with a folder inside. The inner one would vanish from this
  // path if load moved or replaced the outer one.
  std::filesystem::create_directories(path + "/inside");
  Log log;
  SettingsStore store;
  store.load(path, log);
  EXPECT_EQ(store.values(), UserSettings{});
  EXPECT_TRUE(store.keptAsidePath().empty());
  EXPECT_TRUE(log.contains("Some settings could not be read (" + path +
                           ": is not a file (a folder?)); their defaults are used."));
  EXPECT_EQ(log.lines().back().level, LogLevel::Notice);
  EXPECT_TRUE(std::filesystem::is_directory(path + "/inside")) << "nothing is written over it";
  EXPECT_FALSE(store.isDirty());
}

TEST(SettingsStore, SavesAtomicallyAndOnlyWithAPath) {
  TempFolder folder;
  const std::string path = folder.file("deep/er/settings.ini");
  Log log;
  SettingsStore store;
  store.load(path, log);  // no file yet: defaults, nothing written
  EXPECT_FALSE(TempFolder::exists(path));
  store.edit().sound.effects = 0.5f;
  EXPECT_TRUE(store.isDirty());
  // Nothing in this test creates deep/er, so save has to make the missing folders. The checks
  // after it need the file, hence ASSERT.
  ASSERT_TRUE(store.save(log));
  EXPECT_FALSE(store.isDirty());
  EXPECT_FALSE(TempFolder::exists(path + ".new"));
  EXPECT_FLOAT_EQ(SettingsFile::read(path).settings.sound.effects, 0.5f);

  SettingsStore memoryOnly;
  memoryOnly.load("", log);
  memoryOnly.edit().sound.master = 0;
  EXPECT_TRUE(memoryOnly.save(log));
  // Both stores share this log, so it also shows that loading a missing file and both saves log
  // nothing.
  EXPECT_EQ(log.endIndex(), 0u);
}

}  // namespace
}  // namespace offroad
