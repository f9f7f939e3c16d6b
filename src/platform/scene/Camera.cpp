/*
 * Converts between world, view and viewport space from the camera's transform and lens fields. The
 * two point functions undo each other away from the camera plane, and both carry the distance
 * along the camera's forward axis in z. They work from the fields directly, so their formulas must
 * stay in step with projectionMatrix().
 */
#include "platform/scene/Camera.h"

#include "platform/core/Transform.h"

namespace offroad {

// Scale is fixed at one, so scaling the camera's object does not distort the view.
Mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  return Mat4::trs(t.position(), t.rotation(), Vec3::one()).inverse();
}

Mat4 Camera::projectionMatrix() const {
  if (orthographic) {
    const float h = orthographicSize, w = orthographicSize * aspect;
    return Mat4::ortho(-w, w, -h, h, nearClip, farClip) * [] {
      // Our view space looks down +z; the orthographic helper expects -z.
      Mat4 flip;
      flip.at(2, 2) = -1;
      return flip;
    }();
  }
  return Mat4::perspective(fieldOfView, aspect, nearClip, farClip);
}

Vec3 Camera::viewportToWorldPoint(const Vec3& v) const {
  const Transform& t = transform();
  if (orthographic) {
    const float h = orthographicSize, w = orthographicSize * aspect;
    const Vec3 local{(v.x * 2 - 1) * w, (v.y * 2 - 1) * h, v.z};
    return t.position() + t.rotation() * local;
  }
  // Half the view's height at distance v.z. With a 90 degree field of view, aspect 2 and distance
  // 10, halfH is 10 and halfW 20, so v.x = 0.75 lands 10 to the right.
  const float halfH = std::tan(fieldOfView * 0.5f * 3.14159265f / 180.f) * v.z;
  const float halfW = halfH * aspect;
  const Vec3 local{(v.x * 2 - 1) * halfW, (v.y * 2 - 1) * halfH, v.z};
  return t.position() + t.rotation() * local;
}

Vec3 Camera::worldToViewportPoint(const Vec3& world) const {
  const Transform& t = transform();
  const Vec3 local = t.rotation().inverse() * (world - t.position());
  if (orthographic) {
    const float h = orthographicSize, w = orthographicSize * aspect;
    return {(local.x / w + 1) * 0.5f, (local.y / h + 1) * 0.5f, local.z};
  }
  const float tanHalf = std::tan(fieldOfView * 0.5f * 3.14159265f / 180.f);
  // Avoids dividing by a depth near zero. Points behind the camera do pass, with negative z and
  // mirrored x and y, so callers must test z.
  if (std::fabs(local.z) < 1e-6f) return {0.5f, 0.5f, 0};
  const float x = local.x / (local.z * tanHalf * aspect);
  const float y = local.y / (local.z * tanHalf);
  return {(x + 1) * 0.5f, (y + 1) * 0.5f, local.z};
}

}  // namespace offroad
