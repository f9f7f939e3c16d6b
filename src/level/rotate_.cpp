/*
 * Each frame applies the one motion that obj_status selects, scaled by frame time or taken from
 * the running clock.
 */
#include "level/rotate_.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/math/MathUtil.h"

namespace offroad {

void rotate_::update() {
  Engine& e = engine();
  delta_val = e.time().deltaTime();
  Transform& t = transform();
  switch (obj_status) {
    case rotate:
      t.rotateLocal({x * delta_val, y * delta_val, z * delta_val});
      break;
    case move: {
      const Vec3 p = t.position();
      // With center_val 2 and ping_pong_val 3 the height runs from 2 to 5 and back. At speed 1.2
      // each way takes 2.5 s.
      const float height = center_val + pingPong(static_cast<float>(e.time().time()) * speed, ping_pong_val);
      t.setPosition({p.x, height, p.z});
      break;
    }
    case move_once:
      if (move_once_) {
        const Vec3 p = t.position();
        // Each frame covers a share of the distance left, 2.4% at 0.02 s and speed 1.2, so the
        // motion slows as it nears y.
        t.setPosition(lerp(p, Vec3{p.x, y, p.z}, delta_val * speed));
      }
      break;
    default:
      break;
  }
}

namespace {
const ClassRegistration<rotate_> kRegistration("rotate_", [](ClassBuilder<rotate_>& c) {
  c.field("x", &rotate_::x);
  c.field("y", &rotate_::y);
  c.field("z", &rotate_::z);
  c.field("ping_pong_val", &rotate_::ping_pong_val);
  c.field("center_val", &rotate_::center_val);
  c.field("obj_status", &rotate_::obj_status);
  c.field("speed", &rotate_::speed);
  c.field("move_once_", &rotate_::move_once_);
});
}  // namespace

}  // namespace offroad
