/*
 * Scales the turn by frame time, so the speed stays the same at any frame rate.
 */
#include "level/waterRotate.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace offroad {

void waterRotate::update() {
  transform().rotateAroundLocalAxis(Vec3::up(), kDegreesPerSecond * engine().time().deltaTime());
}

namespace {
const ClassRegistration<waterRotate> kRegistration("waterRotate");
}  // namespace

}  // namespace offroad
