#include "platform/core/Log.h"

namespace offroad {

Log::~Log() {
  if (ownsSink_ && sink_) std::fclose(sink_);
}

bool Log::openSink(const std::string& target, std::string* error) {
  if (ownsSink_ && sink_) std::fclose(sink_);
  sink_ = nullptr;
  ownsSink_ = false;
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
  for (const LogLine& line : lines_) print(sink_, line);
  return true;
}

void Log::echoNotices(std::FILE* stream) {
  noticeEcho_ = stream;
  if (!stream) return;
  for (const LogLine& line : lines_)
    if (line.level == LogLevel::Notice) print(stream, line);
}

void Log::print(std::FILE* stream, const LogLine& line) {
  const char* prefix = line.level == LogLevel::Error     ? "[error] "
                       : line.level == LogLevel::Warning ? "[warning] "
                       : line.level == LogLevel::Notice  ? "[notice] "
                                                         : "";
  std::fprintf(stream, "%s%s\n", prefix, line.text.c_str());
  std::fflush(stream);
}

void Log::write(LogLevel level, const std::string& text) {
  lines_.push_back({level, text});
  if (sink_) print(sink_, lines_.back());
  if (noticeEcho_ && level == LogLevel::Notice) print(noticeEcho_, lines_.back());
}

int Log::count(const std::string& text, size_t from) const {
  int n = 0;
  for (size_t i = from; i < lines_.size(); ++i)
    if (lines_[i].text == text) ++n;
  return n;
}

}  // namespace offroad
