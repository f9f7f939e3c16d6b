// The saved game record's reads, writes, types and commits, on in-memory and file records.
#include "platform/save/SaveRecord.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/core/Log.h"
#include "platform/save/RawDatabase.h"
#include "support/TempFolder.h"

namespace offroad {
namespace {

class SaveRecordTest : public ::testing::Test {
 protected:
  std::string recordPath() const { return folder.file("record.db"); }
  int saveLines() const {
    int count = 0;
    for (const LogLine& line : log.lines()) count += line.text.rfind("save: ", 0) == 0;
    return count;
  }

  TempFolder folder;
  Log log;
};

TEST_F(SaveRecordTest, AbsentKeysReadAsDefaultsAndWritesShowAtOnce) {
  for (const std::string path : {"", ":memory:"}) {
    SCOPED_TRACE("path '" + path + "'");
    SaveRecord record(path, log);
    EXPECT_TRUE(record.isInMemory());
    EXPECT_EQ(record.getInt("EarnedCash"), 0);
    EXPECT_EQ(record.getString("Sound"), "");
    EXPECT_FALSE(record.hasKey("EarnedCash"));
    EXPECT_FALSE(record.hasKey("Sound"));

    record.setInt("EarnedCash", 500);
    record.setString("Sound", "Off");
    // Seen by the next read, before any commit.
    EXPECT_EQ(record.getInt("EarnedCash"), 500);
    EXPECT_EQ(record.getString("Sound"), "Off");
    EXPECT_TRUE(record.hasKey("Sound"));
    // Keys are exact: another letter case is another key.
    EXPECT_FALSE(record.hasKey("sound"));
    EXPECT_EQ(record.getString("SOUND"), "");
    record.endFrame();
    EXPECT_TRUE(record.flush());
    EXPECT_FALSE(record.hasPendingWrites());
  }
  EXPECT_EQ(saveLines(), 0);
}

TEST_F(SaveRecordTest, EveryValueSurvivesReopening) {
  const std::string nulAndNewline("a\0b\nc", 5);
  {
    SaveRecord record(recordPath(), log);
    EXPECT_FALSE(record.isInMemory());
    record.setInt("lvl2", 1);
    record.setInt("min", INT_MIN);
    record.setInt("max", INT_MAX);
    record.setString("items_0", "Sold");
    record.setString("odd text", nulAndNewline);
    record.setString("unicode", "caf\xc3\xa9 \xf0\x9f\x9a\x99");
    record.setString("empty", "");
    record.setInt("Sound", 1);
    record.setString("Sound", "On");  // the last write of a key wins, whatever its type
    record.endFrame();
    record.setInt("buss", 130);  // left pending: the record commits it when it goes
  }
  SaveRecord again(recordPath(), log);
  EXPECT_EQ(again.getInt("lvl2"), 1);
  EXPECT_EQ(again.getInt("min"), INT_MIN);
  EXPECT_EQ(again.getInt("max"), INT_MAX);
  EXPECT_EQ(again.getInt("buss"), 130);
  EXPECT_EQ(again.getString("items_0"), "Sold");
  EXPECT_EQ(again.getString("odd text"), nulAndNewline);
  EXPECT_EQ(again.getString("unicode"), "caf\xc3\xa9 \xf0\x9f\x9a\x99");
  EXPECT_TRUE(again.hasKey("empty"));
  EXPECT_EQ(again.getString("Sound"), "On");

  const std::vector<SaveRecord::Entry> entries = again.entries();
  std::vector<std::string> keys;
  for (const SaveRecord::Entry& entry : entries) keys.push_back(entry.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"Sound", "buss", "empty", "items_0", "lvl2", "max", "min",
                                            "odd text", "unicode"}));
  EXPECT_EQ(saveLines(), 0);
}

TEST_F(SaveRecordTest, WritesReachTheFileAtTheEndOfTheirFrame) {
  SaveRecord record(recordPath(), log);
  RawDatabase file(recordPath());
  record.setInt("EarnedCash", 700);
  record.setInt("EarnedCash", 750);
  record.setString("Music", "Off");
  EXPECT_TRUE(record.hasPendingWrites());
  EXPECT_EQ(file.value("EarnedCash"), "none");
  record.endFrame();
  EXPECT_FALSE(record.hasPendingWrites());
  EXPECT_EQ(file.value("EarnedCash"), "integer:750");
  EXPECT_EQ(file.value("Music"), "text:Off");
}

TEST_F(SaveRecordTest, EntriesOfAnotherWriterAreNeverOverwritten) {
  // Two records on one file, as two processes would have: each loaded the file before the other wrote.
  SaveRecord first(recordPath(), log);
  SaveRecord second(recordPath(), log);
  second.setInt("EarnedCash", 900);
  second.endFrame();
  first.setString("Sound", "Off");
  first.endFrame();
  // The first record's copy is stale (it does not see 900), but its commit touched only its own key.
  EXPECT_EQ(first.getInt("EarnedCash"), 0);
  SaveRecord reader(recordPath(), log);
  EXPECT_EQ(reader.getInt("EarnedCash"), 900);
  EXPECT_EQ(reader.getString("Sound"), "Off");
}

TEST_F(SaveRecordTest, AddingSaturatesAtTheIntegerLimits) {
  struct Case {
    const char* name;
    bool present;
    int start;
    int delta;
    int result;
    bool isCut;  // the sum went past a limit (logged)
  };
  const Case cases[] = {
      {"absent reads as 0", false, 0, 6000, 6000, false},
      {"plain sum", true, 100, -30, 70, false},
      {"up to the largest exactly", true, 2147483000, 647, 2147483647, false},
      {"past the largest", true, 2147483000, 11000, 2147483647, true},
      {"past the smallest", true, -2147483643, -10, -2147483647 - 1, true},
      {"largest plus largest", true, 2147483647, 2147483647, 2147483647, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    log.clear();
    SaveRecord record("", log);
    if (k.present) record.setInt("EarnedCash", k.start);
    EXPECT_EQ(record.addInt("EarnedCash", k.delta), k.result);
    EXPECT_EQ(record.getInt("EarnedCash"), k.result);
    EXPECT_EQ(saveLines(), k.isCut ? 1 : 0);
  }
}

TEST_F(SaveRecordTest, AnUpdateStartsFromWhatTheFileHoldsNow) {
  // Two records on one file, as two game processes have: each loaded it before the other wrote.
  SaveRecord first(recordPath(), log);
  SaveRecord second(recordPath(), log);
  first.setString("Sound", "Off");  // pending: this run's own write stays over the re-read
  EXPECT_TRUE(second.update([](SaveRecord& r) { r.addInt("EarnedCash", 6000); }));
  EXPECT_TRUE(first.update([](SaveRecord& r) {
    EXPECT_EQ(r.getInt("EarnedCash"), 6000);  // the other process's reward, read inside the transaction
    r.addInt("EarnedCash", 8000);
    r.setInt("lvl3", 1);
  }));
  EXPECT_FALSE(first.hasPendingWrites());
  EXPECT_EQ(first.getInt("EarnedCash"), 14000);
  RawDatabase file(recordPath());
  EXPECT_EQ(file.value("EarnedCash"), "integer:14000");
  EXPECT_EQ(file.value("lvl3"), "integer:1");
  EXPECT_EQ(file.value("Sound"), "text:Off");
  EXPECT_EQ(saveLines(), 0);
}

TEST_F(SaveRecordTest, AnUpdateThatCannotLockTheFileKeepsTheChangeForLater) {
  SaveRecord record(recordPath(), log);
  record.setInt("EarnedCash", 500);
  record.endFrame();
  RawDatabase other(recordPath());
  other.exec("BEGIN IMMEDIATE");
  record.setBusyTimeoutMs(0);
  EXPECT_FALSE(record.update([](SaveRecord& r) { r.addInt("EarnedCash", 6000); }));
  EXPECT_EQ(record.getInt("EarnedCash"), 6500);  // this run still sees its reward
  EXPECT_TRUE(record.hasPendingWrites());
  EXPECT_EQ(saveLines(), 1);
  other.exec("COMMIT");
  EXPECT_TRUE(record.flush());
  EXPECT_EQ(RawDatabase(recordPath()).value("EarnedCash"), "integer:6500");
}

TEST_F(SaveRecordTest, AKeyHeldWithTheOtherTypeReadsAsDefaultAndIsLoggedOnce) {
  {
    RawDatabase file(recordPath());
    file.createRecordTable();  // no type check, as a hand-made record may have
    file.exec(
        "INSERT INTO entries VALUES ('EarnedCash', 'lots'), ('Sound', 5), ('huge', 5000000000), "
        "('real', 1.5), ('blob', x'00ff')");
  }
  SaveRecord record(recordPath(), log);
  // Keys holding neither type are reported when the record opens.
  EXPECT_TRUE(
      log.contains("save: key 'real' holds a real number, neither integer nor text; it reads as 0 or empty "
                   "text until the game sets it"));
  EXPECT_TRUE(
      log.contains("save: key 'blob' holds binary data, neither integer nor text; it reads as 0 or empty "
                   "text until the game sets it"));
  struct Case {
    const char* key;
    bool readsInt;
    const char* line;
  };
  const Case cases[] = {
      {"EarnedCash", true, "save: key 'EarnedCash' holds text, read as 0"},
      {"Sound", false, "save: key 'Sound' holds an integer, read as empty text"},
      {"huge", true, "save: key 'huge' holds 5000000000, outside the 32-bit range, read as 0"},
      {"real", true, nullptr},   // already reported at open
      {"blob", false, nullptr},  // already reported at open
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const size_t before = log.lines().size();
    for (int read = 0; read < 3; ++read) {
      if (c.readsInt)
        EXPECT_EQ(record.getInt(c.key), 0);
      else
        EXPECT_EQ(record.getString(c.key), "");
    }
    EXPECT_TRUE(record.hasKey(c.key));
    EXPECT_EQ(log.lines().size() - before, c.line ? 1u : 0u);
    if (c.line) {
      EXPECT_TRUE(log.contains(c.line, before));
    }
  }
  // The dump shows the entries the game can read, with the stored (out-of-range) integer as it is.
  std::vector<std::string> listed;
  for (const SaveRecord::Entry& entry : record.entries())
    listed.push_back(entry.key +
                     (entry.isInt ? "=" + std::to_string(entry.intValue) : "='" + entry.textValue + "'"));
  EXPECT_EQ(listed, (std::vector<std::string>{"EarnedCash='lots'", "Sound=5", "huge=5000000000"}));

  // A write of the other type replaces the entry, in memory and in the file.
  record.setInt("EarnedCash", 40);
  record.setString("Sound", "On");
  record.setInt("real", 2);
  EXPECT_EQ(record.getInt("EarnedCash"), 40);
  EXPECT_EQ(record.getString("Sound"), "On");
  EXPECT_TRUE(record.flush());
  RawDatabase file(recordPath());
  EXPECT_EQ(file.value("EarnedCash"), "integer:40");
  EXPECT_EQ(file.value("Sound"), "text:On");
  EXPECT_EQ(file.value("real"), "integer:2");
  EXPECT_EQ(file.value("blob"), "other");  // left as it was: this record never wrote it
}

TEST_F(SaveRecordTest, ACommitBlockedByAnotherWriterKeepsTheRecordAndRetries) {
  {
    SaveRecord record(recordPath(), log);
    record.setInt("EarnedCash", 100);
    record.setString("Sound", "On");
  }
  SaveRecord record(recordPath(), log);
  record.setBusyTimeoutMs(20);
  RawDatabase other(recordPath());
  other.exec("BEGIN IMMEDIATE");  // another program holds the write lock

  record.setInt("EarnedCash", 250);
  record.setString("Music", "Off");
  const size_t before = log.lines().size();
  record.endFrame();
  ASSERT_EQ(log.lines().size() - before, 2u);
  EXPECT_EQ(log.lines()[before].text,
            "save: could not write 2 entries to " + recordPath() +
                " (database is locked); the record on disk is unchanged and the writes "
                "will be tried again");
  // The player is told too.
  EXPECT_EQ(log.lines().back().level, LogLevel::Notice);
  EXPECT_EQ(log.lines().back().text, "Progress cannot be saved: could not write to " + recordPath() +
                                         " (database is locked); the game keeps trying");
  EXPECT_EQ(record.problem(), "could not write to " + recordPath() + " (database is locked)");
  EXPECT_TRUE(record.hasPendingWrites());
  EXPECT_EQ(record.getInt("EarnedCash"), 250);  // this run still sees its writes
  // Later frames and a flush fail the same way without repeating the line.
  record.endFrame();
  record.endFrame();
  EXPECT_FALSE(record.flush());
  EXPECT_EQ(log.lines().size() - before, 2u);
  EXPECT_EQ(other.value("EarnedCash"), "integer:100");
  EXPECT_EQ(other.value("Music"), "none");

  other.exec("ROLLBACK");
  record.endFrame();
  EXPECT_FALSE(record.hasPendingWrites());
  EXPECT_TRUE(log.contains("save: wrote 2 entries to " + recordPath() + " after the earlier failure"));
  EXPECT_EQ(log.lines().back().text, "Progress is being saved again");
  EXPECT_EQ(record.problem(), "");
  EXPECT_EQ(other.value("EarnedCash"), "integer:250");
  EXPECT_EQ(other.value("Music"), "text:Off");
  EXPECT_EQ(other.value("Sound"), "text:On");
}

TEST_F(SaveRecordTest, ACommitThatFailsHalfwayWritesNothing) {
  SaveRecord(recordPath(), log).setInt("EarnedCash", 100);
  SaveRecord record(recordPath(), log);
  RawDatabase other(recordPath());
  // The file refuses one of the writes after the others have gone in (keys are written in order).
  other.exec(
      "CREATE TRIGGER refuse BEFORE INSERT ON entries WHEN NEW.key = 'lvl2' "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  record.setInt("EarnedCash", 300);
  record.setInt("lvl2", 1);
  EXPECT_FALSE(record.flush());
  EXPECT_TRUE(log.contains("save: could not write 2 entries to " + recordPath() +
                           " (refused); the record on disk is unchanged and the writes will be tried again"));
  EXPECT_EQ(other.value("EarnedCash"), "integer:100");
  EXPECT_EQ(other.value("lvl2"), "none");

  other.exec("DROP TRIGGER refuse");
  EXPECT_TRUE(record.flush());
  EXPECT_EQ(other.value("EarnedCash"), "integer:300");
  EXPECT_EQ(other.value("lvl2"), "integer:1");
}

}  // namespace
}  // namespace offroad
