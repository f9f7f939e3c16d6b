// `offroad save ...`: the record inspection and editing command, and where the record lives by default.
#include "app/SaveCommand.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <sstream>

#include "app/SavePath.h"
#include "platform/core/Log.h"
#include "platform/save/RawDatabase.h"
#include "platform/save/SaveRecord.h"
#include "support/TempFolder.h"

namespace offroad {
namespace {

// Calls the save command in-process on a record in a temporary folder and keeps its two output
// streams for the checks. No record exists until a test makes one.
class SaveCommandTest : public ::testing::Test {
 protected:
  int run(const std::vector<std::string>& args) { return run(args, path); }
  // Both streams are emptied first, so a check after a run sees that run's output alone, even when
  // a test makes several runs.
  int run(const std::vector<std::string>& args, const std::string& savePath) {
    out.str("");
    err.str("");
    return runSaveCommand(args, savePath, out, err);
  }

  // Must stay declared before path: members are initialised in declaration order, and path calls
  // folder.file().
  TempFolder folder;
  const std::string path = folder.file("record.db");
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(SaveCommandTest, DumpListsEveryEntrySortedByKey) {
  {
    // The inner scope destroys the record before the command opens the same file.
    Log log;
    SaveRecord record(path, log);
    record.setInt("lvl2", 1);
    record.setString("Sound", "Off");
    record.setInt("EarnedCash", -250);
    record.setString("items_0", "Sold");
    record.setString("odd", "tab\there\nback\\slash");
    record.setString("empty", "");
  }
  EXPECT_EQ(run({"dump"}), 0);
  // The order is by byte value, not alphabetical: capitals come before small letters, so Sound
  // precedes empty. Tabs, newlines and backslashes inside a value are escaped, which keeps each
  // entry on one line with three tab-separated fields.
  EXPECT_EQ(out.str(),
            "EarnedCash\tint\t-250\n"
            "Sound\ttext\tOff\n"
            "empty\ttext\t\n"
            "items_0\ttext\tSold\n"
            "lvl2\tint\t1\n"
            "odd\ttext\ttab\\there\\nback\\\\slash\n");
  EXPECT_EQ(err.str(), "");
}

TEST_F(SaveCommandTest, GetPrintsTheValueOrFailsWhenAbsent) {
  {
    Log log;
    SaveRecord record(path, log);
    record.setInt("EarnedCash", 4200);
    record.setString("Music", "On");
  }
  EXPECT_EQ(run({"get", "EarnedCash"}), 0);
  EXPECT_EQ(out.str(), "4200\n");
  EXPECT_EQ(run({"get", "Music"}), 0);
  EXPECT_EQ(out.str(), "On\n");
  // Keys are case-sensitive: Music exists, music does not. An absent key gives exit code 1, as
  // opposed to the 2 for wrong usage.
  EXPECT_EQ(run({"get", "music"}), 1);
  EXPECT_EQ(out.str(), "");
}

TEST_F(SaveCommandTest, SetAndSetIntWriteToTheFile) {
  struct Case {
    std::vector<std::string> args;
    const char* stored;
  };
  // The rows share one record and run in order, which the last one relies on. The two long numbers
  // are the ends of the 32-bit range and both are accepted; a leading plus is dropped, and an
  // empty text is a value that gets stored.
  const Case cases[] = {
      {{"set", "Sound", "Off"}, "text:Off"},
      {{"set", "Music", ""}, "text:"},
      {{"set-int", "EarnedCash", "2147483647"}, "integer:2147483647"},
      {{"set-int", "lvl3", "-2147483648"}, "integer:-2147483648"},
      {{"set-int", "buss", "+130"}, "integer:130"},
      {{"set-int", "Sound", "7"}, "integer:7"},  // replaces the text set above
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1] + " = " + c.args[2]);
    EXPECT_EQ(run(c.args), 0);
    EXPECT_EQ(err.str(), "");
    // Read straight from the database, with the stored type in front, so a number saved as text
    // would not pass.
    EXPECT_EQ(RawDatabase(path).value(c.args[1]), c.stored);
  }
  EXPECT_EQ(run({"get", "buss"}), 0);
  EXPECT_EQ(out.str(), "130\n");
}

TEST_F(SaveCommandTest, BadArgumentsExitWithTwoAndWriteNothing) {
  // Three kinds of mistake: a missing or unknown action, a wrong count of arguments or an empty
  // key, and a number that is not wholly a 32-bit decimal. 2147483648 and -2147483649 each lie one
  // past the range.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frob"},
      {"dump", "extra"},
      {"get"},
      {"get", "a", "b"},
      {"set", "Sound"},
      {"set", "Sound", "On", "extra"},
      {"set", "", "On"},
      {"set-int", "EarnedCash"},
      {"set-int", "EarnedCash", "abc"},
      {"set-int", "EarnedCash", ""},
      {"set-int", "EarnedCash", "12x"},
      {"set-int", "EarnedCash", " 5"},
      {"set-int", "EarnedCash", "5 "},
      {"set-int", "EarnedCash", "1.5"},
      {"set-int", "EarnedCash", "0x10"},
      {"set-int", "EarnedCash", "-"},
      {"set-int", "EarnedCash", "+-5"},
      {"set-int", "EarnedCash", "2147483648"},
      {"set-int", "EarnedCash", "-2147483649"},
      {"set-int", "EarnedCash", "99999999999999999999999"},
  };
  for (const auto& args : cases) {
    std::string shown;
    for (const std::string& arg : args) shown += "[" + arg + "]";
    SCOPED_TRACE(shown);
    EXPECT_EQ(run(args), 2);
    EXPECT_NE(err.str().find("usage: offroad [--save PATH] save"), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
    // The arguments are checked before the record is opened for writing: not even an empty file
    // may appear.
    EXPECT_FALSE(TempFolder::exists(path));
  }
  // With a record in place, a refused set-int leaves the entry as it was.
  ASSERT_EQ(run({"set-int", "EarnedCash", "10"}), 0);
  // 4294967306 is 2^32 + 10, which cut to 32 bits would be 10 again. Exit code 2 and the message
  // show that it is refused rather than wrapped.
  EXPECT_EQ(run({"set-int", "EarnedCash", "4294967306"}), 2);
  EXPECT_NE(err.str().find("'4294967306' is not a 32-bit integer"), std::string::npos) << err.str();
  EXPECT_EQ(RawDatabase(path).value("EarnedCash"), "integer:10");
}

TEST_F(SaveCommandTest, ReadingAMissingRecordCreatesNothing) {
  // An absent record counts as an empty one: dump succeeds with no lines, while get fails because
  // its key is not there.
  EXPECT_EQ(run({"dump"}), 0);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(run({"get", "EarnedCash"}), 1);
  EXPECT_FALSE(TempFolder::exists(path));
}

TEST_F(SaveCommandTest, AnUnreadableOrUnreachableRecordIsReportedAsAFailure) {
  TempFolder::write(path, "not a record at all, just some text that someone saved here");
  EXPECT_EQ(run({"dump"}), 1);
  EXPECT_NE(err.str().find("save: moved unreadable file " + path), std::string::npos) << err.str();
  EXPECT_EQ(out.str(), "");

  const std::string unreachable = folder.file("no/such/folder/record.db");
  // Only the last part of a path may be new; the command does not make missing folders for a path
  // given by the caller.
  EXPECT_EQ(run({"set", "Sound", "Off"}, unreachable), 1);
  EXPECT_NE(err.str().find("offroad save: cannot open the record " + unreachable + " (the folder " +
                           folder.file("no/such/folder") + " does not exist)"),
            std::string::npos)
      << err.str();
  EXPECT_FALSE(TempFolder::exists(folder.file("no")));
}

TEST_F(SaveCommandTest, EveryActionFailsOnAPathThatCannotBeOpened) {
  struct Case {
    std::string path;
    std::string reason;
  };
  // One row for each reason: the parent folder is missing, the parent is a plain file, the path
  // itself is a folder. These rows only build names; the plain file is written below and has to
  // exist before the loop.
  const Case cases[] = {
      {folder.file("gone/record.db"), "the folder " + folder.file("gone") + " does not exist"},
      {folder.file("plain/record.db"), folder.file("plain") + " is not a folder"},
      {folder.path(), "it is a folder"},
  };
  TempFolder::write(folder.file("plain"), "a file where a folder should be");
  for (const Case& c : cases) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"dump"}, {"get", "Sound"},
                                                 {"set", "Sound", "On"}, {"set-int", "lvl2", "1"}}) {
      SCOPED_TRACE(c.path + " " + args[0]);
      EXPECT_EQ(run(args, c.path), 1);
      // The whole error text is compared, so all four actions must report the same single line,
      // with nothing added.
      EXPECT_EQ(err.str(), "offroad save: cannot open the record " + c.path + " (" + c.reason + ")\n");
      EXPECT_EQ(out.str(), "");
    }
  }
  EXPECT_FALSE(TempFolder::exists(folder.file("gone")));
}

TEST_F(SaveCommandTest, SetOnAnUnreadableRecordFailsAndWritesNothing) {
  TempFolder::write(path, "not a record at all, just some text that someone saved here");
  EXPECT_EQ(run({"set-int", "EarnedCash", "5"}), 1);
  EXPECT_NE(err.str().find("save: moved unreadable file " + path), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("offroad save: nothing written; the unreadable record was kept as " + path + ".corrupt"),
            std::string::npos)
      << err.str();
  // The unreadable file was moved away and the value 5 was not stored in its place, so the key is
  // absent.
  EXPECT_EQ(run({"get", "EarnedCash"}), 1);
}

TEST_F(SaveCommandTest, AFailedWriteIsReportedAsAFailure) {
  ASSERT_EQ(run({"set-int", "EarnedCash", "10"}), 0);
  RawDatabase other(path);
  // Makes SQLite abort each insert into entries with the text refused, which the command is
  // expected to pass on in its message. It fires for EarnedCash although that key already exists,
  // since the trigger runs before the insert.
  other.exec("CREATE TRIGGER refuse BEFORE INSERT ON entries BEGIN SELECT RAISE(ABORT, 'refused'); END");
  EXPECT_EQ(run({"set-int", "EarnedCash", "20"}), 1);
  EXPECT_NE(err.str().find("save: could not write 1 entry to " + path + " (refused)"), std::string::npos)
      << err.str();
  other.exec("DROP TRIGGER refuse");
  // The old 10 survives the failed write of 20.
  EXPECT_EQ(other.value("EarnedCash"), "integer:10");
}

TEST_F(SaveCommandTest, TheDefaultRecordLivesInTheUsersDataFolder) {
  struct Case {
    const char* xdgDataHome;
    const char* home;
    const char* expected;
  };
  // An absolute XDG_DATA_HOME wins; an unset, empty or relative one falls back to .local/share
  // under the home folder. Without an absolute home either, the result is an empty path.
  const Case cases[] = {
      {"/data", "/home/p", "/data/offroad/record.db"},
      {nullptr, "/home/p", "/home/p/.local/share/offroad/record.db"},
      {"", "/home/p", "/home/p/.local/share/offroad/record.db"},
      {"relative/data", "/home/p", "/home/p/.local/share/offroad/record.db"},  // relative: ignored
      {nullptr, nullptr, ""},
      {nullptr, "relative/home", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.xdgDataHome ? c.xdgDataHome : "(unset)") + " " +
                 (c.home ? c.home : "(unset)"));
    EXPECT_EQ(savePathFor(c.xdgDataHome, c.home), c.expected);
  }

  // The default record's folder is made on a first run, so the record can be created in it.
  const char* previous = getenv("XDG_DATA_HOME");
  // Copied because the setenv below may invalidate the pointer that getenv returned.
  const std::string saved = previous ? previous : "";
  setenv("XDG_DATA_HOME", folder.file("data").c_str(), 1);
  EXPECT_EQ(defaultSavePath(), folder.file("data/offroad/record.db"));
  EXPECT_TRUE(std::filesystem::is_directory(folder.file("data/offroad")));
  // Removes the folder that defaultSavePath() just made, so the next run has to make it again by
  // itself. An empty save path selects the default record.
  std::filesystem::remove_all(folder.file("data"));
  EXPECT_EQ(run({"set", "Music", "Off"}, ""), 0) << err.str();
  EXPECT_EQ(RawDatabase(folder.file("data/offroad/record.db")).value("Music"), "text:Off");
  EXPECT_EQ(run({"get", "Music"}, ""), 0);
  EXPECT_EQ(out.str(), "Off\n");
  // The environment belongs to the whole process, so it is put back for later tests. The pointer
  // is only tested for null here, which tells a variable that was unset from one that was empty.
  if (previous)
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace offroad
