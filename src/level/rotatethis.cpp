/*
 * Picks a local axis from RA and turns about it by the frame's share of RotationSpeed; a negative
 * speed turns the other way.
 */
#include "level/rotatethis.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace offroad {

void rotatethis::update() {
  // Has to come first: the choice below would take any unknown value as Y.
  if (RA < X || RA > Z) return;
  const Vec3 axis = RA == X ? Vec3::right() : RA == Z ? Vec3::forward() : Vec3::up();
  transform().rotateAroundLocalAxis(axis, RotationSpeed * engine().time().deltaTime());
}

namespace {
const ClassRegistration<rotatethis> kRegistration("rotatethis", [](ClassBuilder<rotatethis>& c) {
  c.field("RA", &rotatethis::RA);
  c.field("RotationSpeed", &rotatethis::RotationSpeed);
});
}  // namespace

}  // namespace offroad
