/*
 * Draws one frame's ads from the state of the ad network and the video service, keeping none of
 * its own. present returns early when nothing shows; otherwise it switches the GUI to the overlay
 * scale, draws a strip per banner, then one full-screen card if an ad or video is up, and finally
 * resets the scale and restores the colour for whoever draws next. The drawing helpers work in GUI
 * units, so present divides pixel sizes by the scale first.
 */
#include "app/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/MenuArt.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/RewardedVideoService.h"
#include "platform/core/Engine.h"
#include "platform/ui/Gui.h"

namespace offroad {

namespace {
// Banners take ids from 9200 up, one each, and the curtain uses 9300 and 9301, so the ranges stay
// apart for up to 100 banners.
constexpr int kBannerWindowIds = 9200;
constexpr int kCurtainWindowId = 9300;
constexpr const char* kName = "OFFROAD";
constexpr const char* kTagline = "Ten trails. Five off-road vehicles. One mountain.";
constexpr Color kAmber{0.98f, 0.6f, 0.13f, 1};
constexpr Color kCardColor{0.1f, 0.11f, 0.14f, 0.96f};

GuiStyle style(float fontSize, Color color = Color::white(), bool centered = false) {
  GuiStyle s;
  s.fontSize = fontSize;
  s.textColor = color;
  s.centered = centered;
  return s;
}

// A banner strip, GUI units: the coin at the left, the name over the tagline, the "AD" mark top right.
void drawBanner(Gui& gui, int id, const Rect& r) {
  gui.color = kCardColor;
  gui.window(
      id, r,
      [&](int) {
        // Everything inside follows the strip's height: at h = 50, pad is 6, the coin is 38 square
        // and the text starts at 56.
        const float h = r.height, pad = h * 0.12f;
        gui.color = Color::white();
        gui.drawTexture({pad, pad, h - 2 * pad, h - 2 * pad}, menu_art::kCoin);
        const float textX = h + pad;
        gui.label({textX, h * 0.1f, r.width - textX - pad, h * 0.45f}, kName, style(h * 0.36f));
        gui.label({textX, h * 0.55f, r.width - textX - pad, h * 0.35f}, kTagline,
                  style(h * 0.2f, {0.78f, 0.8f, 0.84f, 1}));
        gui.label({r.width - h * 0.6f, h * 0.04f, h * 0.55f, h * 0.3f}, "AD", style(h * 0.2f, kAmber));
      },
      "");
}

// The full-screen card, GUI units: the menus' landscape, the name and tagline in the middle, the countdown
// in a corner.
void drawCurtain(Gui& gui, float width, float height, const std::string& corner) {
  gui.color = Color{0.05f, 0.05f, 0.07f, 1};
  gui.window(
      kCurtainWindowId, {0, 0, width, height},
      [&](int) {
        gui.color = Color::white();
        gui.drawTexture({0, 0, width, height}, menu_art::kLandscape);
        gui.drawTexture({0, height * 0.5f, width, height * 0.5f}, menu_art::kShadeDown);
        gui.label({0, height * 0.36f, width, 90}, kName, style(80, Color::white(), true));
        gui.label({0, height * 0.36f + 96, width, 40}, kTagline, style(28, {0.9f, 0.9f, 0.92f, 1}, true));
        gui.label({0, height * 0.36f + 150, width, 36}, "Free to play. Get it now.", style(24, kAmber, true));
        gui.color = kCardColor;
        // The badge keeps a margin of 24 units from the right edge (330 - 306) whatever the width.
        gui.window(kCurtainWindowId + 1, {width - 330, 24, 306, 52}, {}, "");
        gui.color = Color::white();
        gui.label({width - 330, 36, 306, 30}, corner, style(22, Color::white(), true));
      },
      "");
}

}  // namespace

void AdOverlay::present(Engine& engine) {
  Gui& gui = engine.gui();
  const Screen& screen = engine.screen();
  const int w = screen.width(), h = screen.height();
  const auto banners = engine.ads().bannerRects(w, h);
  const auto& fullScreen = engine.ads().fullScreenAd();
  // A network ad takes precedence over the video service, so a single card is drawn and its
  // countdown comes from closesAt.
  const bool videoShowing = !fullScreen && engine.videos().isShowing();
  if (banners.empty() && !fullScreen && !videoShowing) return;
  menu_art::ensureMenuArt();  // the house ads' pictures (painted or read from the cache once a run)

  const Color saved = gui.color;
  // The network places banners in pixels; the overlays draw at the overlays' scale.
  const float k = Gui::overlayScale(screen);
  gui.setScale(k);
  int id = kBannerWindowIds;
  // At k = 2 a banner 640 pixels wide becomes 320 units, which the GUI scale brings back to 640
  // pixels.
  for (const BannerRect& b : banners) drawBanner(gui, id++, {b.x / k, b.y / k, b.width / k, b.height / k});

  if (fullScreen || videoShowing) {
    const bool interstitial = fullScreen && fullScreen->kind == AdKind::Interstitial;
    std::string corner = interstitial ? "Ad" : "Rewarded video";
    if (fullScreen && fullScreen->closesAt > 0) {
      // Rounded up below, so 4.2 seconds left reads 5 s and 0 appears only once the time is out;
      // max keeps a late frame from showing a negative count.
      const double left = std::max(0.0, fullScreen->closesAt - engine.time().unscaledTime());
      corner += (interstitial ? " - closes in " : " - reward in ") + std::to_string(static_cast<int>(std::ceil(left))) +
                " s";
    }
    drawCurtain(gui, static_cast<float>(w) / k, static_cast<float>(h) / k, corner);
  }
  gui.resetScale();
  gui.color = saved;
}

}  // namespace offroad
