#pragma once
// The light and fog one camera pass draws with, gathered once from the scene's settings and lights.
#include <vector>

#include "platform/math/Vector.h"

namespace offroad {

class Scene;
class RenderSettings;

struct FrameLighting {
  /// Most point and spot lights one pass takes; the nearest lit ones to the camera win.
  static constexpr int kMaxLights = 8;

  Vec3 towardsSun{0, 1, 0};
  /// Sun colour times intensity.
  Color sun{1, 1, 1, 1};
  Color ambient{0.4f, 0.4f, 0.4f, 1};
  int lightCount = 0;
  Vec3 lightPosition[kMaxLights];
  /// Colour times intensity.
  Vec3 lightColor[kMaxLights];
  /// Spot direction (where the light shines); unused for point lights.
  Vec3 lightDirection[kMaxLights];
  float lightRange[kMaxLights] = {};
  /// Cosines of the spot cone's outer and inner half angles; -2 marks a point light.
  float lightCosOuter[kMaxLights] = {};
  float lightCosInner[kMaxLights] = {};
  bool fog = false;
  Color fogColor;
  float fogStart = 0, fogEnd = 1;

  /// Gathers from the scene as seen from `cameraPosition`.
  static FrameLighting gather(Scene& scene, const RenderSettings& settings, const Vec3& cameraPosition);
};

}  // namespace offroad
