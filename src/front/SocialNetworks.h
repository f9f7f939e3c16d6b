#pragma once
// Sharing through the operating system's share component: the OS-side class kShareClass, whose shared
// operation "instance" gives the share object, whose "ShareOnClick" takes the text to share. A class with
// shared members only; both handles are obtained anew on every share.
#include <memory>
#include <string>

namespace offroad {

class OsClass;
class OsObject;

class SocialNetworks {
 public:
  static constexpr const char* kShareClass = "com.myplugin.test.ShareClass";

  /// The OS share class and the share object of the last share (empty when the platform has none).
  static inline std::shared_ptr<OsClass> pluginClass;
  static inline std::shared_ptr<OsObject> jObject;

  /// Shares `title`, one line feed, then `url`: nothing else is added. Without a share component on this
  /// platform nothing is shared and the log says so.
  static void ShareURL(const std::string& title, const std::string& url);
  /// The text a share hands over.
  static std::string shareText(const std::string& title, const std::string& url) {
    return title + "\n" + url;
  }
};

}  // namespace offroad
