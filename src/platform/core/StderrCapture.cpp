/*
 * Points the process's stderr at a temporary file and gives back what was written as lines. The
 * constructor keeps the real descriptor in saved_ and finish() restores it. A file_ of -1 means no
 * capture is running, so the destructor does nothing after an explicit finish().
 */
#include "platform/core/StderrCapture.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace offroad {

StderrCapture::StderrCapture() {
  std::fflush(stderr);
  char name[] = "/tmp/offroad-stderr-XXXXXX";
  file_ = ::mkstemp(name);
  if (file_ < 0) return;
  ::unlink(name);
  saved_ = ::dup(STDERR_FILENO);
  if (saved_ < 0 || ::dup2(file_, STDERR_FILENO) < 0) {
    if (saved_ >= 0) ::close(saved_);
    ::close(file_);
    saved_ = file_ = -1;
  }
}

StderrCapture::~StderrCapture() { finish(); }

std::vector<std::string> StderrCapture::finish() {
  std::vector<std::string> lines;
  if (file_ < 0) return lines;
  // Flushed before the switch back, so that buffered text still lands in the file.
  std::fflush(stderr);
  ::dup2(saved_, STDERR_FILENO);
  ::close(saved_);
  std::string text;
  char buffer[4096];
  ::lseek(file_, 0, SEEK_SET);
  ssize_t n = 0;
  while ((n = ::read(file_, buffer, sizeof buffer)) > 0 && text.size() < 65536) text.append(buffer, static_cast<size_t>(n));
  ::close(file_);
  saved_ = file_ = -1;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    // Empty lines are dropped.
    if (end > start) lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace offroad
