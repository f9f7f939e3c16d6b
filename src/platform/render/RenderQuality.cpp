/*
 * Provides the graphics presets and two ways to deal with out-of-range settings: validate reports
 * the first bad field and changes nothing, while clamped repairs a copy. Both use the same limits,
 * so a limit changed in one has to change in the other.
 */
#include "platform/render/RenderQuality.h"

#include <algorithm>
#include <cmath>

namespace offroad {

// Starts from the defaults and overwrites only what differs, so a changed default also reaches
// each preset that does not set that field.
RenderQuality RenderQuality::preset(Preset p) {
  RenderQuality q;
  switch (p) {
    case Preset::Low:
      q.shadows = false;
      q.softShadows = false;
      q.shadowMapSize = 512;
      q.shadowDistance = 35;
      q.clouds = false;
      q.terrainDetail = false;
      q.lightsPerObject = 2;
      q.detailDistance = 0.6f;
      q.minResolutionScale = 0.5f;
      break;
    case Preset::Medium:
      break;
    case Preset::High:
      q.softShadows = true;
      q.shadowMapSize = 2048;
      q.shadowDistance = 90;
      q.detailDistance = 1.6f;
      q.minResolutionScale = 0.7f;
      break;
  }
  return q;
}

std::string RenderQuality::validate() const {
  auto bad = [](const char* field, const std::string& why) { return std::string("field '") + field + "': " + why; };
  // The finite test is needed because NaN compares false with both limits and would pass as in
  // range.
  auto outside = [](float v, float lo, float hi) { return !std::isfinite(v) || v < lo || v > hi; };
  if (outside(resolutionScale, 0.5f, 1)) return bad("resolutionScale", "must be 0.5 to 1");
  if (outside(minResolutionScale, 0.5f, 1)) return bad("minResolutionScale", "must be 0.5 to 1");
  if (minResolutionScale > resolutionScale) return bad("minResolutionScale", "must not exceed resolutionScale");
  if (outside(targetFrameMilliseconds, 4, 100)) return bad("targetFrameMilliseconds", "must be 4 to 100");
  if (shadowMapSize != 512 && shadowMapSize != 1024 && shadowMapSize != 2048 && shadowMapSize != 4096)
    return bad("shadowMapSize", "must be 512, 1024, 2048 or 4096");
  if (outside(shadowDistance, 10, 300)) return bad("shadowDistance", "must be 10 to 300");
  if (lightsPerObject < 0 || lightsPerObject > 4) return bad("lightsPerObject", "must be 0 to 4");
  if (outside(detailDistance, 0.25f, 4)) return bad("detailDistance", "must be 0.25 to 4");
  return {};
}

RenderQuality RenderQuality::clamped() const {
  // NaN and infinity have no sensible nearest limit, so they take the field's default.
  auto fit = [](float v, float lo, float hi, float fallback) { return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback; };
  RenderQuality q = *this;
  const RenderQuality d;
  q.resolutionScale = fit(resolutionScale, 0.5f, 1, d.resolutionScale);
  // Capped by the already repaired upper scale, so the pair stays ordered: 0.8 with a minimum of
  // 0.9 gives 0.8 for both.
  q.minResolutionScale = std::min(fit(minResolutionScale, 0.5f, 1, d.minResolutionScale), q.resolutionScale);
  q.targetFrameMilliseconds = fit(targetFrameMilliseconds, 4, 100, d.targetFrameMilliseconds);
  // Rounds up to the next allowed power of two: 1500 becomes 2048, zero or less becomes 512, and
  // anything above 4096 becomes 4096.
  int size = 512;
  while (size < 4096 && size < shadowMapSize) size *= 2;
  q.shadowMapSize = size;
  q.shadowDistance = fit(shadowDistance, 10, 300, d.shadowDistance);
  q.lightsPerObject = std::clamp(lightsPerObject, 0, 4);
  q.detailDistance = fit(detailDistance, 0.25f, 4, d.detailDistance);
  return q;
}

}  // namespace offroad
