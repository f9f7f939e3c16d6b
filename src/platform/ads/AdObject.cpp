/*
 * Forwards a load to the network only while the network exists and the object is not destroyed.
 */
#include "platform/ads/AdObject.h"

#include "platform/ads/AdNetwork.h"

namespace offroad {

AdObject::AdObject(AdNetwork& network, AdKind kind, std::string unitId)
    : network_(&network), kind_(kind), unitId_(std::move(unitId)) {}

void AdObject::beginLoad() {
  if (network_ && !destroyed_) network_->scheduleLoad(*this);
}

}  // namespace offroad
