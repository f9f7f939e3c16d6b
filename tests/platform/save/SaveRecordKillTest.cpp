// A game killed in the middle of writing its record: the next start finds the record whole, holding either
// everything of the last commit or everything of the one before it, never a mix.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "platform/core/Log.h"
#include "platform/save/RawDatabase.h"
#include "platform/save/SaveRecord.h"
#include "support/TempFolder.h"

namespace offroad {
namespace {

// One generation of the record: "generation" = g and 40 text entries of 300 bytes that name g, so a commit
// spans several database pages and a torn one would show as entries of two generations.
constexpr int kEntries = 40;

std::string entryText(int generation) {
  return std::string(290, static_cast<char>('a' + generation % 26)) + " " + std::to_string(generation);
}

void writeGeneration(SaveRecord& record, int generation) {
  record.setInt("generation", generation);
  for (int i = 0; i < kEntries; ++i) record.setString("page" + std::to_string(i), entryText(generation));
}

// The generation every entry of the record holds, or -1 when they disagree.
int generationOf(SaveRecord& record) {
  const int generation = record.getInt("generation");
  for (int i = 0; i < kEntries; ++i)
    if (record.getString("page" + std::to_string(i)) != entryText(generation)) return -1;
  return generation;
}

// The child: commits generation after generation, telling the parent each one that flush() has put on disk.
[[noreturn]] void writeUntilKilled(const std::string& path, int report) {
  Log log;
  SaveRecord record(path, log);
  int generation = record.getInt("generation");
  if (write(report, &generation, sizeof generation) != sizeof generation) _exit(2);
  for (;;) {
    writeGeneration(record, ++generation);
    if (!record.flush()) _exit(1);
    if (write(report, &generation, sizeof generation) != sizeof generation) _exit(2);
  }
}

// Kills and reaps the writer when the trial ends early (a failed assertion), so no writer outlives its test.
struct Writer {
  pid_t pid = -1;
  ~Writer() {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
};

int trialCount() {
  const char* setting = std::getenv("OFFROAD_KILL_TRIALS");
  return setting ? std::max(1, std::atoi(setting)) : 200;
}

TEST(SaveRecordKillTest, TheRecordPinsARollbackJournalAndFullSync) {
  TempFolder folder;
  Log log;
  SaveRecord record(folder.file("record.db"), log);
  const SaveRecord::Durability d = record.durability();
  EXPECT_EQ(d.journalMode, "delete");
  EXPECT_EQ(d.synchronous, 2);
}

TEST(SaveRecordKillTest, AWriterKilledMidCommitLeavesTheOldOrTheNewValuesNeverAMix) {
  TempFolder folder;
  const std::string path = folder.file("record.db");
  {
    Log log;
    SaveRecord record(path, log);
    writeGeneration(record, 0);
  }
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> delayMicroseconds(0, 4000);
  const int trials = trialCount();
  int killsMidCommit = 0;
  int done = 0;
  int committed = 0;  // the last generation a writer reported on disk
  for (int trial = 0; trial < trials; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = fork();
    if (child == 0) {
      close(report[0]);
      writeUntilKilled(path, report[1]);
    }
    ASSERT_GT(child, 0);
    Writer writer{child};
    close(report[1]);
    int generation = 0;
    ASSERT_EQ(read(report[0], &generation, sizeof generation), static_cast<ssize_t>(sizeof generation));
    ASSERT_EQ(generation, committed) << "the writer started from another generation than the last on disk";
    usleep(static_cast<useconds_t>(delayMicroseconds(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    writer.pid = -1;
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself, status " << status;
    while (read(report[0], &generation, sizeof generation) == static_cast<ssize_t>(sizeof generation))
      committed = generation;
    close(report[0]);
    killsMidCommit += TempFolder::exists(path + "-journal");

    Log log;
    SaveRecord record(path, log);
    const int found = generationOf(record);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    EXPECT_EQ(record.movedAsidePath(), "");
    // The commit the writer was in may have reached the disk just before its report did.
    EXPECT_TRUE(found == committed || found == committed + 1) << "found " << found << ", committed " << committed;
    if (found == committed + 1) committed = found;
    ++done;
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_EQ(RawDatabase(path).scalar("PRAGMA integrity_check"), "text:ok");
  // Most kills land inside a commit, where the journal is on disk; none at all would mean this test no
  // longer kills a writer at work.
  EXPECT_GT(killsMidCommit, 0);
  RecordProperty("trials", done);
  RecordProperty("killsMidCommit", killsMidCommit);
  std::printf("%d trials, %d killed inside a commit, %d generations committed\n", done, killsMidCommit, committed);
}

}  // namespace
}  // namespace offroad
