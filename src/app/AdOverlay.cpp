#include "app/AdOverlay.h"

#include <cmath>
#include <string>

#include "platform/ads/AdNetwork.h"
#include "platform/ads/RewardedVideoService.h"
#include "platform/core/Engine.h"
#include "platform/ui/Gui.h"

namespace offroad {

namespace {
constexpr int kBannerWindowIds = 9200;
constexpr int kCurtainWindowId = 9300;
}  // namespace

void AdOverlay::present(Engine& engine) {
  Gui& gui = engine.gui();
  const Screen& screen = engine.screen();
  const int w = screen.width(), h = screen.height();
  const Color saved = gui.color;

  // The network places banners in pixels; their titles and the curtain's text are drawn at the overlays' scale.
  const float k = Gui::overlayScale(screen);
  gui.setScale(k);
  int id = kBannerWindowIds;
  for (const BannerRect& b : engine.ads().bannerRects(w, h)) {
    gui.color = Color{1, 0.85f, 0.3f, 1};
    gui.window(id++, {b.x / k, b.y / k, b.width / k, b.height / k}, {}, "AD  " + b.unitId);
  }

  std::string curtain;
  double closesAt = 0;
  if (const auto& ad = engine.ads().fullScreenAd()) {
    curtain = ad->kind == AdKind::Interstitial ? "Interstitial ad" : "Rewarded video";
    closesAt = ad->closesAt;
  } else if (engine.videos().isShowing()) {
    curtain = "Rewarded video";
  }
  if (!curtain.empty()) {
    if (closesAt > 0) {
      const int left = static_cast<int>(std::ceil(std::max(0.0, closesAt - engine.time().unscaledTime())));
      curtain += " - closes in " + std::to_string(left) + " s";
    }
    gui.color = Color{0.1f, 0.1f, 0.12f, 0.92f};
    const float fw = static_cast<float>(w) / k, fh = static_cast<float>(h) / k;
    gui.window(
        kCurtainWindowId, {0, 0, fw, fh},
        [&](int) {
          GuiStyle style;
          style.fontSize = 32;
          style.centered = true;
          gui.color = Color::white();
          gui.label({0, fh / 2 - 30, fw, 60}, curtain, style);
        },
        "");
  }
  gui.resetScale();
  gui.color = saved;
}

}  // namespace offroad
