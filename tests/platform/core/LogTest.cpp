// The debug log's sinks: a sink opened late still gets every earlier line, and notices reach their echo.
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/TempFolder.h"

namespace offroad {
namespace {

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

TEST(Log, NoticesAloneReachTheirEchoIncludingEarlierOnes) {
  std::FILE* echo = std::tmpfile();
  ASSERT_TRUE(echo);
  Log log;
  log.notice("Progress cannot be saved: the folder /x does not exist");
  log.error("save: cannot create the record /x/r.db");
  log.echoNotices(echo);
  log.info("LEVEL COMPLETE");
  log.notice("Progress of this run was not saved: the folder /x does not exist");
  log.echoNotices(nullptr);
  log.notice("not echoed");
  EXPECT_EQ(contents(echo),
            "[notice] Progress cannot be saved: the folder /x does not exist\n"
            "[notice] Progress of this run was not saved: the folder /x does not exist\n");
  std::fclose(echo);
  EXPECT_EQ(log.lines().size(), 5u);
}

}  // namespace
}  // namespace offroad
