/*
 * Holds the fixed set of landscapes, each a look plus scatter rules, and copies a chosen one into
 * the render settings. The set is built once, on first use, and then only read; landscape finds an
 * entry by name, and landscapeForGround picks a name from a level's ground and tree density.
 * applyLandscape sets light, sky, fog and ground, while applyLandPalette sets only the ground
 * colours and cloud cover and leaves sun and fog alone.
 */
#include "content/scenery/Landscapes.h"

#include <cmath>

#include "platform/math/MathUtil.h"
#include "platform/scene/RenderSettings.h"

namespace offroad::scenery {
namespace {

// Shortens the tables in make. Arguments go by position, so a rule that wants its own scale range
// has to pass a maxRoad first, mostly 0; only grass and flowers give a real one, such as 7 to 60
// for the meadow's grass.
ScatterRule rule(Kind kind, float density, float minRoad, float maxRoad = 0, float minScale = 0.8f,
                 float maxScale = 1.25f) {
  ScatterRule r;
  r.kind = kind;
  r.density = density;
  r.minRoadDistance = minRoad;
  r.maxRoadDistance = maxRoad;
  r.minScale = minScale;
  r.maxScale = maxScale;
  return r;
}

std::vector<Landscape> make() {
  std::vector<Landscape> out;
  // Only the name and rules are set, so the meadow shows the default look of Landscape. Changing
  // those defaults also changes every landscape below that does not override them.
  Landscape meadow;
  meadow.name = "meadow";
  meadow.rules = {rule(Kind::BroadleafTree, 6, 14), rule(Kind::PineTree, 4, 18), rule(Kind::BirchTree, 2, 14),
                  rule(Kind::Bush, 10, 9), rule(Kind::Rock, 8, 8, 0, 0.6f, 1.6f), rule(Kind::Boulder, 1.5f, 14),
                  rule(Kind::Grass, 120, 7, 60), rule(Kind::Flowers, 40, 8, 50)};
  out.push_back(meadow);

  // Starts as a copy of the meadow, so a look value added to the meadow above carries over to the
  // forest unless it is overridden here. The autumn landscape works the same way.
  Landscape forest = meadow;
  forest.name = "forest";
  forest.ambient = {0.36f, 0.42f, 0.44f, 1};
  forest.skyHorizon = {0.72f, 0.8f, 0.82f, 1};
  forest.fogStart = 80;
  forest.fogEnd = 380;
  forest.layers[2] = {0.26f, 0.43f, 0.18f, 1};
  forest.layers[3] = {0.38f, 0.28f, 0.18f, 1};
  // Assigning replaces the copied rules as a whole: the meadow's broadleaf trees and flowers do
  // not appear in the forest.
  forest.rules = {rule(Kind::PineTree, 30, 12), rule(Kind::BirchTree, 5, 12), rule(Kind::Bush, 12, 9),
                  rule(Kind::Rock, 10, 8, 0, 0.6f, 1.5f), rule(Kind::Boulder, 2, 13), rule(Kind::Grass, 80, 7, 50)};
  out.push_back(forest);

  // Starts from the defaults of Landscape and not from the meadow. Layer 0 is not set here or in
  // any other landscape, so it keeps its default colour throughout.
  Landscape desert;
  desert.name = "desert";
  desert.sunElevation = 62;
  desert.sunColor = {1, 0.93f, 0.8f, 1};
  desert.sunIntensity = 1.1f;
  desert.ambient = {0.5f, 0.46f, 0.42f, 1};
  desert.skyHorizon = {0.93f, 0.86f, 0.74f, 1};
  desert.skyTop = {0.36f, 0.56f, 0.84f, 1};
  desert.skyGround = {0.7f, 0.6f, 0.45f, 1};
  desert.cloudCover = 0.15f;
  desert.fogStart = 150;
  desert.fogEnd = 560;
  desert.layers[1] = {0.86f, 0.72f, 0.48f, 1};
  desert.layers[2] = {0.62f, 0.6f, 0.34f, 1};  // dry scrub where the level says grass
  desert.layers[3] = {0.66f, 0.48f, 0.32f, 1};
  desert.rock = {0.66f, 0.48f, 0.36f, 1};
  desert.rules = {rule(Kind::Cactus, 4, 12), rule(Kind::DryBush, 14, 8), rule(Kind::Boulder, 2.5f, 13, 0, 0.7f, 1.8f),
                  rule(Kind::Rock, 12, 8, 0, 0.6f, 1.6f), rule(Kind::PalmTree, 0.6f, 20)};
  out.push_back(desert);

  Landscape autumn = meadow;
  autumn.name = "autumn";
  autumn.sunElevation = 32;
  autumn.sunColor = {1, 0.88f, 0.7f, 1};
  autumn.ambient = {0.44f, 0.42f, 0.44f, 1};
  autumn.skyHorizon = {0.9f, 0.82f, 0.72f, 1};
  autumn.skyTop = {0.38f, 0.52f, 0.78f, 1};
  autumn.cloudCover = 0.55f;
  autumn.layers[2] = {0.48f, 0.5f, 0.2f, 1};
  autumn.rules = {rule(Kind::AutumnTree, 10, 13), rule(Kind::PineTree, 3, 16), rule(Kind::Bush, 8, 9),
                  rule(Kind::Rock, 8, 8, 0, 0.6f, 1.5f), rule(Kind::Grass, 90, 7, 50)};
  out.push_back(autumn);

  Landscape highland;
  highland.name = "highland";
  highland.sunElevation = 40;
  highland.ambient = {0.4f, 0.44f, 0.52f, 1};
  highland.skyHorizon = {0.82f, 0.88f, 0.94f, 1};
  highland.cloudCover = 0.6f;
  highland.fogStart = 140;
  highland.fogEnd = 600;
  highland.layers[2] = {0.38f, 0.5f, 0.27f, 1};
  highland.rock = {0.46f, 0.46f, 0.47f, 1};
  // The wide scale range makes the largest boulders more than three times the size of the
  // smallest, 2.2 against 0.6.
  highland.rules = {rule(Kind::PineTree, 5, 15), rule(Kind::Boulder, 5, 12, 0, 0.6f, 2.2f),
                    rule(Kind::Rock, 20, 8, 0, 0.6f, 1.8f), rule(Kind::Bush, 4, 9), rule(Kind::Grass, 70, 7, 40)};
  out.push_back(highland);

  // Red rock and dry scrub under a hot sky: boulders and bare stone, a few hardy pines.
  Landscape canyon;
  canyon.name = "canyon";
  canyon.sunElevation = 48;
  canyon.sunColor = {1, 0.9f, 0.76f, 1};
  canyon.ambient = {0.5f, 0.42f, 0.38f, 1};
  canyon.skyHorizon = {0.92f, 0.8f, 0.66f, 1};
  canyon.skyGround = {0.6f, 0.42f, 0.3f, 1};
  canyon.cloudCover = 0.25f;
  canyon.layers[1] = {0.84f, 0.62f, 0.42f, 1};
  canyon.layers[2] = {0.58f, 0.52f, 0.3f, 1};  // sparse dry grass
  canyon.layers[3] = {0.64f, 0.38f, 0.24f, 1};  // red earth
  canyon.rock = {0.66f, 0.4f, 0.28f, 1};
  // The pines are both sparse and small, with scales of 0.7 to 1.1 instead of the usual 0.8 to
  // 1.25.
  canyon.rules = {rule(Kind::Boulder, 6, 12, 0, 0.8f, 2.4f), rule(Kind::Rock, 22, 8, 0, 0.6f, 1.8f),
                  rule(Kind::DryBush, 16, 8), rule(Kind::PineTree, 1.5f, 18, 0, 0.7f, 1.1f), rule(Kind::Cactus, 1, 12)};
  out.push_back(canyon);

  // Golden grass, lone broad trees and thorn scrub.
  Landscape savanna;
  savanna.name = "savanna";
  savanna.sunElevation = 38;
  savanna.sunColor = {1, 0.9f, 0.7f, 1};
  savanna.ambient = {0.48f, 0.44f, 0.4f, 1};
  savanna.skyHorizon = {0.94f, 0.84f, 0.68f, 1};
  savanna.skyGround = {0.56f, 0.48f, 0.32f, 1};
  savanna.cloudCover = 0.3f;
  savanna.layers[2] = {0.64f, 0.58f, 0.26f, 1};
  savanna.layers[3] = {0.56f, 0.4f, 0.24f, 1};
  savanna.rock = {0.56f, 0.5f, 0.42f, 1};
  savanna.rules = {rule(Kind::BroadleafTree, 3, 16, 0, 0.9f, 1.5f), rule(Kind::PalmTree, 0.8f, 18),
                   rule(Kind::DryBush, 14, 8), rule(Kind::Rock, 6, 8, 0, 0.6f, 1.4f), rule(Kind::Grass, 140, 7, 70)};
  out.push_back(savanna);
  return out;
}

}  // namespace

const std::vector<Landscape>& landscapes() {
  // Built by the first call and kept for the rest of the program. The vector never changes
  // afterwards, so pointers into it stay valid.
  static const std::vector<Landscape> all = make();
  return all;
}

// Names are matched exactly, including case. An unknown name gives nullptr, which the caller has
// to handle.
const Landscape* landscape(const std::string& name) {
  for (const Landscape& l : landscapes())
    if (l.name == name) return &l;
  return nullptr;
}

std::string landscapeForGround(const std::string& ground, float treesPerHectare) {
  // Ground decides before trees: sand and dirt ignore the density. On any other ground 10 trees
  // per hectare already make a forest, while 9.9 stay a meadow. The names returned must exist in
  // make, or landscape will not find them.
  if (ground == "sand") return "desert";
  if (ground == "dirt") return "highland";
  return treesPerHectare >= 10 ? "forest" : "meadow";
}

void applyLandPalette(RenderSettings& look, const Landscape& l) {
  for (int i = 0; i < 4; ++i) look.terrainLayerColors[i] = l.layers[i];
  look.terrainRockColor = l.rock;
  look.cloudCover = l.cloudCover;
  look.skyGroundColor = l.skyGround;
}

void applyLandscape(RenderSettings& look, const Landscape& l) {
  const float up = l.sunElevation * kDegToRad, around = l.sunHeading * kDegToRad;
  // The light travels from the sun down to the ground.
  look.sunDirection = Vec3{-std::cos(up) * std::sin(around), -std::sin(up), -std::cos(up) * std::cos(around)};
  look.sunColor = l.sunColor;
  look.sunIntensity = l.sunIntensity;
  look.ambientColor = l.ambient;
  look.skyHorizonColor = l.skyHorizon;
  look.skyTopColor = l.skyTop;
  look.skyGroundColor = l.skyGround;
  look.cloudCover = l.cloudCover;
  look.fog = true;
  // Fog takes the horizon's colour so that distant ground fades into the sky without a visible
  // edge.
  look.fogColor = l.skyHorizon;
  look.fogStart = l.fogStart;
  look.fogEnd = l.fogEnd;
  // Supplies the terrain layer and rock colours, which are not set above.
  applyLandPalette(look, l);
}

}  // namespace offroad::scenery
