/*
 * Sets the vehicles' places in a row along x and builds a photo studio around them. podiumTop is
 * the base of the layout: the camera points, turntables, light panels and lamps are all placed
 * from it, so a change there moves them together. buildShowroomDecoration first sets the scene's
 * RenderSettings, then sizes floor and dome by the number of podiums, and last furnishes each
 * podium in a loop.
 */
#include "content/Showroom.h"

#include <cmath>
#include <string>

#include "content/prefabs/PrefabParts.h"
#include "platform/core/Scene.h"
#include "platform/math/MathUtil.h"
#include "platform/math/Matrix4.h"
#include "platform/scene/Light.h"
#include "platform/scene/MeshBuilder.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/MeshShapes.h"
#include "platform/scene/RenderSettings.h"

namespace offroad::showroom {

namespace {
// Must stay above twice kPodiumRadius: 16 less 8.4 leaves 7.6 m between neighbouring turntables.
constexpr float kSpacing = 16;
constexpr float kPodiumHeight = 0.35f;
constexpr Color kFloor{0.3f, 0.31f, 0.34f, 1};
constexpr Color kPodium{0.16f, 0.17f, 0.19f, 1};
constexpr Color kPodiumRim{0.85f, 0.45f, 0.1f, 1};
constexpr Color kStrip{0.95f, 0.95f, 1, 1};

Color shade(const Color& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

}  // namespace

Vec3 podiumTop(int index) {
  return {kSpacing * static_cast<float>(index), kPodiumHeight, 0};
}
Vec3 cameraPoint(int index) {
  return podiumTop(index) + Vec3{0, 1.1f, 0};
}
float vehicleHeading() {
  return -35;
}

void buildShowroomDecoration(Scene& s, int podiums) {
  // A photo studio: a polished floor curving up into a backdrop that fades from pale at the floor to dark
  // overhead, every vehicle on a turntable under a key light from the front and a rim light from behind.
  const Color backdropLow{0.46f, 0.48f, 0.53f, 1}, backdropHigh{0.08f, 0.09f, 0.12f, 1};
  RenderSettings& look = s.system<RenderSettings>();
  look.fog = true;
  // Far things fade into the backdrop's lower colour; glossy paint catches it as its sheen.
  look.fogColor = backdropLow;
  look.fogStart = 60;
  look.fogEnd = 160;
  look.ambientColor = {0.42f, 0.43f, 0.48f, 1};
  look.sunDirection = {0.25f, -0.92f, 0.3f};
  look.sunColor = {1, 0.97f, 0.92f, 1};
  look.sunIntensity = 0.75f;
  look.shadowStrength = 0.7f;
  look.sunDisc = false;
  look.cloudCover = 0;
  look.skyHorizonColor = backdropLow;
  look.skyTopColor = backdropHigh;
  look.skyGroundColor = backdropLow;

  // Podiums start at x = 0, so floor and dome are centred on the row's middle. Five podiums span 0
  // to 64, which gives a middle of 32 and a reach of 86, leaving 54 m beyond the outer podium
  // centres.
  const float middle = kSpacing * static_cast<float>(podiums - 1) * 0.5f;
  const float reach = kSpacing * static_cast<float>(podiums + 2) * 0.5f + 30;
  // The floor: large tiles, each a shade lighter or darker, polished.
  {
    MeshBuilder b;
    constexpr float kTile = 4;
    // The cast drops no remainder: twice the reach is 16 * (podiums + 2) + 60, a multiple of the 4
    // m tile. Five podiums give 172 / 4 = 43 tiles a side.
    const int tiles = static_cast<int>(reach * 2 / kTile);
    for (int i = 0; i < tiles; ++i)
      for (int j = 0; j < tiles; ++j) {
        const float x = -reach + kTile * static_cast<float>(i), z = -reach + kTile * static_cast<float>(j);
        const float k = (i + j) % 2 ? 1.f : 0.96f;
        b.quad({x, 0, z}, {x + kTile, 0, z}, {x + kTile, 0, z + kTile}, {x, 0, z + kTile}, shade(kFloor, k), {0, 1, 0});
      }
    GameObject& floor =
        prefabs::meshObject(s, nullptr, "showroomFloor", b.build("showroomFloor"), {middle, 0, 0});
    MeshRenderer& r = *floor.getComponent<MeshRenderer>();
    r.gloss = 0.5f;
    r.castsShadows = false;
  }
  // The backdrop: an inward-facing dome whose foot curves into the floor.
  {
    MeshBuilder b;
    constexpr int kAround = 36, kUp = 10;
    // Column i goes round the dome and row j climbs from the foot (0 degrees) to the crown (90).
    // The height is flattened to 0.55 of the reach, and the foot sinks 5 cm below the floor so
    // that no gap shows where they meet.
    auto at = [&](int i, int j) {
      const float a = 2 * kPi * static_cast<float>(i) / kAround, up = 0.5f * kPi * static_cast<float>(j) / kUp;
      return Vec3{std::cos(a) * reach * std::cos(up), reach * 0.55f * std::sin(up) - 0.05f,
                  std::sin(a) * reach * std::cos(up)};
    };
    for (int j = 0; j < kUp; ++j) {
      // t is 0 in the lowest band, whose colour therefore equals the fog colour that the far floor
      // fades into.
      const float t = static_cast<float>(j) / kUp;
      const Color c{backdropLow.r + (backdropHigh.r - backdropLow.r) * t, backdropLow.g + (backdropHigh.g - backdropLow.g) * t,
                    backdropLow.b + (backdropHigh.b - backdropLow.b) * t, 1};
      for (int i = 0; i < kAround; ++i) {
        const Vec3 p0 = at(i, j), p1 = at(i + 1, j), p2 = at(i + 1, j + 1), p3 = at(i, j + 1);
        // The last argument is the facing direction: from the quad's centre towards a point 0.3 of
        // the reach above the middle, so the faces look inwards.
        b.quad(p0, p1, p2, p3, c, -(p0 + p1 + p2 + p3) * 0.25f + Vec3{0, reach * 0.3f, 0});
      }
    }
    GameObject& dome =
        prefabs::meshObject(s, nullptr, "showroomBackdrop", b.build("showroomBackdrop"), {middle, 0, 0});
    MeshRenderer& r = *dome.getComponent<MeshRenderer>();
    // Unlit and without fog, the bands keep the colours computed above; at a reach of 86 the wall
    // lies beyond the fog's start at 60 and would otherwise be tinted.
    r.lit = false;
    r.receivesFog = false;
    r.castsShadows = false;
  }

  for (int i = 0; i < podiums; ++i) {
    const Vec3 top = podiumTop(i);
    const std::string n = std::to_string(i);
    // The turntable: a dark plinth with a glowing rim, its top brushed metal in rings.
    prefabs::meshObject(s, nullptr, "podium" + n,
                        MeshShapes::cylinder(kPodiumRadius, kPodiumHeight, 48, kPodium),
                        {top.x, kPodiumHeight / 2, top.z});
    MeshBuilder rings;
    // Four stacked discs with radii of about 4.1, 3.18, 2.25 and 1.33. Each smaller one sits 5 mm
    // higher, since tops at the same height would flicker against each other.
    for (int k = 0; k < 4; ++k) {
      const float r = kPodiumRadius * (1 - 0.22f * static_cast<float>(k)) - 0.1f;
      rings.cylinder({0, 0.005f * static_cast<float>(k + 1), 0}, Vec3::up(), r, 0.01f, 48,
                     k % 2 ? Color{0.24f, 0.25f, 0.27f, 1} : Color{0.2f, 0.21f, 0.23f, 1});
    }
    GameObject& plate = prefabs::meshObject(s, nullptr, "podiumTop" + n, rings.build("podiumTop"),
                                            {top.x, kPodiumHeight, top.z});
    plate.getComponent<MeshRenderer>()->gloss = 0.3f;
    // 10 cm wider than the plinth, so it shows all round, and its top at 0.325 m stays below the
    // plinth's 0.35.
    GameObject& rim = prefabs::meshObject(s, nullptr, "podiumRim" + n,
                                          MeshShapes::cylinder(kPodiumRadius + 0.1f, 0.07f, 48, kPodiumRim),
                                          {top.x, kPodiumHeight - 0.06f, top.z});
    MeshRenderer& glow = *rim.getComponent<MeshRenderer>();
    glow.emission = {0.55f, 0.26f, 0.05f, 1};
    glow.castsShadows = false;
    // A light panel overhead, glowing.
    GameObject& panel = prefabs::meshObject(s, nullptr, "podiumPanel" + n,
                                            MeshShapes::box({5, 0.12f, 3}, kStrip), top + Vec3{0, 8.5f, 0});
    MeshRenderer& lit = *panel.getComponent<MeshRenderer>();
    lit.lit = false;
    lit.emission = {0.5f, 0.5f, 0.55f, 1};
    // The panel hangs between the sun and the vehicle and would otherwise darken it with its
    // shadow.
    lit.castsShadows = false;

    struct Lamp {
      const char* name;
      Vec3 from;
      float intensity;
      Color color;
    };
    const Lamp lamps[] = {{"podiumLight", {-5, 8, -6}, 1.7f, {1, 0.96f, 0.9f, 1}},
                          {"podiumRimLight", {4, 5, 7}, 1.1f, {0.75f, 0.85f, 1, 1}}};
    // Both lamps aim at a point 0.8 m above the turntable, about the vehicle's body. They hang
    // some 10.6 and 9.1 m from it, well within the range of 22.
    for (const Lamp& l : lamps) {
      GameObject& lamp = s.createObject(std::string(l.name) + n);
      lamp.transform().setPosition(top + l.from);
      lamp.transform().setRotation(Quat::lookRotation((top + Vec3{0, 0.8f, 0}) - (top + l.from)));
      Light& light = lamp.addComponent<Light>();
      light.type = LightType::Spot;
      light.spotAngle = 60;
      light.range = 22;
      light.intensity = l.intensity;
      light.color = l.color;
    }
  }
}

}  // namespace offroad::showroom
