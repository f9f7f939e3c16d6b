#include "platform/render/FrameLighting.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/Light.h"
#include "platform/scene/RenderSettings.h"

namespace offroad {

FrameLighting FrameLighting::gather(Scene& scene, const RenderSettings& s, const Vec3& cameraPosition) {
  FrameLighting f;
  Vec3 sunTravel = s.sunDirection;
  Color sunColor = s.sunColor;
  float sunIntensity = s.sunIntensity;
  struct Candidate {
    const Light* light;
    float distance;
  };
  std::vector<Candidate> local;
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
    const float d = distance(l->transform().position(), cameraPosition);
    local.push_back({l, d});
  }
  f.towardsSun = (-sunTravel).normalized();
  if (f.towardsSun == Vec3::zero()) f.towardsSun = Vec3::up();
  f.sun = {sunColor.r * sunIntensity, sunColor.g * sunIntensity, sunColor.b * sunIntensity, 1};
  f.ambient = s.ambientColor;

  std::stable_sort(local.begin(), local.end(), [](const Candidate& a, const Candidate& b) {
    return a.distance - a.light->range < b.distance - b.light->range;
  });
  for (const Candidate& c : local) {
    if (f.lightCount == kMaxLights) break;
    const Light& l = *c.light;
    const int i = f.lightCount++;
    f.lightPosition[i] = l.transform().position();
    f.lightColor[i] = Vec3{l.color.r, l.color.g, l.color.b} * l.intensity;
    f.lightDirection[i] = l.transform().forward();
    f.lightRange[i] = l.range;
    if (l.type == LightType::Spot) {
      const float half = clampf(l.spotAngle, 1, 179) * 0.5f * kDegToRad;
      f.lightCosOuter[i] = std::cos(half);
      f.lightCosInner[i] = std::cos(half * 0.75f);
    } else {
      f.lightCosOuter[i] = -2;
      f.lightCosInner[i] = -1;
    }
  }
  f.fog = s.fog && s.fogEnd > s.fogStart;
  f.fogColor = s.fogColor;
  f.fogStart = s.fogStart;
  f.fogEnd = s.fogEnd;
  return f;
}

}  // namespace offroad
