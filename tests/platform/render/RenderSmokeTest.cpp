// The real window under a display (Xvfb with Mesa's software renderer on CI): a small scene with ground, sky,
// a few meshes, a minimap camera drawing into a UI picture and a UI label, read back through a screenshot.
#include <SDL.h>
#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <unistd.h>

#include "app/ScreenshotKey.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Script.h"
#include "platform/physics/Terrain.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Light.h"
#include "platform/scene/MeshBuilder.h"
#include "platform/scene/MeshFilter.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/MeshShapes.h"
#include "platform/scene/ParticleEmitter.h"
#include "platform/scene/RenderSettings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"
#include "support/EnvironmentOverride.h"
#include "support/SceneFixture.h"

using namespace offroad;
using offroad::testing::SceneFixture;

namespace {

constexpr int kWidth = 640, kHeight = 360;

struct Shot {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  /// Pixels whose alpha is not 255: a screenshot is opaque, so there should be none.
  int translucent = 0;
  Color at(int x, int y) const {
    const unsigned char* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, 1};
  }
};

float difference(const Color& a, const Color& b) {
  return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

void solid(Scene& s, const std::string& name, Mesh mesh, const Vec3& at, int layer = 0) {
  GameObject& o = s.createObject(name);
  o.layer = layer;
  o.transform().setPosition(at);
  o.addComponent<MeshFilter>().setMesh(std::move(mesh));
  o.addComponent<MeshRenderer>();
}

void buildScene(Scene& s) {
  RenderSettings& look = s.system<RenderSettings>();
  look.fogStart = 150;
  look.fogEnd = 600;

  GameObject& cam = s.createObject("Main Camera");
  cam.tag = "MainCamera";
  cam.transform().setPosition({0, 3, -12});
  cam.transform().lookAt({0, 1, 10});
  cam.addComponent<Camera>();

  // The map camera looks straight down and shows only the ground layer, into the picture "minimap".
  GameObject& map = s.createObject("minimapCamera");
  map.transform().setPosition({0, 40, 0});
  map.transform().setEulerAngles({90, 0, 0});
  Camera& mapCam = map.addComponent<Camera>();
  mapCam.targetTexture = "minimap";
  mapCam.targetWidth = mapCam.targetHeight = 128;
  mapCam.cullingMask = 1u << 8;

  // The ground is a terrain: grass, with an asphalt road along z under the camera.
  GameObject& ground = s.createObject("ground");
  ground.layer = 8;
  ground.transform().setPosition({-200, 0, -200});
  TerrainData land = TerrainData::flat(201, {400, 10, 400});
  land.alphamapWidth = land.alphamapHeight = 200;
  land.alphamapLayers = 3;
  land.alphamaps.assign(200 * 200 * 3, 0);
  for (int row = 0; row < 200; ++row)
    for (int column = 0; column < 200; ++column) land.setAlphamap(column, row, column >= 98 && column < 102 ? 0 : 2, 1);
  std::string error;
  ASSERT_TRUE(ground.addComponent<Terrain>().setData(std::move(land), &error)) << error;
  solid(s, "crate", MeshShapes::box({2, 2, 2}, {0.8f, 0.15f, 0.1f, 1}), {0, 1, 0});
  solid(s, "ramp", MeshShapes::wedge({3, 1, 4}, {0.6f, 0.6f, 0.6f, 1}), {-5, 0.5f, 4});
  solid(s, "stone", MeshShapes::sphere(1, 12, 8, {0.5f, 0.45f, 0.4f, 1}), {5, 1, 5});
  solid(s, "post", MeshShapes::cylinder(0.3f, 3, 10, {0.9f, 0.9f, 0.2f, 1}), {3, 1.5f, -2});

  GameObject& lamp = s.createObject("headLight");
  lamp.transform().setPosition({0, 1, -6});
  Light& spot = lamp.addComponent<Light>();
  spot.type = LightType::Spot;
  spot.intensity = 2;
  spot.range = 20;
  spot.spotAngle = 50;

  GameObject& dust = s.createObject("dust");
  dust.transform().setPosition({-2, 0.5f, -2});
  auto& e = dust.addComponent<ParticleEmitter>();
  e.burstOnStart = 30;
  e.emitting = false;
  e.lifetime = 100;
  // Still puffs, so that consecutive frames match pixel for pixel.
  e.startSpeed = 0;
  e.acceleration = {};
  e.endSize = e.startSize = 1;
  e.endColor = e.startColor = {0.9f, 0.85f, 0.7f, 0.8f};

  GameObject& label = s.createObject("label");
  auto& el = label.addComponent<UiElement>();
  el.place({0, 0}, {40, 40}, {400, 90});
  auto& text = label.addComponent<Text>();
  text.text = "OFFROAD";
  text.fontSize = 72;
  text.color = Color::black();
  text.setEnabled(false);

  GameObject& picture = s.createObject("minimapPicture");
  picture.addComponent<UiElement>().place({1, 1}, {-20, -20}, {200, 200});
  picture.addComponent<Image>().picture = "minimap";
}

class RenderSmokeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A display (Xvfb on CI), or SDL's off-screen driver asked for by name.
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
      GTEST_SKIP() << "no DISPLAY: start Xvfb to run the window tests";
    WindowSettings ws;
    ws.width = kWidth;
    ws.height = kHeight;
    ws.hidden = true;
    ws.vsync = false;
    std::string error;
    std::unique_ptr<Renderer> r = Renderer::create(ws, f.log(), error);
    ASSERT_TRUE(r) << error;
    renderer = r.get();
    // A fixed resolution: the automatic one would follow the machine's load.
    RenderQuality fixed;
    fixed.automaticResolution = false;
    renderer->setQuality(fixed);
    f.engine.addModule(std::move(r));
    folder = std::filesystem::temp_directory_path() / ("offroad-render-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
  }

  Shot shoot(const std::string& name) {
    const std::string path = (folder / name).string();
    std::string error;
    EXPECT_TRUE(renderer->screenshot(path, &error)) << error;
    return read(path);
  }
  /// Reads a PNG with all four channels; the test fails on a translucent pixel.
  static Shot read(const std::string& path) {
    Shot s;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &s.w, &s.h, &channels, 4);
    EXPECT_NE(data, nullptr) << "cannot read back " << path;
    if (!data) return s;
    const size_t pixels = static_cast<size_t>(s.w) * s.h;
    s.rgb.resize(pixels * 3);
    for (size_t i = 0; i < pixels; ++i) {
      for (int c = 0; c < 3; ++c) s.rgb[i * 3 + c] = data[i * 4 + c];
      s.translucent += data[i * 4 + 3] != 255;
    }
    stbi_image_free(data);
    EXPECT_EQ(s.translucent, 0) << path << " has translucent pixels";
    return s;
  }

  SceneFixture f;
  Renderer* renderer = nullptr;
  std::filesystem::path folder;
};

TEST_F(RenderSmokeTest, DrawsSkyGroundMeshesMinimapAndLabels) {
  f.load("smoke", buildScene);
  f.frames(3);
  EXPECT_EQ(f.engine.screen().width(), kWidth);
  EXPECT_EQ(f.engine.screen().height(), kHeight);
  const Shot before = shoot("before.png");
  ASSERT_EQ(before.w, kWidth);
  ASSERT_EQ(before.h, kHeight);

  // A real picture, not a cleared screen.
  std::set<unsigned> colours;
  for (size_t i = 0; i + 2 < before.rgb.size(); i += 3)
    colours.insert(before.rgb[i] << 16 | before.rgb[i + 1] << 8 | before.rgb[i + 2]);
  EXPECT_GT(colours.size(), 50u);

  // Sky at the top, lit ground at the bottom, in clearly different colours: grass to the side and the
  // asphalt road (grey, its colour blended by the terrain's layer weights) straight ahead.
  const Color sky = before.at(kWidth / 2, 5), grass = before.at(20, kHeight / 2 + 20),
              road = before.at(kWidth / 2, kHeight - 5);
  EXPECT_GT(difference(sky, grass), 0.3f) << "sky and ground look alike";
  EXPECT_GT(sky.b, sky.g);
  EXPECT_GT(grass.g, grass.b + 0.2f);
  EXPECT_GT(grass.g, grass.r + 0.1f);
  EXPECT_LT(std::fabs(road.r - road.g) + std::fabs(road.g - road.b), 0.1f) << road.r << " " << road.g << " " << road.b;
  EXPECT_GT(difference(road, grass), 0.2f);
  // The red crate stands in the middle of the view.
  const Color crate = before.at(kWidth / 2, kHeight / 2 + 20);
  EXPECT_GT(crate.r, crate.g + 0.2f) << crate.r << " " << crate.g << " " << crate.b;

  // The minimap picture (bottom right, 100 x 100 pixels at this size) shows what the map camera sees: in its
  // middle, straight below the camera, the grey road, not a plain white panel and not the red crate standing
  // there, which is on a layer the map camera does not show; grass to either side.
  const int mapX = kWidth - 10 - 50, mapY = kHeight - 10 - 50;
  const Color mapRoad = before.at(mapX, mapY), mapGrass = before.at(mapX + 30, mapY);
  EXPECT_LT(std::fabs(mapRoad.r - mapRoad.g) + std::fabs(mapRoad.g - mapRoad.b), 0.1f)
      << mapRoad.r << " " << mapRoad.g << " " << mapRoad.b;
  EXPECT_LT(mapRoad.r, 0.8f);
  EXPECT_GT(mapGrass.g, mapGrass.b + 0.2f) << mapGrass.r << " " << mapGrass.g << " " << mapGrass.b;

  // Switching the label on changes the pixels where it is drawn, and only there.
  f.scene().find("label")->getComponent<Text>()->setEnabled(true);
  f.frames(1);
  const Shot after = shoot("after.png");
  ASSERT_EQ(after.w, kWidth);
  const Rect label{20, 20, 200, 45};  // reference (40, 40, 400, 90) at half scale
  int changedInside = 0, changedOutside = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const bool changed = difference(before.at(x, y), after.at(x, y)) > 0.1f;
      if (label.contains({x + 0.5f, y + 0.5f})) changedInside += changed;
      else changedOutside += changed;
    }
  EXPECT_GT(changedInside, 300);
  EXPECT_EQ(changedOutside, 0);
}

// Records one magenta debug line every frame, across the view at viewport height `y`, `distance` metres in
// front of the main camera, from x 0.4 to 0.6 of the viewport.
struct ViewLine final : Script {
  float y = 0.5f, distance = 5;
  void update() override {
    const Camera& cam = *scene().findWithTag("MainCamera")->getComponent<Camera>();
    engine().debugDraw().line(cam.viewportToWorldPoint({0.4f, y, distance}),
                              cam.viewportToWorldPoint({0.6f, y, distance}), {1, 0, 1, 1});
  }
};

TEST_F(RenderSmokeTest, DebugLinesDrawOverTheWorldOnlyWhileEnabledAndWhereNothingIsInFront) {
  struct Case {
    const char* what;
    float y, distance;
    bool enabled, seen;
  } cases[] = {
      {"in the sky", 0.9f, 5, true, true},
      {"in front of the crate", 0.444f, 5, true, true},
      {"behind the crate (depth tested)", 0.444f, 15, true, false},
      {"in the sky while disabled", 0.9f, 5, false, false},
  };
  f.load("smoke", buildScene);
  ViewLine& line = f.scene().createObject("viewLine").addComponent<ViewLine>();
  for (const Case& c : cases) {
    line.y = c.y;
    line.distance = c.distance;
    f.engine.debugDraw().enabled = c.enabled;
    f.frames(2);
    const Shot shot = shoot("lines.png");
    ASSERT_EQ(shot.w, kWidth);
    const int row = static_cast<int>(std::lround((1 - c.y) * kHeight));
    int magenta = 0;
    for (int y = row - 2; y <= row + 2; ++y)
      for (int x = kWidth / 2 - 20; x < kWidth / 2 + 20; ++x) {
        const Color p = shot.at(x, y);
        magenta += p.r > 0.8f && p.g < 0.2f && p.b > 0.8f;
      }
    if (c.seen) EXPECT_GE(magenta, 35) << c.what;
    else EXPECT_EQ(magenta, 0) << c.what;
  }
}

TEST_F(RenderSmokeTest, TheWindowTakesTheResolutionTheGameAsksFor) {
  f.load("smoke", buildScene);
  f.frames(1);
  // The screen takes a request at once (as headless); the window applies it in the next frame and then
  // reports what it really got.
  Screen& screen = f.engine.screen();
  // The window system answers in its own time: wait for its events until the window is as asked (a window
  // that never gets there is ended by the test's timeout, not guessed at by a frame count).
  auto settle = [&](auto done) {
    f.frames(1);
    while (!done()) {
      SDL_WaitEventTimeout(nullptr, 200);
      f.frames(1);
    }
  };
  screen.setResolution(screen.displayWidth(), screen.displayHeight(), true);
  settle([&] { return screen.fullScreen(); });
  EXPECT_TRUE(screen.fullScreen());
  // Whether the window then covers the display is the window manager's doing (bare Xvfb has none).

  screen.setResolution(400, 300, false);
  settle([&] { return !screen.fullScreen() && screen.width() == 400 && screen.height() == 300; });
  EXPECT_FALSE(screen.fullScreen());
  EXPECT_EQ(screen.width(), 400);
  EXPECT_EQ(screen.height(), 300);
  const Shot small = shoot("small.png");
  EXPECT_EQ(small.w, 400);
  EXPECT_EQ(small.h, 300);
}

// A flat lit ground under a high sun with a box floating above it; the camera looks down on both.
void buildShadowScene(Scene& s) {
  s.system<RenderSettings>().fog = false;
  GameObject& sun = s.createObject("sun");
  sun.transform().setEulerAngles({60, 160, 0});  // high, from beyond the box: the shadow falls towards the camera
  sun.addComponent<Light>().type = LightType::Directional;
  GameObject& cam = s.createObject("Main Camera");
  cam.tag = "MainCamera";
  cam.transform().setPosition({0, 9, -9});
  cam.transform().lookAt({0, 0, 0});
  cam.addComponent<Camera>();
  solid(s, "ground", MeshShapes::plane(60, 60, 4, 4, {0.6f, 0.6f, 0.6f, 1}), {0, 0, 0});
  solid(s, "box", MeshShapes::box({2, 1, 2}, {0.2f, 0.3f, 0.9f, 1}), {0, 1.5f, 0});
}

TEST_F(RenderSmokeTest, TheSunCastsShadowsUnlessTheSettingsTurnThemOff) {
  f.load("shadows", buildShadowScene);
  f.frames(2);
  const Camera& cam = *f.scene().find("Main Camera")->getComponent<Camera>();
  const Light& sun = *f.scene().find("sun")->getComponent<Light>();
  // Where the box's shadow falls: from its centre down the sunbeam to the ground; and lit ground well away.
  const Vec3 travel = sun.transform().forward();
  const Vec3 shadowAt = Vec3{0, 1.5f, 0} + travel * (1.5f / -travel.y);
  auto pixelOf = [&](const Vec3& world) {
    const Vec3 v = cam.worldToViewportPoint(world);
    return std::pair{static_cast<int>(v.x * kWidth), static_cast<int>((1 - v.y) * kHeight)};
  };
  const auto [sx, sy] = pixelOf(shadowAt);
  const auto [lx, ly] = pixelOf(shadowAt + Vec3{6, 0, 0});
  const Shot on = shoot("shadow-on.png");
  ASSERT_EQ(on.w, kWidth);
  const Color shaded = on.at(sx, sy), lit = on.at(lx, ly);
  EXPECT_LT(shaded.r + shaded.g + shaded.b, 0.75f * (lit.r + lit.g + lit.b))
      << "shadow " << shaded.r << " " << shaded.g << " " << shaded.b << ", lit " << lit.r << " " << lit.g << " " << lit.b;
  // The shadow is grey, not tinted by the box.
  EXPECT_LT(std::fabs(shaded.r - shaded.b), 0.1f);

  RenderQuality off = renderer->quality();
  off.shadows = false;
  renderer->setQuality(off);
  f.frames(1);
  const Shot none = shoot("shadow-off.png");
  EXPECT_LT(difference(none.at(sx, sy), none.at(lx, ly)), 0.05f);
}

TEST_F(RenderSmokeTest, ACasterCastsItsShadowMeshElseItsFarLookAtAnyDistance) {
  // The box's stand-ins lie 6 m to one side or the other of it, so its shadow shows which one was cast; the
  // camera is well within the far look's distance and sees the box itself.
  auto offBox = [](float x) {
    MeshBuilder b;
    b.box({2, 1, 2}, {x, 0, 0}, {0.2f, 0.3f, 0.9f, 1});
    return std::make_shared<Mesh>(b.build("standIn"));
  };
  struct Case {
    const char* what;
    bool far, shadow;
    float castFrom;  // x of the shape whose shadow falls
  };
  for (const Case& k : {Case{"far look only", true, false, 6}, Case{"shadow mesh and far look", true, true, -6}}) {
    SCOPED_TRACE(k.what);
    f.load(std::string("standIns ") + k.what, [&](Scene& s) {
      buildShadowScene(s);
      MeshRenderer& r = *s.find("box")->getComponent<MeshRenderer>();
      if (k.far) r.farMesh = offBox(6);
      r.farDistance = 1000;
      if (k.shadow) r.shadowMesh = offBox(-6);
    });
    f.frames(2);
    const Camera& cam = *f.scene().find("Main Camera")->getComponent<Camera>();
    const Vec3 travel = f.scene().find("sun")->transform().forward();
    const Shot shot = shoot("caster.png");
    // The ground's brightness where a shape at `x` casts its shadow.
    auto groundBelow = [&](float x) {
      const Vec3 v = cam.worldToViewportPoint(Vec3{x, 1.5f, 0} + travel * (1.5f / -travel.y));
      const Color c = shot.at(static_cast<int>(v.x * kWidth), static_cast<int>((1 - v.y) * kHeight));
      return c.r + c.g + c.b;
    };
    const float lit = groundBelow(-k.castFrom);
    EXPECT_LT(groundBelow(k.castFrom), 0.75f * lit);
    EXPECT_GT(groundBelow(0), 0.9f * lit) << "the mesh itself cast a shadow";
  }
}

TEST_F(RenderSmokeTest, AtHalfResolutionTheWorldIsScaledUpAndTheUiStaysSharp) {
  f.load("smoke", buildScene);
  f.scene().find("label")->getComponent<Text>()->setEnabled(true);
  f.frames(2);
  const Shot full = shoot("full.png");
  RenderQuality half = renderer->quality();
  half.resolutionScale = half.minResolutionScale = 0.5f;
  renderer->setQuality(half);
  f.frames(2);
  EXPECT_FLOAT_EQ(renderer->stats().resolutionScale, 0.5f);
  const Shot scaled = shoot("half.png");
  ASSERT_EQ(scaled.w, kWidth);
  ASSERT_EQ(scaled.h, kHeight);
  // The world is the same picture, only softer: the sky above, the red crate in the middle.
  EXPECT_LT(difference(full.at(kWidth / 2, 5), scaled.at(kWidth / 2, 5)), 0.1f);
  const Color crate = scaled.at(kWidth / 2, kHeight / 2 + 20);
  EXPECT_GT(crate.r, crate.g + 0.2f);
  // The label's black letters are drawn at the window's resolution: as many fully dark pixels as at full scale.
  auto darkPixels = [](const Shot& s) {
    int n = 0;
    for (int y = 20; y < 65; ++y)
      for (int x = 20; x < 220; ++x) n += s.at(x, y).r + s.at(x, y).g + s.at(x, y).b < 0.15f;
    return n;
  };
  EXPECT_GT(darkPixels(full), 300);
  EXPECT_NEAR(darkPixels(scaled), darkPixels(full), darkPixels(full) / 20);
}

TEST_F(RenderSmokeTest, F12SavesOneOpaqueScreenshotIntoThePicturesFolder) {
  f.load("smoke", buildScene);
  f.frames(2);
  const std::filesystem::path pictures = folder / "Pictures";
  const offroad::testing::EnvironmentOverride env("XDG_PICTURES_DIR", pictures.string().c_str());
  int taken = 0;
  const auto frame = [&] {
    f.frames(1);
    if (!ScreenshotKey::afterFrame(f.engine, *renderer).empty()) ++taken;
  };
  f.engine.input().keyEvent(KeyCode::F12, true);
  for (int i = 0; i < 3; ++i) frame();  // held down: one picture, not one a frame
  f.engine.input().keyEvent(KeyCode::F12, false);
  frame();
  EXPECT_EQ(taken, 1);

  std::vector<std::filesystem::path> saved;
  for (const auto& entry : std::filesystem::directory_iterator(pictures)) saved.push_back(entry.path());
  ASSERT_EQ(saved.size(), 1u);
  const std::string name = saved[0].filename().string();
  EXPECT_EQ(name.rfind("offroad-", 0), 0u) << name;
  EXPECT_EQ(saved[0].extension(), ".png");
  EXPECT_TRUE(f.log().contains("Screenshot saved to " + saved[0].string()));
  const Shot shot = read(saved[0].string());
  EXPECT_EQ(shot.w, kWidth);
  EXPECT_EQ(shot.h, kHeight);
  const Color crate = shot.at(kWidth / 2, kHeight / 2 + 20);
  EXPECT_GT(crate.r, crate.g + 0.2f) << "the picture of the frame, with the crate in the middle";
}

TEST_F(RenderSmokeTest, ScreenshotBeforeAnyFrameIsAnErrorNotACrash) {
  std::string error;
  EXPECT_FALSE(renderer->screenshot((folder / "none.png").string(), &error));
  EXPECT_FALSE(error.empty());
  f.load("smoke", buildScene);
  f.frames(1);
  EXPECT_FALSE(renderer->screenshot((folder / "missing-folder" / "x.png").string(), &error));
  EXPECT_NE(error.find("cannot write"), std::string::npos);
}

}  // namespace
