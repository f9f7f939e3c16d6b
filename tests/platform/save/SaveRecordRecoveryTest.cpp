// Opening a record file that cannot be used as it is: unreadable files are moved aside, never deleted, and
// the game goes on with a fresh record; files that cannot be opened at all leave the game an in-memory one.
#include <gtest/gtest.h>

#include <ctime>
#include <functional>

#include "platform/core/Log.h"
#include "platform/save/RawDatabase.h"
#include "platform/save/RecordFile.h"
#include "platform/save/SaveRecord.h"
#include "support/TempFolder.h"

namespace offroad {
namespace {

// Bytes for a file that is no database: its readable first line stands where SQLite expects its
// own header. The same size gives the same bytes on each call, so a test can call garbage(3000)
// again to check a moved file. The first line is kept whole, so a size below its 32 bytes still
// yields 32.
std::string garbage(size_t size) {
  std::string bytes = "this is not a saved game record\n";
  unsigned state = 12345;
  while (bytes.size() < size) {
    state = state * 1103515245u + 12345u;
    // Unsigned arithmetic wraps without undefined behaviour. The low bits of such a generator
    // repeat after a few steps, so the byte is taken from bit 16 upwards.
    bytes += static_cast<char>(state >> 16);
  }
  return bytes;
}

// A good record of several pages, cut short in its third page.
void writeTruncatedRecord(const std::string& path) {
  {
    // The inner scope matters: the record commits its pending writes when it is destroyed, so the
    // file is complete only after the brace.
    Log quiet;
    SaveRecord record(path, quiet);
    for (int i = 0; i < 400; ++i) record.setString("key" + std::to_string(i), std::string(40, 'x'));
  }
  const std::string whole = TempFolder::read(path);
  // Ensures that the cut at 10000 really removes something. A failed ASSERT here leaves only this
  // helper, not the test that called it.
  ASSERT_GT(whole.size(), 12000u);
  TempFolder::write(path, whole.substr(0, 10000));
}

// A good record whose index page has been scribbled over.
void writeDamagedIndex(const std::string& path) {
  long long page = 0;
  long long pageSize = 0;
  {
    // This connection must be closed before the file's bytes are read and rewritten below.
    RawDatabase file(path);
    file.createRecordTable();
    file.exec("CREATE INDEX byValue ON entries (value)");
    for (int i = 0; i < 50; ++i)
      file.exec("INSERT INTO entries VALUES ('k" + std::to_string(i) + "', " + std::to_string(i) + ")");
    // scalar() puts the type before the value, and substr(8) drops the 8 characters of "integer:",
    // so "integer:4" becomes 4.
    page = std::stoll(file.scalar("SELECT rootpage FROM sqlite_schema WHERE name = 'byValue'").substr(8));
    pageSize = std::stoll(file.scalar("PRAGMA page_size").substr(8));
  }
  std::string bytes = TempFolder::read(path);
  ASSERT_GE(bytes.size(), static_cast<size_t>(page * pageSize));
  // SQLite numbers pages from 1, so page 4 of 4096 bytes covers offsets 12288 to 16383. Only the
  // index's root page is overwritten; the table's own pages stay intact, so reading the entries
  // alone need not meet the damage.
  for (long long i = (page - 1) * pageSize; i < page * pageSize; ++i) bytes[i] = static_cast<char>(0x5a);
  TempFolder::write(path, bytes);
}

// rfind with position 0 can match only at the very start, which makes it a prefix test. Start and
// part are separate because the reason between them differs from case to case.
bool containsLineStartingWith(const Log& log, const std::string& start, const std::string& part) {
  for (const LogLine& line : log.lines())
    if (line.text.rfind(start, 0) == 0 && line.text.find(part) != std::string::npos) return true;
  return false;
}

TEST(SaveRecordRecoveryTest, AnUnreadableFileIsMovedAsideUnchangedAndAFreshRecordStarts) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
  };
  const Case cases[] = {
      {"garbage bytes", [](const std::string& path) { TempFolder::write(path, garbage(5000)); }},
      {"a few garbage bytes", [](const std::string& path) { TempFolder::write(path, "{}"); }},
      {"a truncated record", writeTruncatedRecord},
      {"a damaged index page", writeDamagedIndex},
      {"another program's database",
       [](const std::string& path) {
         // The temporary closes the database at the end of the statement, before the test reads
         // the file's original bytes.
         RawDatabase(path).exec("CREATE TABLE scores (name TEXT, points INTEGER)");
       }},
      {"a table of entries with other columns",
       [](const std::string& path) {
         // The table has the name the record uses, so the name alone cannot tell this file from a
         // record.
         RawDatabase(path).exec("CREATE TABLE entries (id INTEGER PRIMARY KEY, name TEXT, amount INTEGER)");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::string path = folder.file("record.db");
    c.make(path);
    const std::string original = TempFolder::read(path);
    // An empty file would count as a fresh record and not be moved, so each case must have written
    // something.
    ASSERT_FALSE(original.empty());

    Log log;
    {
      SaveRecord record(path, log);
      EXPECT_FALSE(record.isInMemory());
      const std::string aside = record.movedAsidePath();
      EXPECT_EQ(aside.rfind(path + ".corrupt-", 0), 0u) << aside;
      EXPECT_EQ(TempFolder::read(aside), original);
      EXPECT_TRUE(containsLineStartingWith(log, "save: moved unreadable file " + path + " (",
                                           ") to " + aside + "; starting a fresh record"));
      ASSERT_FALSE(log.lines().empty());
      EXPECT_EQ(log.lines().back().level, LogLevel::Notice);
      EXPECT_EQ(log.lines().back().text,
                "Your saved progress could not be read; it was kept as " + aside + " and a new record was started");
      EXPECT_EQ(record.problem(), "");
      EXPECT_TRUE(record.entries().empty());
      // Not flushed here: the record's destructor commits it, and the reopening below proves that
      // the fresh file at the old path is usable and is not moved aside again.
      record.setInt("EarnedCash", 80);
    }
    Log again;
    SaveRecord reopened(path, again);
    EXPECT_EQ(reopened.getInt("EarnedCash"), 80);
    EXPECT_EQ(reopened.movedAsidePath(), "");
    EXPECT_TRUE(again.lines().empty());
  }
}

// SQLite takes a file of zero bytes as a new, empty database, so there is nothing to keep or to
// tell the player.
TEST(SaveRecordRecoveryTest, AnEmptyFileIsAFreshRecordNotAnUnreadableOne) {
  TempFolder folder;
  const std::string path = folder.file("record.db");
  TempFolder::write(path, "");
  Log log;
  SaveRecord record(path, log);
  EXPECT_FALSE(record.isInMemory());
  EXPECT_EQ(record.movedAsidePath(), "");
  EXPECT_TRUE(log.lines().empty());
  record.setString("Sound", "Off");
  EXPECT_TRUE(record.flush());
  EXPECT_EQ(RawDatabase(path).value("Sound"), "text:Off");
}

TEST(SaveRecordRecoveryTest, AnAsideNameInUseIsNeverReplaced) {
  TempFolder folder;
  const std::string path = folder.file("record.db");
  TempFolder::write(path, garbage(3000));
  // An earlier unreadable file already sits under this second's name, and the second after it is free.
  const long long now = 1767225600;  // 2026-01-01 00:00:00 UTC
  TempFolder::write(RecordFile::asideName(path, now, 1), "older file");

  Log log;
  // Calls RecordFile directly because it accepts the time, which makes the aside names
  // predictable. Name 1 for this second is taken, so the file must go to name 2 and the older one
  // keep its content.
  RecordFile::Opened opened = RecordFile::open(path, 100, log, now);
  EXPECT_EQ(opened.movedAsidePath, RecordFile::asideName(path, now, 2));
  EXPECT_EQ(TempFolder::read(RecordFile::asideName(path, now, 1)), "older file");
  EXPECT_EQ(TempFolder::read(opened.movedAsidePath), garbage(3000));
  EXPECT_FALSE(opened.isInMemory);
}

TEST(SaveRecordRecoveryTest, AJournalGoesAsideWithItsFile) {
  TempFolder folder;
  const std::string path = folder.file("record.db");
  TempFolder::write(path, garbage(3000));
  TempFolder::write(path + "-journal", "journal of the unreadable file");
  Log log;
  SaveRecord record(path, log);
  // SQLite ties a "-journal" file to its database by name alone. Left behind, this one would be
  // taken for the fresh record's journal, and the moved file would have lost its own.
  EXPECT_EQ(TempFolder::read(record.movedAsidePath() + "-journal"), "journal of the unreadable file");
  EXPECT_FALSE(TempFolder::exists(path + "-journal"));
  record.setInt("lvl2", 1);
  EXPECT_TRUE(record.flush());
  EXPECT_EQ(RawDatabase(path).value("lvl2"), "integer:1");
}

TEST(SaveRecordRecoveryTest, AFileThatCannotBeOpenedLeavesAnInMemoryRecordAndTouchesNothing) {
  TempFolder folder;
  struct Case {
    const char* what;
    std::string path;
    const char* line;
    // What the player is told, and what problem() says for the rest of the run.
    const char* problem;
  };
  const Case cases[] = {
      {"missing folder", folder.file("missing/record.db"),
       "save: cannot create the record {path}: the folder {folder}/missing does not exist; progress of this "
       "run "
       "is kept in memory only",
       "the folder {folder}/missing does not exist"},
      {"a folder, not a file", folder.path(),
       "save: {path} is not a regular file; progress of this run is kept in memory only",
       "{path} is a folder, not a file"},
  };
  // Replaces the first occurrence of each placeholder, which is enough because no text above holds
  // the same one twice. The text is taken by value, so the case's own string stays as it is. With
  // the folder /tmp/t, "{folder}/missing" becomes "/tmp/t/missing".
  auto fill = [&](std::string text, const std::string& path) {
    for (const auto& [name, value] :
         {std::pair<std::string, std::string>{"{path}", path}, {"{folder}", folder.path()}})
      if (size_t at = text.find(name); at != std::string::npos) text.replace(at, name.size(), value);
    return text;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string line = fill(c.line, c.path);
    const std::string problem = fill(c.problem, c.path);
    Log log;
    {
      SaveRecord record(c.path, log);
      EXPECT_TRUE(record.isInMemory());
      EXPECT_EQ(record.path(), c.path);
      EXPECT_EQ(record.problem(), problem);
      record.setInt("EarnedCash", 5);
      EXPECT_EQ(record.getInt("EarnedCash"), 5);
      // The commit succeeds because it goes to memory, so a true result here does not mean that
      // progress reached the disk; problem() is what tells the two apart.
      EXPECT_TRUE(record.flush());
      EXPECT_EQ(record.problem(), problem);  // a commit to the stand-in memory does not clear it
    }
    EXPECT_TRUE(log.contains(line)) << (log.lines().empty() ? "no log line" : log.lines().front().text);
    // One line for the log and one notice for the player, in that order. An ASSERT, since the
    // checks below index the second line.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[1].level, LogLevel::Notice);
    EXPECT_EQ(log.lines()[1].text, "Progress cannot be saved: " + problem);
  }
  // Opening must not create the absent folder, nor replace the folder that stood where a file was
  // expected.
  EXPECT_FALSE(TempFolder::exists(folder.file("missing")));
  EXPECT_TRUE(std::filesystem::is_directory(folder.path()));
}

}  // namespace
}  // namespace offroad
