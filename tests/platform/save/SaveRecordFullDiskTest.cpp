// A full disk: the record on disk stays as it was and whole, the player is told at once and again when the
// run ends without its progress saved, and writing resumes once there is room.
#include <gtest/gtest.h>

#include "app/RecordSession.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/save/FullDiskVfs.h"
#include "platform/save/RawDatabase.h"
#include "platform/save/SaveRecord.h"
#include "support/TempFolder.h"

namespace offroad {
namespace {

// Each notice replaces the one before, so the latest wins. The result is null when the log holds
// no notice.
const LogLine* lastNotice(const Log& log) {
  const LogLine* found = nullptr;
  for (const LogLine& line : log.lines())
    if (line.level == LogLevel::Notice) found = &line;
  return found;
}

TEST(SaveRecordFullDiskTest, AFullDiskKeepsThePreviousRecordWholeAndTellsThePlayer) {
  TempFolder folder;
  const std::string path = folder.file("record.db");
  {
    Log log;
    SaveRecord record(path, log);
    record.setInt("EarnedCash", 500);
    record.setInt("lvl2", 1);
  }
  // SQLite takes the default file system when a connection opens, so this must stand after the
  // seeding record has closed and before the next one opens. Being declared first, it is also
  // destroyed last, after the connections that use it.
  FullDiskVfs disk;
  Log log;
  SaveRecord record(path, log);
  disk.isFull = true;
  // A level complete on the full disk: this run still sees it, the file does not.
  EXPECT_FALSE(record.update([](SaveRecord& r) {
    r.setInt("lvl3", 1);
    r.addInt("EarnedCash", 8000);
  }));
  // Shows that the update failed because the disk refused to grow a file, not for some other
  // reason.
  EXPECT_GT(disk.refusedWrites, 0);
  // The run sees 500 + 8000 = 8500, while the file is checked below to hold still 500.
  EXPECT_EQ(record.getInt("EarnedCash"), 8500);
  EXPECT_TRUE(record.hasPendingWrites());
  const std::string problem = "could not write to " + path + " (database or disk is full)";
  EXPECT_EQ(record.problem(), problem);
  ASSERT_NE(lastNotice(log), nullptr);
  EXPECT_EQ(lastNotice(log)->text, "Progress cannot be saved: " + problem + "; the game keeps trying");
  const size_t lines = log.lines().size();
  record.endFrame();
  record.endFrame();
  EXPECT_EQ(log.lines().size(), lines) << "said once, not every frame";
  {
    // This connection goes through the full disk too, which is no hindrance: only writes that grow
    // a file are refused, and these are reads.
    RawDatabase file(path);
    EXPECT_EQ(file.scalar("PRAGMA integrity_check"), "text:ok");
    EXPECT_EQ(file.value("EarnedCash"), "integer:500");
    EXPECT_EQ(file.value("lvl2"), "integer:1");
    EXPECT_EQ(file.value("lvl3"), "none");
  }

  // Room again: the next frame's commit writes it all.
  disk.isFull = false;
  record.endFrame();
  EXPECT_FALSE(record.hasPendingWrites());
  EXPECT_EQ(record.problem(), "");
  EXPECT_EQ(lastNotice(log)->text, "Progress is being saved again");
  RawDatabase file(path);
  EXPECT_EQ(file.value("EarnedCash"), "integer:8500");
  EXPECT_EQ(file.value("lvl3"), "integer:1");
}

TEST(SaveRecordFullDiskTest, ANewRecordOnAFullDiskIsReportedAndTheRunSaysSoAtItsEnd) {
  TempFolder folder;
  const std::string path = folder.file("record.db");
  FullDiskVfs disk;
  // Set before the session opens the record: a new file has size 0, so even its first byte would
  // make it grow and is refused.
  disk.isFull = true;
  Engine engine;
  RecordSession session(engine, path);
  EXPECT_TRUE(engine.save().isInMemory());
  const std::string problem = path + " cannot be opened (database or disk is full)";
  EXPECT_EQ(engine.save().problem(), problem);
  EXPECT_TRUE(engine.log().contains("Progress cannot be saved: " + problem));
  engine.save().setInt("EarnedCash", 6000);
  EXPECT_FALSE(session.close());
  EXPECT_EQ(lastNotice(engine.log())->text, "Progress of this run was not saved: " + problem);
}

TEST(SaveRecordFullDiskTest, ARunEndingOnAFullDiskSaysItsProgressWasNotSaved) {
  TempFolder folder;
  const std::string path = folder.file("record.db");
  FullDiskVfs disk;
  Engine engine;
  RecordSession session(engine, path);
  engine.save().setInt("EarnedCash", 100);
  engine.save().endFrame();
  // Filled only after the session has opened its record, so the problem reported is a failed
  // write, not a failed opening as in the test above.
  disk.isFull = true;
  engine.save().update([](SaveRecord& r) { r.addInt("EarnedCash", 6000); });
  EXPECT_FALSE(session.close());
  EXPECT_EQ(lastNotice(engine.log())->text,
            "Progress of this run was not saved: could not write to " + path + " (database or disk is full)");
  disk.isFull = false;
  // A failed close keeps the progress, so a second call can still write it: 100 + 6000 = 6100.
  EXPECT_TRUE(session.close()) << "written once there is room";
  EXPECT_EQ(RawDatabase(path).value("EarnedCash"), "integer:6100");
}

}  // namespace
}  // namespace offroad
