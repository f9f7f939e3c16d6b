/*
 * Moves a camera so that its target settles at a fixed point of the view, one damped step per
 * frame.
 */
#include "level/SmoothCamera2D.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/Camera.h"

namespace offroad {

namespace {
const ClassRegistration<SmoothCamera2D> kRegistration("SmoothCamera2D", followCameraFields<SmoothCamera2D>);
}  // namespace

void SmoothCamera2D::start() {
  // Under a parent, the parent's own movement would be added to the follow.
  transform().setParent(nullptr, true);
}

void SmoothCamera2D::update() {
  const Transform* followed = target.get();
  if (!followed) return;
  Transform& self = transform();
  const Camera* camera = gameObject().getComponent<Camera>();
  const Vec3 viewPoint =
      camera ? camera->viewportToWorldPoint({x, y, z}) : self.position() + self.forward() * z;
  // The view point moves with the camera, so shifting the camera by the gap closes it: target (5,
  // 0, 10) and view point (2, 0, 10) give a shift of (3, 0, 0).
  const Vec3 destination = self.position() + (followed->position() - viewPoint);
  self.setPosition(
      smoothDamp(self.position(), destination, velocity_, dampTime, engine().time().deltaTime()));
}

}  // namespace offroad
