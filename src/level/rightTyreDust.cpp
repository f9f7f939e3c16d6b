/*
 * Registers the empty script class under its name, nothing more.
 */
#include "level/rightTyreDust.h"

#include "platform/core/Registry.h"

namespace offroad {

namespace {
const ClassRegistration<rightTyreDust> kRegistration("rightTyreDust");
}  // namespace

}  // namespace offroad
