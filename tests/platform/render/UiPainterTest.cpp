// What the UI painter puts into ImGui's draw lists, checked on the vertices without any GPU: placement with
// the screen, turns about a pivot, tints, pressed buttons, canvas-group fading, flipped render textures.
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>

#include "platform/render/UiGlBackend.h"
#include "platform/render/UiPainter.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Gui.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"
#include "support/SceneFixture.h"

using namespace offroad;
using offroad::testing::SceneFixture;

namespace {

void* const kWheelTexture = reinterpret_cast<void*>(0x51);
void* const kMapTexture = reinterpret_cast<void*>(0x52);

struct Box {
  float x0 = FLT_MAX, y0 = FLT_MAX, x1 = -FLT_MAX, y1 = -FLT_MAX;
  void add(const ImVec2& p) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
};

class UiPainterTest : public ::testing::Test {
 protected:
  UiPainterTest() {
    context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    ImFontConfig cfg;
    for (float size : {13.f, 36.f}) {
      cfg.SizePixels = size;
      painter.fonts.push_back(io.Fonts->AddFontDefault(&cfg));
    }
    unsigned char* pixels;
    int w, h;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    io.DisplaySize = {1280, 720};
    io.DeltaTime = 1 / 60.f;
    ImGui::NewFrame();
    list = ImGui::GetBackgroundDrawList();
    painter.texture = [](const std::string& name) {
      if (name == "wheel") return UiTexture{kWheelTexture, false};
      if (name == "minimap") return UiTexture{kMapTexture, true};
      return UiTexture{};
    };
  }
  ~UiPainterTest() override {
    ImGui::EndFrame();
    ImGui::DestroyContext(context);
  }

  // Vertices written by `paint`.
  std::vector<ImDrawVert> painted(const std::function<void()>& paint) {
    const int from = list->VtxBuffer.Size;
    paint();
    return {list->VtxBuffer.Data + from, list->VtxBuffer.Data + list->VtxBuffer.Size};
  }
  static Box bounds(const std::vector<ImDrawVert>& v) {
    Box b;
    for (const ImDrawVert& x : v) b.add(x.pos);
    return b;
  }
  static Color colour(const ImDrawVert& v) {
    const ImVec4 c = ImGui::ColorConvertU32ToFloat4(v.col);
    return {c.x, c.y, c.z, c.w};
  }
  GameObject& element(Scene& s, const std::string& name, Vec2 anchor, Vec2 offset, Vec2 size,
                      GameObject* parent = nullptr) {
    GameObject& o = s.createObject(name, parent);
    o.addComponent<UiElement>().place(anchor, offset, size);
    return o;
  }

  ImGuiContext* context = nullptr;
  ImDrawList* list = nullptr;
  UiPainter painter;
};

TEST_F(UiPainterTest, TexturesTurnClockwiseAboutTheirPivot) {
  // Rows: degrees, and where the picture's top-left corner of the square (100, 100, 40, 40) lands when turned
  // about its centre (120, 120).
  const std::vector<std::tuple<float, ImVec2>> cases = {
      {0, {100, 100}}, {90, {140, 100}}, {180, {140, 140}}, {-90, {100, 140}}};
  for (const auto& [degrees, topLeft] : cases) {
    SCOPED_TRACE(degrees);
    GuiCommand c{GuiCommand::Kind::Texture, {100, 100, 40, 40}, "wheel", Color::white(), {}, degrees, {120, 120}};
    const auto v = painted([&] { painter.paintGui(*list, {c}); });
    ASSERT_EQ(v.size(), 4u);
    // The first vertex carries the picture's top-left (uv 0,0).
    EXPECT_NEAR(v[0].uv.x, 0, 1e-6f);
    EXPECT_NEAR(v[0].uv.y, 0, 1e-6f);
    EXPECT_NEAR(v[0].pos.x, topLeft.x, 1e-3f);
    EXPECT_NEAR(v[0].pos.y, topLeft.y, 1e-3f);
    bool withPicture = false;
    for (const ImDrawCmd& cmd : list->CmdBuffer) withPicture = withPicture || (cmd.TextureId == kWheelTexture && cmd.ElemCount >= 6);
    EXPECT_TRUE(withPicture);
  }
  GuiCommand unknown{GuiCommand::Kind::Texture, {0, 0, 10, 10}, "no such picture", Color::white(), {}, 0, {}};
  EXPECT_TRUE(painted([&] { painter.paintGui(*list, {unknown}); }).empty());
}

TEST_F(UiPainterTest, GuiTintColoursLabelsAndWindowsClipTheirContent) {
  Gui gui;
  Input input;
  Screen screen;
  gui.beginFrame(input, screen);
  gui.color = Color::green();
  GuiStyle style;
  style.centered = true;
  style.fontSize = 13;
  gui.window(0, {10, 10, 75, 50}, [&](int) { gui.label({0, 0, 75, 50}, "59.9 FPS", style); }, "");
  const auto& commands = gui.commands();
  ASSERT_EQ(commands.size(), 2u);

  const int cmdsBefore = list->CmdBuffer.Size;
  painter.paintGui(*list, {commands[0]});
  const auto text = painted([&] { painter.paintGui(*list, commands); });
  ASSERT_FALSE(text.empty());
  // Green text (white style times the green tint), centred in the window; the window's own face and frame
  // are darker shades of the tint.
  std::vector<ImDrawVert> glyphs;
  for (const ImDrawVert& v : text)
    if (colour(v).g > 0.95f && colour(v).a > 0.95f) glyphs.push_back(v);
  ASSERT_EQ(glyphs.size(), 7u * 4);  // seven visible characters; the space draws nothing
  EXPECT_NEAR(colour(glyphs[0]).r, 0, 0.01f);
  const Box b = bounds(glyphs);
  EXPECT_NEAR((b.x0 + b.x1) / 2, 10 + 75 / 2.f, 3);
  EXPECT_NEAR((b.y0 + b.y1) / 2, 10 + 50 / 2.f, 4);
  // The label is clipped to its window.
  bool clipped = false;
  for (int i = cmdsBefore; i < list->CmdBuffer.Size; ++i) {
    const ImVec4& r = list->CmdBuffer[i].ClipRect;
    clipped = clipped || (r.x == 10 && r.y == 10 && r.z == 85 && r.w == 60);
  }
  EXPECT_TRUE(clipped);
}

TEST_F(UiPainterTest, ToolkitFollowsTheScreenAndShowsButtonStatesAndFading) {
  SceneFixture f;
  Scene& s = f.load("ui", [](Scene&) {});
  f.engine.screen().setSize(2560, 1440);  // twice the reference size
  GameObject& panel = element(s, "panel", {0, 0}, {0, 0}, {0, 0});
  panel.addComponent<CanvasGroup>().alpha = 0.5f;
  GameObject& gas = element(s, "gas", {1, 1}, {-20, -20}, {100, 100}, &panel);
  gas.addComponent<Image>().color = {1, 0, 0, 1};
  Button& button = gas.addComponent<Button>();
  GameObject& map = element(s, "map", {0, 1}, {10, -10}, {50, 50});
  map.addComponent<Image>().picture = "minimap";

  auto vertices = [&] { return painted([&] { painter.paintToolkit(*list, s, f.engine.screen()); }); };
  auto face = [&](const std::vector<ImDrawVert>& v) {
    // The gas button's face: the four vertices inside its screen rectangle (2560-40-200 .. 2560-40).
    std::vector<ImDrawVert> out;
    for (const ImDrawVert& x : v)
      if (x.pos.x >= 2320 - 0.5f && x.pos.y >= 1200 - 0.5f && x.pos.x <= 2520.5f && x.pos.y <= 1400.5f) out.push_back(x);
    return out;
  };

  std::vector<ImDrawVert> up = face(vertices());
  ASSERT_EQ(up.size(), 4u);
  const Box b = bounds(up);
  EXPECT_FLOAT_EQ(b.x0, 2320);
  EXPECT_FLOAT_EQ(b.y0, 1200);
  EXPECT_FLOAT_EQ(b.x1, 2520);
  EXPECT_FLOAT_EQ(b.y1, 1400);
  EXPECT_NEAR(colour(up[0]).r, 1, 0.01f);
  EXPECT_NEAR(colour(up[0]).a, 0.5f, 0.01f);  // the panel's canvas group fades it

  button.pointerDown();
  std::vector<ImDrawVert> down = face(vertices());
  ASSERT_EQ(down.size(), 4u);
  EXPECT_LT(colour(down[0]).r, 0.8f);  // pressed buttons darken
  button.pointerUp(false);
  button.interactable = false;
  std::vector<ImDrawVert> off = face(vertices());
  ASSERT_EQ(off.size(), 4u);
  EXPECT_LT(colour(off[0]).a, 0.3f);  // unusable buttons fade further

  // The render texture is stored bottom row first: its top edge samples v = 1.
  bool flipped = false;
  for (const ImDrawVert& v : vertices())
    if (std::fabs(v.pos.x - 20) < 0.5f && std::fabs(v.pos.y - (1440 - 20 - 100)) < 0.5f) flipped = v.uv.y == 1;
  EXPECT_TRUE(flipped);

  panel.getComponent<CanvasGroup>()->alpha = 0;
  EXPECT_TRUE(face(vertices()).empty());  // nothing at all under a fully faded group
}

TEST_F(UiPainterTest, LabelsScaleWithTheScreenAndWrapInsideTheirBox) {
  SceneFixture f;
  Scene& s = f.load("ui", [](Scene&) {});
  GameObject& label = element(s, "objective", {0.5f, 0.5f}, {0, 0}, {300, 200});
  Text& t = label.addComponent<Text>();
  t.text = "Reach the finish before the timer runs out";
  t.fontSize = 30;
  t.align = TextAlign::Left;

  for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{640, 360}}) {
    SCOPED_TRACE(w);
    f.engine.screen().setSize(w, h);
    const float scale = h / 720.f;
    const Rect r = label.getComponent<UiElement>()->screenRect(f.engine.screen());
    const auto v = painted([&] { painter.paintToolkit(*list, s, f.engine.screen()); });
    ASSERT_FALSE(v.empty());
    const Box b = bounds(v);
    EXPECT_GE(b.x0, r.x - 1);
    EXPECT_LE(b.x1, r.x + r.width + 1);
    EXPECT_NEAR(b.x0, r.x, 4 * scale);  // left aligned
    // Several lines of the scaled size, centred vertically in the box.
    EXPECT_GT(b.y1 - b.y0, 2 * 30 * scale);
    EXPECT_NEAR((b.y0 + b.y1) / 2, r.y + r.height / 2, 6 * scale);
  }
}

TEST_F(UiPainterTest, TheFocusRingKeepsItsWidthInASmallWindowOnADenseDisplay) {
  // A focused 100 x 40 button in a 640 x 360 window: the UI is at half scale; the ring is 4 points out and
  // 4 points thick, so in pixels twice as far out on a display of 2 pixels per point.
  auto ringReach = [&](float dpi) {
    SceneFixture f;
    Scene& s = f.load("ui", [](Scene&) {});
    f.engine.screen().setSize(640, 360);
    f.engine.screen().setDpiScale(dpi);
    GameObject& b = element(s, "ok", {0.5f, 0.5f}, {0, 0}, {200, 80});
    b.addComponent<Image>();
    b.addComponent<Button>().setFocused(true);
    const Box all = bounds(painted([&] { painter.paintToolkit(*list, s, f.engine.screen()); }));
    return 270 - all.x0;  // the button's left edge is at 320 - 50
  };
  const float ordinary = ringReach(1), dense = ringReach(2);
  // Out by the ring's gap and half its thickness: 4 + 2 points, so 6 more pixels at twice the density.
  EXPECT_NEAR(dense - ordinary, 6, 0.01f);
  EXPECT_GE(ordinary, 6);
}

TEST(UiGlBackend, FontsAreRasterizedAtHalfStepsAtLeastAsLargeAsTheText) {
  const std::pair<float, float> cases[] = {{0.5f, 1}, {1, 1}, {1.2f, 1.5f}, {1.5f, 1.5f}, {2, 2},
                                           {2.01f, 2.5f}, {3, 3}, {9, 4}, {0, 1}};
  for (const auto& [text, font] : cases) EXPECT_FLOAT_EQ(UiGlBackend::fontScaleFor(text), font) << text;
}

}  // namespace
