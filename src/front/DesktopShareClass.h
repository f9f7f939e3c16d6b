#pragma once
// The share component on the desktop, standing in for the phone's share plugin under the same class name
// (SocialNetworks::kShareClass): "instance" gives a share object whose "ShareOnClick(text)" hands the text to
// the application's share (in the window: the clipboard and a "link copied" notice; headless: the log).
#include "platform/core/OsClasses.h"

namespace offroad {

class DesktopShareClass : public OsClass {
 public:
  std::shared_ptr<OsObject> callStatic(const std::string& method) override;
};

}  // namespace offroad
