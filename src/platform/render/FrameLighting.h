#pragma once
// The light and fog one camera pass draws with, gathered once from the scene's settings and lights. Point
// and spot lights are kept in a list; each drawn object is lit only by the few of them that reach it
// (pick), so a scene full of lamps costs no more per pixel than one with a few.
#include <vector>

#include "platform/math/Vector.h"

namespace offroad {

class Scene;
class RenderSettings;

struct FrameLighting {
  /// Most point and spot lights one object is lit by.
  static constexpr int kMaxLightsPerObject = 4;
  /// Colour times intensity below which a point or spot light is left out: it would add less than one step
  /// of an 8-bit colour even where it is brightest.
  static constexpr float kDimmestLamp = 1.f / 255.f;

  struct Lamp {
    Vec3 position;
    /// Colour times intensity.
    Vec3 color;
    /// Spot direction (where the light shines); unused for point lights.
    Vec3 direction;
    /// Metres.
    float range = 0;
    /// Cosines of the spot cone's outer and inner half angles; -2 marks a point light.
    float cosOuter = -2, cosInner = -1;
  };

  Vec3 towardsSun{0, 1, 0};
  /// Sun colour times intensity.
  Color sun{1, 1, 1, 1};
  /// Light from the sky above and from the ground below; surfaces get a blend by which way they face.
  Color ambient{0.4f, 0.4f, 0.4f, 1};
  Color groundAmbient{0.3f, 0.3f, 0.3f, 1};
  std::vector<Lamp> lamps;
  bool fog = false;
  Color fogColor;
  float fogStart = 0, fogEnd = 1;

  /// Gathers from the scene as seen from `cameraPosition`. The ground's share of the ambient light comes from
  /// the settings' sky ground colour.
  static FrameLighting gather(Scene& scene, const RenderSettings& settings, const Vec3& cameraPosition);
  /// Indices into `lamps` of the lights (at most `most`, nearest first) that reach the sphere at `centre`
  /// with `radius` metres; returns how many were written to `out`.
  int pick(const Vec3& centre, float radius, int most, int* out) const;
};

}  // namespace offroad
