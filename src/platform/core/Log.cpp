/*
 * Keeps recent lines in memory and copies each new one to up to three outputs: a main sink, a
 * notice echo and a size-limited rotating file. An output opened late first receives the lines
 * still in memory, so early messages are not lost. Each write is flushed at once.
 */
#include "platform/core/Log.h"

#include <ctime>
#include <filesystem>
#include <system_error>

namespace offroad {

const char* logLevelPrefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
    case LogLevel::Notice: return "[notice] ";
    case LogLevel::Info: break;
  }
  return "";
}

Log::~Log() {
  closeMain();
  if (rotating_.file) std::fclose(rotating_.file);
}

void Log::closeMain() {
  // Standard output is borrowed, so only a file opened here is closed.
  if (ownsSink_ && sink_) std::fclose(sink_);
  sink_ = nullptr;
  ownsSink_ = false;
}

bool Log::openSink(const std::string& target, std::string* error) {
  closeMain();
  if (target.empty()) return true;
  if (target == "-") {
    sink_ = stdout;
  } else {
    sink_ = std::fopen(target.c_str(), "a");
    if (!sink_) {
      if (error) *error = "cannot open log file " + target;
      return false;
    }
    ownsSink_ = true;
  }
  for (const LogLine& line : lines_) writeTo(sink_, line, false);
  std::fflush(sink_);
  return true;
}

void Log::echoNotices(std::FILE* stream) {
  noticeEcho_ = stream;
  if (!stream) return;
  for (const LogLine& line : lines_)
    if (line.level == LogLevel::Notice) writeTo(stream, line, false);
  std::fflush(stream);
}

bool Log::openRotatingFile(const std::string& path, long maxBytes, int keep, std::string* error) {
  if (rotating_.file) std::fclose(rotating_.file);
  rotating_ = {};
  std::error_code code;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, code);
  rotating_.path = path;
  // Limits below 1 byte become 1, and a negative keep becomes 0.
  rotating_.maxBytes = maxBytes > 0 ? maxBytes : 1;
  rotating_.keep = keep > 0 ? keep : 0;
  const auto size = std::filesystem::file_size(path, code);
  // A file that does not exist yet gives an error and counts as 0 bytes.
  rotating_.written = code ? 0 : static_cast<long>(size);
  if (rotating_.written >= rotating_.maxBytes) rotate();
  // rotate() already opens a new file, so this runs only when no rotation took place or its open
  // failed.
  if (!rotating_.file) rotating_.file = std::fopen(path.c_str(), "a");
  if (!rotating_.file) {
    if (error) *error = "cannot open log file " + path;
    rotating_ = {};
    return false;
  }
  for (const LogLine& line : lines_) writeTo(rotating_.file, line, true);
  std::fflush(rotating_.file);
  return true;
}

// offroad.log -> offroad.log.1 -> offroad.log.2 ...; the oldest beyond `keep` is removed.
void Log::rotate() {
  if (rotating_.file) std::fclose(rotating_.file);
  rotating_.file = nullptr;
  std::error_code code;
  const std::string& base = rotating_.path;
  if (rotating_.keep == 0) {
    std::filesystem::remove(base, code);
  } else {
    std::filesystem::remove(base + "." + std::to_string(rotating_.keep), code);
    // Renaming runs from the oldest down so that nothing is overwritten. With keep 3, .3 is
    // removed, .2 becomes .3, .1 becomes .2 and the current file becomes .1.
    for (int n = rotating_.keep - 1; n >= 1; --n)
      std::filesystem::rename(base + "." + std::to_string(n), base + "." + std::to_string(n + 1), code);
    std::filesystem::rename(base, base + ".1", code);
  }
  rotating_.written = 0;
  rotating_.file = std::fopen(base.c_str(), "w");
}

void Log::writeTo(std::FILE* sink, const LogLine& line, bool timestamped) {
  int n = 0;
  if (timestamped) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S ", &local);
    n = std::fprintf(sink, "%s%s%s\n", stamp, logLevelPrefix(line.level), line.text.c_str());
  } else {
    n = std::fprintf(sink, "%s%s\n", logLevelPrefix(line.level), line.text.c_str());
  }
  // Bytes count only towards the rotating file, whose size decides the next rotation.
  if (sink == rotating_.file && n > 0) rotating_.written += n;
}

void Log::write(LogLevel level, const std::string& text) {
  lines_.push_back({level, text});
  if (lines_.size() > kMemoryLimit) {
    // Dropping half at a time keeps the costly shift of the vector rare. The number dropped is
    // remembered so that positions counted from the start of the log still work.
    const size_t drop = kMemoryLimit / 2;
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<long>(drop));
    dropped_ += drop;
  }
  const LogLine& line = lines_.back();
  if (sink_) {
    writeTo(sink_, line, false);
    std::fflush(sink_);
  }
  if (noticeEcho_ && level == LogLevel::Notice) {
    writeTo(noticeEcho_, line, false);
    std::fflush(noticeEcho_);
  }
  if (rotating_.file) {
    // The 40 covers what is added to the text: a 20-character stamp, a prefix of at most 10 and
    // the newline. With a limit of 1000 and 900 written, a 60-character text still fits and one of
    // 61 rotates first.
    if (rotating_.written + static_cast<long>(text.size()) + 40 > rotating_.maxBytes) rotate();
    // If rotation could not reopen the file, the line is left out here but stays in memory.
    if (rotating_.file) {
      writeTo(rotating_.file, line, true);
      std::fflush(rotating_.file);
    }
  }
}

int Log::count(const std::string& text, size_t from) const {
  int n = 0;
  // `from` counts every line ever written. With 500 dropped, 520 starts at index 20, and anything
  // up to 500 starts at the oldest line kept.
  const size_t start = from > dropped_ ? from - dropped_ : 0;
  for (size_t i = start; i < lines_.size(); ++i)
    if (lines_[i].text == text) ++n;
  return n;
}

void Log::clear() {
  // Cleared lines count as dropped, so a position taken earlier still points at the same place in
  // the sequence.
  dropped_ += lines_.size();
  lines_.clear();
}

}  // namespace offroad
