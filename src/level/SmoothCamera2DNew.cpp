/*
 * Registers the second camera name with the shared field list, so both classes expose the same
 * fields.
 */
#include "level/SmoothCamera2DNew.h"

#include "platform/core/Registry.h"

namespace offroad {

namespace {
const ClassRegistration<SmoothCamera2DNew> kRegistration("SmoothCamera2DNew",
                                                         followCameraFields<SmoothCamera2DNew>);
}  // namespace

}  // namespace offroad
