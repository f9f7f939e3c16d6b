/*
 * Registers a factory under the share class name, so a lookup by that name reaches
 * DesktopShareClass, whose static call makes a new share object each time.
 */
#include "front/DesktopShareClass.h"

#include "front/SocialNetworks.h"
#include "platform/core/Engine.h"

namespace offroad {

namespace {
class DesktopShareObject : public OsObject {
 public:
  bool call(const std::string& method, const std::vector<std::string>& args) override {
    // False tells the caller nothing was shared, as when no engine is running.
    if (method != "ShareOnClick" || args.size() != 1 || !Engine::hasCurrent()) return false;
    Engine::current().app().shareText(args[0]);
    return true;
  }
};

const OsClassRegistration kRegistration(SocialNetworks::kShareClass,
                                        [] { return std::make_shared<DesktopShareClass>(); });
}  // namespace

std::shared_ptr<OsObject> DesktopShareClass::callStatic(const std::string& method) {
  if (method != "instance") return nullptr;
  return std::make_shared<DesktopShareObject>();
}

}  // namespace offroad
