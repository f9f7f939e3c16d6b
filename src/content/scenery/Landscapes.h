#pragma once
// The looks a level's land can have: a sky, a sun, fog, the terrain layers' colours and the scenery that
// grows there. A level file names one ("meadow", "forest", "desert", "autumn", "highland", "canyon",
// "savanna"); the level builder applies its terrain colours and clouds to the scene (the level's own sun,
// sky and fog go over them) and scatters its rules over the land.
#include <string>
#include <vector>

#include "content/scenery/SceneryScatter.h"

namespace offroad {

class RenderSettings;

namespace scenery {

struct Landscape {
  std::string name;
  /// Where the sunlight comes from: the sun's height above the horizon and its compass heading, degrees.
  float sunElevation = 50, sunHeading = -30;
  Color sunColor{1, 0.96f, 0.86f, 1};
  float sunIntensity = 1;
  Color ambient{0.42f, 0.45f, 0.52f, 1};
  Color skyHorizon{0.78f, 0.86f, 0.94f, 1}, skyTop{0.3f, 0.52f, 0.86f, 1}, skyGround{0.42f, 0.4f, 0.36f, 1};
  float cloudCover = 0.45f;
  /// Fog starts and ends (metres), in the horizon's colour.
  float fogStart = 120, fogEnd = 480;
  /// Terrain layer colours: asphalt, sand, grass, dirt; and bare rock.
  Color layers[4] = {{0.27f, 0.27f, 0.29f, 1}, {0.8f, 0.7f, 0.48f, 1}, {0.33f, 0.52f, 0.2f, 1}, {0.47f, 0.35f, 0.23f, 1}};
  Color rock{0.5f, 0.47f, 0.43f, 1};
  /// What grows there.
  std::vector<ScatterRule> rules;
};

/// The landscapes by name, "meadow" first.
const std::vector<Landscape>& landscapes();
/// The landscape of that name, or nullptr.
const Landscape* landscape(const std::string& name);
/// The name of the landscape that suits a level's open ground ("grass", "dirt", "sand") and its trees per
/// hectare, for a level file that names none.
std::string landscapeForGround(const std::string& ground, float treesPerHectare);
/// Sets the scene's terrain layer colours, bare rock, cloud cover and the sky below the horizon: the parts
/// of the look that belong to the land, whatever the sun and the weather.
void applyLandPalette(RenderSettings& look, const Landscape& landscape);
/// Sets the scene's sky, sun, fog and terrain colours (the sun as RenderSettings' own, used when the scene
/// has no directional light).
void applyLandscape(RenderSettings& look, const Landscape& landscape);

}  // namespace scenery
}  // namespace offroad
