// The player's graphics settings as the renderer receives them: every field reaches its RenderQuality
// counterpart, the automatic resolution aims at a frame rate the window can reach, and the renderer's
// presets chosen on the graphics page give the renderer exactly those presets.
#include "platform/settings/GraphicsQuality.h"

#include <gtest/gtest.h>

#include <cmath>

namespace offroad {
namespace {

// Checks how the player's settings become the renderer's quality values and how renderer presets
// are laid over those settings. The first test changes one aspect of default settings per case,
// converts them together with a display refresh rate, and puts a yes-or-no question to the result.
// The second applies each preset to a player's own window choices, then recognises it again and
// converts it, so both directions have to agree. Every case works on its own settings value, so
// their order does not matter.
TEST(GraphicsQuality, EverySettingReachesTheRenderer) {
  struct Case {
    const char* what;
    // A plain function pointer accepts only lambdas without captures, so a case cannot depend on
    // anything outside its own row.
    void (*change)(GraphicsSettings&);
    // With 0 the display sets no limit: the default settings then still aim at 60 frames a second.
    int refreshRate;
    bool (*holds)(const RenderQuality&);
  };
  const Case cases[] = {
      {"no shadows draw none and keep the smallest map", [](GraphicsSettings& g) { g.shadowResolution = 0; }, 0,
       [](const RenderQuality& q) { return !q.shadows && q.shadowMapSize == 512; }},
      {"the largest shadow map", [](GraphicsSettings& g) { g.shadowResolution = 4096; }, 0,
       [](const RenderQuality& q) { return q.shadows && q.shadowMapSize == 4096; }},
      {"hard shadows, short reach",
       [](GraphicsSettings& g) {
         g.softShadows = false;
         g.shadowDistance = 25;
       },
       0, [](const RenderQuality& q) { return !q.softShadows && q.shadowDistance == 25; }},
      {"scenery drawn farther", [](GraphicsSettings& g) { g.sceneryDistance = 2.5f; }, 0,
       [](const RenderQuality& q) { return q.detailDistance == 2.5f; }},
      {"plain sky and ground, two lamps",
       [](GraphicsSettings& g) {
         g.fog = g.clouds = g.groundDetail = false;
         g.lampsPerObject = 2;
       },
       0, [](const RenderQuality& q) { return !q.fog && !q.clouds && !q.terrainDetail && q.lightsPerObject == 2; }},
      {"a fixed resolution",
       [](GraphicsSettings& g) {
         g.resolutionScale = 0.75f;
         g.automaticResolution = false;
       },
       0, [](const RenderQuality& q) { return q.resolutionScale == 0.75f && !q.automaticResolution; }},
      {"the automatic floor never above the top",
       [](GraphicsSettings& g) {
         g.resolutionScale = 0.7f;
         g.lowestResolutionScale = 0.9f;
       },
       0, [](const RenderQuality& q) { return q.resolutionScale == 0.7f && q.minResolutionScale == 0.7f; }},
      {"60 frames a second: 16.67 ms", [](GraphicsSettings&) {}, 0,
       [](const RenderQuality& q) { return std::abs(q.targetFrameMilliseconds - 16.667f) < 0.01f; }},
      {"a 30 fps cap: the target is 30, not 60", [](GraphicsSettings& g) { g.frameCap = 30; }, 0,
       [](const RenderQuality& q) { return std::abs(q.targetFrameMilliseconds - 33.333f) < 0.01f; }},
      {"144 behind vsync on a 60 Hz display aims at 60", [](GraphicsSettings& g) { g.targetFrameRate = 144; }, 60,
       [](const RenderQuality& q) { return std::abs(q.targetFrameMilliseconds - 16.667f) < 0.01f; }},
      {"144 without vsync aims at 144",
       [](GraphicsSettings& g) {
         // The same 60 Hz display is passed as in the case before, but without vsync it no longer
         // limits the target: 1000 / 144 = 6.944 ms.
         g.targetFrameRate = 144;
         g.vsync = false;
       },
       60, [](const RenderQuality& q) { return std::abs(q.targetFrameMilliseconds - 6.944f) < 0.01f; }},
      {"30 on a 144 Hz display stays 30", [](GraphicsSettings& g) { g.targetFrameRate = 30; }, 144,
       [](const RenderQuality& q) { return std::abs(q.targetFrameMilliseconds - 33.333f) < 0.01f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GraphicsSettings g;
    c.change(g);
    const RenderQuality q = GraphicsQuality::renderQuality(g, c.refreshRate);
    EXPECT_TRUE(c.holds(q));
    // An empty message means the renderer accepts the values, which must hold even for
    // contradictory input such as a floor of 0.9 above a top of 0.7.
    EXPECT_EQ(q.validate(), "");
  }
}

TEST(GraphicsQuality, APresetPickedOnTheGraphicsPageIsTheRenderersPreset) {
  using P = RenderQuality::Preset;
  GraphicsSettings mine;
  mine.vsync = false;
  // The cap lies above the target of 90, so the target alone decides the frame time.
  mine.frameCap = 120;
  mine.targetFrameRate = 90;
  for (const P p : {P::Low, P::Medium, P::High}) {
    SCOPED_TRACE(static_cast<int>(p));
    const GraphicsSettings g = GraphicsQuality::withPreset(mine, p);
    // The preset is recognised although vsync, cap and target rate differ from the defaults: those
    // three take no part in the comparison.
    EXPECT_EQ(GraphicsQuality::presetOf(g), p);
    // What the player chose for the window stays theirs.
    EXPECT_FALSE(g.vsync);
    EXPECT_EQ(g.frameCap, 120);
    EXPECT_EQ(g.targetFrameRate, 90);
    RenderQuality expected = RenderQuality::preset(p);
    // The one value that does not come from the preset: it follows the player's 90 frames a
    // second, about 11.1 ms. Everything else has to equal the renderer's preset.
    expected.targetFrameMilliseconds = 1000.f / 90;
    EXPECT_EQ(GraphicsQuality::renderQuality(g), expected);
  }
  // The defaults are the renderer's own, its Medium preset; one field changed is no preset any more.
  EXPECT_EQ(GraphicsQuality::presetOf(GraphicsSettings{}), P::Medium);
  GraphicsSettings custom = GraphicsQuality::withPreset(mine, P::High);
  custom.clouds = false;
  EXPECT_EQ(GraphicsQuality::presetOf(custom), std::nullopt);
  const GraphicsSettings low = GraphicsQuality::withPreset(mine, P::Low);
  // A resolution of 0 is how the settings say no shadows, as the first case of the test above
  // shows.
  EXPECT_EQ(low.shadowResolution, 0);
  EXPECT_FALSE(low.clouds);
}

}  // namespace
}  // namespace offroad
