/*
 * Registers BrakeZoneList with the class registry under its own name.
 */
#include "level/vehicle/BrakeZoneList.h"

#include "platform/core/Registry.h"

namespace offroad {

namespace {
const ClassRegistration<BrakeZoneList> kRegistration("BrakeZoneList");
}  // namespace

}  // namespace offroad
