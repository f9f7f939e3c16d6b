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
    return true;
  }
  sink_ = std::fopen(target.c_str(), "a");
  if (!sink_) {
    if (error) *error = "cannot open log file " + target;
    return false;
  }
  ownsSink_ = true;
  return true;
}

void Log::write(LogLevel level, const std::string& text) {
  lines_.push_back({level, text});
  if (sink_) {
    const char* prefix = level == LogLevel::Error ? "[error] " : level == LogLevel::Warning ? "[warning] "
                         : level == LogLevel::Notice ? "[notice] " : "";
    std::fprintf(sink_, "%s%s\n", prefix, text.c_str());
    std::fflush(sink_);
  }
}

int Log::count(const std::string& text, size_t from) const {
  int n = 0;
  for (size_t i = from; i < lines_.size(); ++i)
    if (lines_[i].text == text) ++n;
  return n;
}

}  // namespace offroad
