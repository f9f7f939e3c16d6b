#include "app/SaveCommand.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <climits>
#include <optional>
#include <ostream>

#include "app/SavePath.h"
#include "platform/core/Log.h"
#include "platform/save/SaveRecord.h"

namespace offroad {
namespace {

constexpr const char* kUsage =
    "usage: offroad [--save PATH] save dump | get KEY | set KEY TEXT | set-int KEY N\n";

// A whole decimal integer with an optional sign, within the 32-bit range; nothing else.
std::optional<int> parseInt32(const std::string& text) {
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  if (begin != end && *begin == '+') {
    ++begin;
    if (begin != end && *begin == '-') return std::nullopt;
  }
  long long value = 0;
  const auto [stop, error] = std::from_chars(begin, end, value);
  if (error != std::errc() || stop != end || value < INT_MIN || value > INT_MAX) return std::nullopt;
  return static_cast<int>(value);
}

std::string escaped(const std::string& text) {
  std::string result;
  result.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '\\':
        result += "\\\\";
        break;
      case '\t':
        result += "\\t";
        break;
      case '\n':
        result += "\\n";
        break;
      case '\r':
        result += "\\r";
        break;
      default:
        result += c;
    }
  }
  return result;
}

int usageError(std::ostream& err, const std::string& message) {
  err << "offroad save: " << message << "\n" << kUsage;
  return 2;
}

bool fileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

// Why a record at `path` can never be opened (its folder is missing or not a folder, or the path is a
// folder), or empty when it can be tried. A missing file in an existing folder is fine: no record yet.
std::string unopenableReason(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) return S_ISDIR(info.st_mode) ? "it is a folder" : "";
  if (errno != ENOENT && errno != ENOTDIR) return std::strerror(errno);
  const std::string folder = std::filesystem::path(path).parent_path().string();
  if (folder.empty()) return "";
  if (::stat(folder.c_str(), &info) != 0) return "the folder " + folder + " does not exist";
  if (!S_ISDIR(info.st_mode)) return folder + " is not a folder";
  return "";
}

void printLog(const Log& log, std::ostream& err) {
  for (const LogLine& line : log.lines()) err << line.text << "\n";
}

}  // namespace

int runSaveCommand(const std::vector<std::string>& args, const std::string& savePath, std::ostream& out,
                   std::ostream& err) {
  if (args.empty()) return usageError(err, "missing the action");
  const std::string& action = args[0];
  const size_t expected = action == "dump"                         ? 1
                          : action == "get"                        ? 2
                          : action == "set" || action == "set-int" ? 3
                                                                   : 0;
  if (expected == 0) return usageError(err, "unknown action '" + action + "'");
  if (args.size() != expected) return usageError(err, "wrong number of arguments for '" + action + "'");
  const bool isWrite = action == "set" || action == "set-int";
  if (isWrite && args[1].empty()) return usageError(err, "the key must not be empty");
  std::optional<int> number;
  if (action == "set-int") {
    number = parseInt32(args[2]);
    if (!number) return usageError(err, "'" + args[2] + "' is not a 32-bit integer");
  }

  const std::string path = savePath.empty() ? defaultSavePath() : savePath;
  if (path.empty()) {
    err << "offroad save: no home folder to keep the record in; give one with --save PATH\n";
    return 1;
  }
  const bool isMemoryPath = path == ":memory:";

  if (!isMemoryPath) {
    if (const std::string problem = unopenableReason(path); !problem.empty()) {
      err << "offroad save: cannot open the record " << path << " (" << problem << ")\n";
      return 1;
    }
  }
  if (!isWrite && !isMemoryPath && !fileExists(path)) {
    // No record yet in a folder that exists: every key is absent, and looking must not create one.
    return action == "get" ? 1 : 0;
  }

  Log log;
  SaveRecord record(path, log);
  int code = 0;
  if (record.isInMemory() && !isMemoryPath) {
    code = 1;  // the record's log line says why
  } else if (action == "dump") {
    for (const SaveRecord::Entry& entry : record.entries()) {
      out << escaped(entry.key) << '\t' << (entry.isInt ? "int" : "text") << '\t'
          << (entry.isInt ? std::to_string(entry.intValue) : escaped(entry.textValue)) << '\n';
    }
    code = record.movedAsidePath().empty() ? 0 : 1;
  } else if (action == "get") {
    const std::vector<SaveRecord::Entry> entries = record.entries();
    code = 1;
    for (const SaveRecord::Entry& entry : entries) {
      if (entry.key != args[1]) continue;
      out << (entry.isInt ? std::to_string(entry.intValue) : entry.textValue) << '\n';
      code = 0;
    }
  } else if (!record.movedAsidePath().empty()) {
    // The record that was there could not be read: writing into the fresh one would hide that.
    err << "offroad save: nothing written; the unreadable record was kept as " << record.movedAsidePath() << "\n";
    code = 1;
  } else {
    if (number)
      record.setInt(args[1], *number);
    else
      record.setString(args[1], args[2]);
    if (!record.flush()) {
      record.discardPendingWrites();
      code = 1;
    }
  }
  printLog(log, err);
  return code;
}

}  // namespace offroad
