/*
 * Registers BrakeZone by name and exposes targetSpeed as a field, with no behaviour of its own.
 */
#include "level/vehicle/BrakeZone.h"

#include "platform/core/Registry.h"

namespace offroad {

namespace {
const ClassRegistration<BrakeZone> kRegistration("BrakeZone",
                                                 [](auto& c) { c.field("targetSpeed", &BrakeZone::targetSpeed); });
}  // namespace

}  // namespace offroad
