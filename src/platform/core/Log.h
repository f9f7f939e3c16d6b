#pragma once
// The debug log. The game's own lines are written exactly as the game words them; the engine's own
// diagnostics carry a subsystem prefix ("save: ...", "scene: ...").
#include <cstdio>
#include <string>
#include <vector>

namespace offroad {

/// Notice: a line the player must see (a save moved aside, a record that cannot be written); the window
/// shows such lines on screen for a while, and a headless run can echo them to stderr.
enum class LogLevel { Info, Warning, Error, Notice };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  Log() = default;
  ~Log();
  /// Where lines also go: "-" for stdout, a file path, or empty for memory only. The lines written before
  /// are written to the new sink first, so nothing logged at start-up is missing from it.
  bool openSink(const std::string& target, std::string* error = nullptr);
  /// Also writes notice lines to `stream` (stderr for a headless run whose sink is not stdout); null stops.
  /// Notices written before are echoed at once. The stream is not owned.
  void echoNotices(std::FILE* stream);

  void info(const std::string& text) { write(LogLevel::Info, text); }
  void warning(const std::string& text) { write(LogLevel::Warning, text); }
  void error(const std::string& text) { write(LogLevel::Error, text); }
  void notice(const std::string& text) { write(LogLevel::Notice, text); }
  void write(LogLevel level, const std::string& text);

  /// Every line written since the log was made or last cleared, oldest first.
  const std::vector<LogLine>& lines() const { return lines_; }
  /// Number of lines exactly equal to `text`, counted from line index `from`.
  int count(const std::string& text, size_t from = 0) const;
  bool contains(const std::string& text, size_t from = 0) const { return count(text, from) > 0; }
  void clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
  static void print(std::FILE* stream, const LogLine& line);

  std::FILE* sink_ = nullptr;
  bool ownsSink_ = false;
  std::FILE* noticeEcho_ = nullptr;
};

}  // namespace offroad
