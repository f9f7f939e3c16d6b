#include "platform/render/FrameLighting.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/Light.h"
#include "platform/scene/RenderSettings.h"

namespace offroad {

FrameLighting FrameLighting::gather(Scene& scene, const RenderSettings& s, const Vec3& /*cameraPosition*/) {
  FrameLighting f;
  Vec3 sunTravel = s.sunDirection;
  Color sunColor = s.sunColor;
  float sunIntensity = s.sunIntensity;
  bool haveSun = false;
  for (const Light* l : scene.findObjectsOfType<Light>()) {
    if (!l->isActiveAndEnabled()) continue;
    if (l->type == LightType::Directional) {
      // The first sun of the scene lights it, even when dimmed to 0.
      if (!haveSun) {
        haveSun = true;
        sunTravel = l->transform().forward();
        sunColor = l->color;
        sunIntensity = l->intensity;
      }
      continue;
    }
    if (l->intensity <= 0 || l->range <= 0) continue;
    // A lamp fading out (brake lamps ease towards dark and never quite get there) stops lighting anything
    // once it could no longer change a pixel: lit objects cost the lamps' shading on every pixel.
    if (std::max({l->color.r, l->color.g, l->color.b}) * l->intensity < kDimmestLamp) continue;
    Lamp lamp;
    lamp.position = l->transform().position();
    lamp.color = Vec3{l->color.r, l->color.g, l->color.b} * l->intensity;
    lamp.direction = l->transform().forward();
    lamp.range = l->range;
    if (l->type == LightType::Spot) {
      const float half = clampf(l->spotAngle, 1, 179) * 0.5f * kDegToRad;
      lamp.cosOuter = std::cos(half);
      lamp.cosInner = std::cos(half * 0.75f);
    }
    f.lamps.push_back(lamp);
  }
  f.towardsSun = (-sunTravel).normalized();
  if (f.towardsSun == Vec3::zero()) f.towardsSun = Vec3::up();
  f.sun = {sunColor.r * sunIntensity, sunColor.g * sunIntensity, sunColor.b * sunIntensity, 1};
  f.ambient = s.ambientColor;
  // Light bounced off the ground: the ambient tinted by the ground's colour, a little darker.
  f.groundAmbient = {s.ambientColor.r * (0.45f + 0.4f * s.skyGroundColor.r),
                     s.ambientColor.g * (0.45f + 0.4f * s.skyGroundColor.g),
                     s.ambientColor.b * (0.45f + 0.4f * s.skyGroundColor.b), 1};
  f.fog = s.fog && s.fogEnd > s.fogStart;
  f.fogColor = s.fogColor;
  f.fogStart = s.fogStart;
  f.fogEnd = s.fogEnd;
  return f;
}

int FrameLighting::pick(const Vec3& centre, float radius, int most, int* out) const {
  most = std::min(most, kMaxLightsPerObject);
  if (most <= 0) return 0;
  struct Near {
    int index;
    float gap;
  };
  Near best[kMaxLightsPerObject];
  int count = 0;
  for (int i = 0; i < static_cast<int>(lamps.size()); ++i) {
    const Lamp& l = lamps[i];
    const Vec3 d = centre - l.position;
    const float dist = d.length();
    const float gap = dist - radius;
    if (gap >= l.range) continue;
    // A spot light whose cone points away from the whole sphere does not reach it.
    if (l.cosOuter > -1.5f && dist > radius) {
      const float sinSphere = radius / dist;  // half angle the sphere spans, as a sine
      const float cosToCentre = dot(d / dist, l.direction);
      const float cosOuter = l.cosOuter, sinOuter = std::sqrt(std::max(0.f, 1 - cosOuter * cosOuter));
      // cos(outer + sphere's half angle): the widest direction that still touches the sphere.
      const float cosSphere = std::sqrt(std::max(0.f, 1 - sinSphere * sinSphere));
      if (cosToCentre < cosOuter * cosSphere - sinOuter * sinSphere) continue;
    }
    // Keep the `most` nearest, in order.
    int at = count < most ? count++ : most;
    if (at == most && gap >= best[most - 1].gap) continue;
    if (at == most) at = most - 1;
    while (at > 0 && best[at - 1].gap > gap) {
      best[at] = best[at - 1];
      --at;
    }
    best[at] = {i, gap};
  }
  for (int i = 0; i < count; ++i) out[i] = best[i].index;
  return count;
}

}  // namespace offroad
