/*
 * Multiplies the rate by the frame time, so the turn per second is the same at any frame rate.
 */
#include "level/rotate_object.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace offroad {

void rotate_object::update() {
  transform().rotateAroundLocalAxis(Vec3::right(), kDegreesPerSecond * engine().time().deltaTime());
}

namespace {
const ClassRegistration<rotate_object> kRegistration("rotate_object");
}  // namespace

}  // namespace offroad
