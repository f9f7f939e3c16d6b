/*
 * Registers the waypoint course script under its class name.
 */
#include "level/vehicle/WaypointCourse.h"

#include "platform/core/Registry.h"

namespace offroad {

namespace {
const ClassRegistration<WaypointCourse> kRegistration("WaypointCourse");
}  // namespace

}  // namespace offroad
