/*
 * Each URL or text joins its list before it goes to a hook, or to the log when that hook is empty,
 * so the lists fill either way.
 */
#include "platform/core/Application.h"

#include "platform/core/Log.h"

namespace offroad {

void Application::quit() {
  // Repeated requests log one line.
  if (!quitRequested_) log_.info("app: quit requested");
  quitRequested_ = true;
}

void Application::openUrl(const std::string& url) {
  urls_.push_back(url);
  if (urlOpener) {
    urlOpener(url);
  } else {
    log_.info("app: would open URL " + url);
  }
}

void Application::shareText(const std::string& text) {
  shares_.push_back(text);
  if (clipboardWriter) {
    clipboardWriter(text);
    log_.notice("Link copied to the clipboard");
  } else {
    log_.info("app: would share text \"" + text + "\"");
  }
}

}  // namespace offroad
