#include "front/SocialNetworks.h"

#include "platform/core/Engine.h"
#include "platform/core/OsClasses.h"

namespace offroad {

// Stops at the first step that yields nothing: class, share object, then the call itself.
void SocialNetworks::ShareURL(const std::string& title, const std::string& url) {
  pluginClass = OsClasses::instance().find(kShareClass);
  jObject = pluginClass ? pluginClass->callStatic("instance") : nullptr;
  // A call that returns false gets the same warning as an absent component.
  if (!jObject || !jObject->call("ShareOnClick", {shareText(title, url)})) {
    if (Engine::hasCurrent())
      Engine::current().log().warning(std::string("app: no share component ") + kShareClass);
  }
}

}  // namespace offroad
