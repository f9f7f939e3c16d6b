#pragma once
// How a scene looks as a whole: the sun when the scene has no directional light, the ambient light, fog and
// the sky's colours. One per scene: `scene.system<RenderSettings>()`; builders set it up with the scene.
#include "platform/core/SceneSystem.h"
#include "platform/math/Vector.h"

namespace offroad {

class Scene;

class RenderSettings final : public SceneSystem {
 public:
  explicit RenderSettings(Scene& /*scene*/) {}

  /// Direction the sunlight travels (towards the ground), world space; made unit length when used. A scene's
  /// first enabled directional Light overrides it, together with the sun colour and intensity below.
  Vec3 sunDirection{-0.35f, -0.8f, 0.45f};
  Color sunColor{1.0f, 0.96f, 0.86f, 1};
  float sunIntensity = 1;
  /// Light that reaches every surface from all around.
  Color ambientColor{0.42f, 0.45f, 0.52f, 1};

  bool fog = true;
  Color fogColor{0.72f, 0.80f, 0.88f, 1};
  /// Linear fog between these distances from the camera, metres.
  float fogStart = 80;
  float fogEnd = 450;

  /// Sky gradient from the horizon up to the zenith; below the horizon the sky fades into groundColor.
  Color skyHorizonColor{0.78f, 0.86f, 0.94f, 1};
  Color skyTopColor{0.30f, 0.52f, 0.86f, 1};
  Color skyGroundColor{0.42f, 0.40f, 0.36f, 1};
  /// Draws the sun's disc in the sky.
  bool sunDisc = true;

  /// Share of the sky the clouds cover, 0 (clear) to 1 (overcast).
  float cloudCover = 0.45f;
  Color cloudColor{1, 1, 1, 1};
  /// Drift of the clouds across the sky, metres per second on their layer (x, z).
  Vec2 windVelocity{6, 2.5f};
  /// Colours of the terrain's texture layers, in layer order (asphalt, sand, grass, dirt), and of the bare
  /// rock that steep slopes show. The renderer adds each layer's detail texture over its colour.
  Color terrainLayerColors[4] = {
      {0.27f, 0.27f, 0.29f, 1},  // asphalt
      {0.80f, 0.70f, 0.48f, 1},  // sand
      {0.33f, 0.52f, 0.20f, 1},  // grass
      {0.47f, 0.35f, 0.23f, 1},  // dirt
  };
  Color terrainRockColor{0.50f, 0.47f, 0.43f, 1};
  /// How much of the sunlight a shadow takes away, 0..1 (1: only the ambient light is left).
  float shadowStrength = 0.8f;
};

}  // namespace offroad
