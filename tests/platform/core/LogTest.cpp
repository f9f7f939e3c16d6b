// The log: bounded in memory with absolute line indexes, sinks that get what was written before they
// opened, and the player's log file rotated by size.
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/TempFolder.h"

namespace offroad {
namespace {

// Reads a stream from its start. Flushing and rewinding must come first when the stream was just
// written, since C allows no direct switch from writing to reading.
std::string contents(std::FILE* file) {
  std::fflush(file);
  std::rewind(file);
  std::string text;
  char buffer[256];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  return text;
}

TEST(Log, ASinkOpenedLateGetsTheEarlierLinesFirst) {
  const TempFolder folder;
  const std::string path = folder.file("log.txt");
  {
    // The log is destroyed at the end of this block, before the file is read back, so the test
    // does not depend on when the sink flushes.
    Log log;
    log.warning("save: moved unreadable file a to b; starting a fresh record");
    log.notice("Your saved progress could not be read");
    ASSERT_TRUE(log.openSink(path));
    log.info("LEVEL COMPLETE");
    log.error("save: could not write");
  }
  std::FILE* file = std::fopen(path.c_str(), "r");
  ASSERT_TRUE(file);
  EXPECT_EQ(contents(file),
            "[warning] save: moved unreadable file a to b; starting a fresh record\n"
            "[notice] Your saved progress could not be read\n"
            "LEVEL COMPLETE\n"
            "[error] save: could not write\n");
  std::fclose(file);
}

TEST(Log, MemoryIsBoundedAndIndexesStayAbsolute) {
  Log log;
  // Fills the memory exactly to its limit, which must not drop anything yet.
  for (size_t i = 0; i < Log::kMemoryLimit; ++i) log.info("line " + std::to_string(i));
  EXPECT_EQ(log.firstIndex(), 0u);
  // The end index is the index the next line will get, so counting from this mark takes in that
  // line and none before it.
  const size_t mark = log.endIndex();
  log.info("after the mark");  // one past the limit: the oldest half goes
  EXPECT_EQ(log.lines().size(), Log::kMemoryLimit / 2 + 1);
  EXPECT_EQ(log.firstIndex(), Log::kMemoryLimit / 2);
  EXPECT_EQ(log.endIndex(), Log::kMemoryLimit + 1);
  EXPECT_EQ(log.count("after the mark", mark), 1);
  EXPECT_EQ(log.count("line 3"), 0);  // dropped
  EXPECT_EQ(log.count("line 19999", 0), 1);
  log.clear();
  // Clearing empties the memory without turning the indexes back, so marks taken earlier keep
  // their meaning.
  EXPECT_EQ(log.endIndex(), Log::kMemoryLimit + 1);
  EXPECT_FALSE(log.contains("after the mark"));
}

TEST(Log, ThePlayersFileIsTimestampedAndRotatedBySize) {
  TempFolder folder;
  const std::string path = folder.file("state/offroad/offroad.log");
  Log log;
  ASSERT_TRUE(log.openRotatingFile(path, 400, 2));
  // With the 20-character timestamp and the newline a line takes about 61 bytes, so six fit in
  // 400. Forty lines need about seven files, more than the current one and its two backups.
  for (int i = 0; i < 40; ++i) log.info("a line of about forty characters, no. " + std::to_string(i));
  const std::string current = TempFolder::read(path);
  EXPECT_LE(current.size(), 400u);
  EXPECT_TRUE(TempFolder::exists(path + ".1"));
  EXPECT_TRUE(TempFolder::exists(path + ".2"));
  EXPECT_FALSE(TempFolder::exists(path + ".3"));
  EXPECT_NE(current.find("no. 39\n"), std::string::npos);
  // "2024-06-01 12:00:00 a line ..."
  ASSERT_GE(current.size(), 20u);
  // Checks the separators alone, after the year and after the hour, because the time itself
  // differs on every run.
  EXPECT_EQ(current[4], '-');
  EXPECT_EQ(current[13], ':');

  // A file already past the limit is rotated when it is opened.
  Log next;
  TempFolder::write(path, std::string(500, 'x'));
  ASSERT_TRUE(next.openRotatingFile(path, 400, 2));
  // All 500 characters are there: the file is moved whole, over the backup that had this name.
  EXPECT_EQ(TempFolder::read(path + ".1"), std::string(500, 'x'));
}

TEST(Log, NoticesAloneReachTheirEchoIncludingEarlierOnes) {
  std::FILE* echo = std::tmpfile();
  ASSERT_TRUE(echo);
  Log log;
  log.notice("Progress cannot be saved: the folder /x does not exist");
  log.error("save: cannot create the record /x/r.db");
  // The notice already in memory is echoed now; the error beside it is not.
  log.echoNotices(echo);
  log.info("LEVEL COMPLETE");
  log.notice("Progress of this run was not saved: the folder /x does not exist");
  // Null ends the echo. The test owns the stream and closes it while the log still lives, so the
  // log must have let go of it.
  log.echoNotices(nullptr);
  log.notice("not echoed");
  EXPECT_EQ(contents(echo),
            "[notice] Progress cannot be saved: the folder /x does not exist\n"
            "[notice] Progress of this run was not saved: the folder /x does not exist\n");
  std::fclose(echo);
  // The echo does not filter the memory: all five lines are kept, including the last notice.
  EXPECT_EQ(log.lines().size(), 5u);
}

}  // namespace
}  // namespace offroad
