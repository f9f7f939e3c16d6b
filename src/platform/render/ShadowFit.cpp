#include "platform/render/ShadowFit.h"

#include <algorithm>
#include <cmath>

namespace offroad {

ShadowFit ShadowFit::fit(const Mat4& cameraToWorld, float tanHalfFovY, float aspect, float nearDistance,
                         float farDistance, const Vec3& towardsSun, int mapSize, float reachBack) {
  const float n = std::max(nearDistance, 0.f), f = std::max(farDistance, n + 0.01f);
  // Half diagonal of the slice's near and far rectangles.
  const float spread = tanHalfFovY * std::sqrt(1 + aspect * aspect);
  const float rn = n * spread, rf = f * spread;
  // The point on the view axis equally far from the near and the far corners (or the far rectangle's
  // centre when the view is so wide that the far corners alone decide).
  float c = (f * f + rf * rf - n * n - rn * rn) / (2 * (f - n));
  c = std::clamp(c, n, f);
  const float radius = std::max(std::sqrt((c - n) * (c - n) + rn * rn), std::sqrt((f - c) * (f - c) + rf * rf));
  const Vec3 axisCentre = cameraToWorld.multiplyPoint({0, 0, c});

  const Vec3 travel = (-towardsSun).normalized();
  const Vec3 up = std::fabs(travel.y) > 0.99f ? Vec3::forward() : Vec3::up();
  const Quat turn = Quat::lookRotation(travel, up);
  const int size = std::max(mapSize, 1);
  const float texel = 2 * radius / static_cast<float>(size);
  // Snap the centre across the map to whole texels.
  Vec3 local = turn.inverse() * axisCentre;
  local.x = std::floor(local.x / texel) * texel;
  local.y = std::floor(local.y / texel) * texel;
  const Vec3 centre = turn * local;

  const float back = radius + std::max(reachBack, 0.f);
  const Vec3 eye = centre - travel * back;
  const Mat4 view = Mat4::trs(eye, turn, Vec3::one()).inverse();
  Mat4 flip;  // our view space looks down +z; the orthographic helper expects -z
  flip.at(2, 2) = -1;
  const Mat4 projection = Mat4::ortho(-radius, radius, -radius, radius, 0, back + radius) * flip;

  ShadowFit out;
  out.viewProjection = projection * view;
  out.centre = centre;
  out.radius = radius;
  out.texelMetres = texel;
  return out;
}

}  // namespace offroad
