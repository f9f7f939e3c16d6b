#pragma once
// The debug log. The game's own lines are written exactly as the game words them; the engine's own
// diagnostics carry a subsystem prefix ("save: ...", "scene: ...").
//
// Lines are kept in memory (for tests, scenario scripts and the on-screen notices) up to kMemoryLimit;
// past it the oldest half is dropped. Line indexes are absolute: the n-th line ever written has index n,
// whether or not it is still kept, so a reader can remember where it stopped.
//
// Sinks: the main sink (stdout or a file, openSink) and, in a window, the player's log file
// (openRotatingFile). A sink opened after lines were written gets the kept lines first, so nothing logged
// at start-up (the saved record's opening) is missed.
#include <cstdio>
#include <deque>
#include <string>

namespace offroad {

/// Notice: a message the player must see (a save moved aside, a bad data or settings file, a record that
/// cannot be written); the window shows such lines on screen for a while, and a headless run can echo them
/// to stderr. Its text is written for the player, without a subsystem prefix.
enum class LogLevel { Info, Warning, Error, Notice };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  /// Most lines kept in memory; a long soak must not grow without bound.
  static constexpr size_t kMemoryLimit = 20000;

  Log() = default;
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  /// The main sink: "-" for stdout, a file path (appended to), or empty for memory only.
  bool openSink(const std::string& target, std::string* error = nullptr);
  /// The player's log file: appended to, timestamped, and rotated (to `path`.1, `path`.2 ... up to `keep`
  /// old files) whenever it would grow past `maxBytes`. Creates the file's folder. False with a message when
  /// the file cannot be opened.
  bool openRotatingFile(const std::string& path, long maxBytes, int keep, std::string* error = nullptr);
  /// Also writes notice lines to `stream` (stderr for a headless run whose sink is not stdout); null stops.
  /// Notices written before are echoed at once. The stream is not owned.
  void echoNotices(std::FILE* stream);
  /// The rotating file's path, or empty.
  const std::string& rotatingFilePath() const { return rotating_.path; }

  void info(const std::string& text) { write(LogLevel::Info, text); }
  void warning(const std::string& text) { write(LogLevel::Warning, text); }
  void error(const std::string& text) { write(LogLevel::Error, text); }
  /// A line the player must see (see LogLevel::Notice).
  void notice(const std::string& text) { write(LogLevel::Notice, text); }
  void write(LogLevel level, const std::string& text);

  /// The kept lines, oldest first; the first has index firstIndex().
  const std::deque<LogLine>& lines() const { return lines_; }
  size_t firstIndex() const { return dropped_; }
  /// Index the next line will get (lines written since the log was made).
  size_t endIndex() const { return dropped_ + lines_.size(); }
  /// Number of kept lines exactly equal to `text`, from absolute line index `from`.
  int count(const std::string& text, size_t from = 0) const;
  bool contains(const std::string& text, size_t from = 0) const { return count(text, from) > 0; }
  void clear();

 private:
  struct RotatingFile {
    std::string path;
    std::FILE* file = nullptr;
    long maxBytes = 0;
    long written = 0;
    int keep = 0;
  };
  void writeTo(std::FILE* sink, const LogLine& line, bool timestamped);
  void rotate();
  void closeMain();

  std::deque<LogLine> lines_;
  size_t dropped_ = 0;
  std::FILE* sink_ = nullptr;
  bool ownsSink_ = false;
  RotatingFile rotating_;
  std::FILE* noticeEcho_ = nullptr;
};

/// "[warning] ", "[error] ", "[notice] " or "" for a level, as sinks write it.
const char* logLevelPrefix(LogLevel level);

}  // namespace offroad
