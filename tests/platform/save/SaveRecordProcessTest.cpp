// Two real processes on one record file: what one commits, the other finds, and their writes never undo
// each other's.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include "platform/core/Log.h"
#include "platform/save/RawDatabase.h"
#include "platform/save/SaveRecord.h"
#include "support/TempFolder.h"

namespace offroad {
namespace {

// Runs `body` in a child process and returns its pid. The child never returns into the test runner.
pid_t spawn(const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    int code = 3;
    try {
      code = body();
    } catch (...) {
    }
    _exit(code);
  }
  return pid;
}

int exitCodeOf(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(SaveRecordProcessTest, WhatAProcessCommitsAtFrameEndOutlivesIt) {
  TempFolder folder;
  const std::string path = folder.file("record.db");
  const pid_t child = spawn([&] {
    Log log;
    // Never destroyed: the process ends as abruptly as a killed game, right after its frame ended.
    auto* record = new SaveRecord(path, log);
    record->setInt("EarnedCash", 1234);
    record->setString("Sound", "Off");
    record->endFrame();
    record->setInt("lvl2", 1);  // set after the last frame's end: lost with the process
    return record->hasPendingWrites() ? 0 : 1;
  });
  ASSERT_GT(child, 0);
  ASSERT_EQ(exitCodeOf(child), 0);

  Log log;
  SaveRecord record(path, log);
  EXPECT_EQ(record.getInt("EarnedCash"), 1234);
  EXPECT_EQ(record.getString("Sound"), "Off");
  EXPECT_FALSE(record.hasKey("lvl2"));
  EXPECT_TRUE(log.lines().empty());
}

TEST(SaveRecordProcessTest, TwoProcessesWritingInTurnKeepEveryEntry) {
  TempFolder folder;
  const std::string path = folder.file("record.db");
  constexpr int kFrames = 150;
  auto writer = [&](int id) {
    return [&, id] {
      Log log;
      SaveRecord record(path, log);
      for (int frame = 0; frame < kFrames; ++frame) {
        record.setInt("w" + std::to_string(id) + "." + std::to_string(frame), frame);
        record.setInt("shared", id * 1000 + frame);
        record.setString("last" + std::to_string(id), "frame " + std::to_string(frame));
        record.endFrame();
      }
      const bool isWritten = record.flush() && !record.hasPendingWrites();
      for (const LogLine& line : log.lines()) std::fprintf(stderr, "writer %d: %s\n", id, line.text.c_str());
      return isWritten ? 0 : 1;
    };
  };
  const pid_t first = spawn(writer(1));
  const pid_t second = spawn(writer(2));
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  EXPECT_EQ(exitCodeOf(first), 0);
  EXPECT_EQ(exitCodeOf(second), 0);

  EXPECT_EQ(RawDatabase(path).scalar("PRAGMA integrity_check"), "text:ok");
  Log log;
  SaveRecord record(path, log);
  EXPECT_EQ(record.movedAsidePath(), "");
  EXPECT_EQ(record.entries().size(), static_cast<size_t>(2 * kFrames + 3));
  int missing = 0;
  for (int id = 1; id <= 2; ++id) {
    for (int frame = 0; frame < kFrames; ++frame)
      missing += record.getInt("w" + std::to_string(id) + "." + std::to_string(frame)) != frame;
    EXPECT_EQ(record.getString("last" + std::to_string(id)), "frame " + std::to_string(kFrames - 1));
  }
  EXPECT_EQ(missing, 0);
  // Whichever process committed last wrote its own last value.
  const int shared = record.getInt("shared");
  EXPECT_TRUE(shared == 1000 + kFrames - 1 || shared == 2000 + kFrames - 1) << shared;
  EXPECT_TRUE(log.lines().empty());
}

TEST(SaveRecordProcessTest, TwoProcessesAddingToOneBalanceLoseNoAddition) {
  // Level completions in two game processes on one record: every reward counts.
  TempFolder folder;
  const std::string path = folder.file("record.db");
  constexpr int kCompletions = 40;
  auto player = [&](int reward) {
    return [&, reward] {
      Log log;
      SaveRecord record(path, log);
      bool isWritten = true;
      for (int i = 0; i < kCompletions; ++i)
        isWritten = record.update([&](SaveRecord& r) { r.addInt("EarnedCash", reward); }) && isWritten;
      return isWritten ? 0 : 1;
    };
  };
  const pid_t first = spawn(player(6000));
  const pid_t second = spawn(player(1));
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  EXPECT_EQ(exitCodeOf(first), 0);
  EXPECT_EQ(exitCodeOf(second), 0);
  Log log;
  EXPECT_EQ(SaveRecord(path, log).getInt("EarnedCash"), 40 * 6000 + 40 * 1);
}

}  // namespace
}  // namespace offroad
