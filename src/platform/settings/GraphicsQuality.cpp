/*
 * Translates between the player's graphics settings and the renderer's quality. renderQuality()
 * goes one way, withPreset() comes back, and presetOf() recognises a preset by applying each in
 * turn and comparing the result. Both directions use a shadow resolution of 0 for shadows off.
 */
#include "platform/settings/GraphicsQuality.h"

#include <algorithm>

namespace offroad {

RenderQuality GraphicsQuality::renderQuality(const GraphicsSettings& g, int refreshRate) {
  RenderQuality q;
  q.shadows = g.shadowResolution > 0;
  // Without shadows the map is never drawn; the smallest size holds the least memory.
  q.shadowMapSize = q.shadows ? g.shadowResolution : 512;
  q.softShadows = g.softShadows;
  q.shadowDistance = g.shadowDistance;
  q.detailDistance = g.sceneryDistance;
  q.fog = g.fog;
  q.clouds = g.clouds;
  q.terrainDetail = g.groundDetail;
  q.lightsPerObject = g.lampsPerObject;
  q.resolutionScale = g.resolutionScale;
  q.automaticResolution = g.automaticResolution;
  // The floor may not lie above the scale itself: a lowest scale of 0.8 with a scale of 0.6 gives
  // 0.6.
  q.minResolutionScale = std::min(g.lowestResolutionScale, g.resolutionScale);
  // At least 1, so that the division below never meets a zero. A target of 60 with a frame cap of
  // 30 gives 30, or 33.3 ms.
  int target = std::max(g.targetFrameRate, 1);
  if (g.frameCap > 0) target = std::min(target, g.frameCap);
  if (g.vsync && refreshRate > 0) target = std::min(target, refreshRate);
  q.targetFrameMilliseconds = 1000.f / static_cast<float>(target);
  return q.clamped();
}

GraphicsSettings GraphicsQuality::withPreset(const GraphicsSettings& settings, RenderQuality::Preset preset) {
  const RenderQuality q = RenderQuality::preset(preset);
  GraphicsSettings g = settings;
  g.shadowResolution = q.shadows ? q.shadowMapSize : 0;
  g.softShadows = q.softShadows;
  g.shadowDistance = q.shadowDistance;
  g.sceneryDistance = q.detailDistance;
  g.fog = q.fog;
  g.clouds = q.clouds;
  g.groundDetail = q.terrainDetail;
  g.lampsPerObject = q.lightsPerObject;
  g.resolutionScale = q.resolutionScale;
  g.automaticResolution = q.automaticResolution;
  g.lowestResolutionScale = q.minResolutionScale;
  return g;
}

// withPreset() copies the fields it does not set, so vsync or the frame cap cannot prevent a
// match.
std::optional<RenderQuality::Preset> GraphicsQuality::presetOf(const GraphicsSettings& settings) {
  for (const auto p : {RenderQuality::Preset::Low, RenderQuality::Preset::Medium, RenderQuality::Preset::High})
    if (withPreset(settings, p) == settings) return p;
  return std::nullopt;
}

}  // namespace offroad
