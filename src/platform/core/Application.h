#pragma once
// The application: quit, open a URL, share a text. Headless (and wherever the platform has no such
// facility) each writes what it would do to the log instead.
#include <functional>
#include <string>
#include <vector>

namespace offroad {

class Log;

class Application {
 public:
  explicit Application(Log& log) : log_(log) {}
  void quit();
  bool quitRequested() const { return quitRequested_; }
  void openUrl(const std::string& url);
  void shareText(const std::string& text);

  /// Set by the window to hand URLs and shares to the desktop; when empty, the log line is all.
  std::function<void(const std::string&)> urlOpener;
  /// Set by the window: puts a text on the desktop's clipboard. Shared texts go there (the desktop has no
  /// share sheet), with a notice for the player.
  std::function<void(const std::string&)> clipboardWriter;
  /// Everything opened or shared, in order, for tests.
  const std::vector<std::string>& openedUrls() const { return urls_; }
  const std::vector<std::string>& sharedTexts() const { return shares_; }

 private:
  Log& log_;
  bool quitRequested_ = false;
  std::vector<std::string> urls_, shares_;
};

}  // namespace offroad
