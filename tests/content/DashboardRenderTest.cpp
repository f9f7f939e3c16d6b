// The in-play read-outs as the window draws them: the speed needle points where the vehicle's speed puts
// it, and the gear and speed figures on the dial change with what the scripts set.
#include <gtest/gtest.h>

#include <cmath>

#include "content/Dashboard.h"
#include "level/vehicle/VehicleController.h"
#include "platform/core/Scene.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/Camera.h"
#include "platform/ui/UiElement.h"
#include "support/WindowFixture.h"

using namespace offroad;

namespace {

class DashboardRender : public offroad::testing::WindowFixture {
 protected:
  void SetUp() override {
    width = 640;
    height = 360;
    WindowFixture::SetUp();
    if (IsSkipped()) return;
    f.load("dash", [](Scene& s) {
      GameObject& cam = s.createObject("Main Camera");
      Camera& c = cam.addComponent<Camera>();
      c.clearsToSky = false;
      c.clearColor = {0.3f, 0.3f, 0.32f, 1};
      GameObject& canvas = s.createObject("Canvas");
      canvas.addComponent<UiElement>().place({0.5f, 0.5f}, {0, 0}, {0, 0});
      buildDashboard(s, canvas);
      GameObject& v = s.createObject("vehicle");
      v.tag = "Player";
      v.addComponent<VehicleController>().setEnabled(false);
    });
    vehicle = f.scene().find("vehicle")->getComponent<VehicleController>();
  }

  /// Orange pixels (the speed needle's colour) along the ray at `degrees` clockwise from straight up, from
  /// 20 % to 80 % of the dial's radius.
  int orangeAlong(const Picture& p, float degrees) {
    // The dial: 196 reference pixels across, 10 above the bottom, in the middle; at half the reference size.
    const float scale = static_cast<float>(height) / 720, r = 98 * scale;
    const float cx = static_cast<float>(width) / 2, cy = static_cast<float>(height) - 10 * scale - r;
    int n = 0;
    for (float k = 0.2f; k <= 0.8f; k += 0.02f) {
      const int x = static_cast<int>(cx + std::sin(degrees * kDegToRad) * r * k);
      const int y = static_cast<int>(cy - std::cos(degrees * kDegToRad) * r * k);
      const Color c = p.pixel(x, y);
      n += c.r > 0.8f && c.g > 0.25f && c.g < 0.6f && c.b < 0.3f;
    }
    return n;
  }

  VehicleController* vehicle = nullptr;
};

TEST_F(DashboardRender, TheNeedleAndFiguresShowTheVehiclesSpeedAndGear) {
  vehicle->speed = 100;  // 120 km/h: straight up
  vehicle->currentGear = 2;
  f.frames(1);
  const Picture fast = shot();
  EXPECT_GT(orangeAlong(fast, 0), 15);
  EXPECT_EQ(orangeAlong(fast, -125), 0);

  vehicle->speed = 0;
  vehicle->currentGear = 0;
  f.frames(1);
  const Picture still = shot();
  EXPECT_GT(orangeAlong(still, -125), 15);
  EXPECT_EQ(orangeAlong(still, 0), 0);

  // The speed figure under the middle ("120" against "0"), where neither needle passes, is drawn anew.
  const float scale = static_cast<float>(height) / 720, r = 98 * scale;
  const float cx = static_cast<float>(width) / 2, cy = static_cast<float>(height) - 10 * scale - r;
  int changedFigures = 0;
  for (int y = static_cast<int>(cy + 0.5f * r); y < static_cast<int>(cy + 0.74f * r); ++y)
    for (int x = static_cast<int>(cx - 0.22f * r); x < static_cast<int>(cx + 0.22f * r); ++x)
      changedFigures += difference(fast.pixel(x, y), still.pixel(x, y)) > 0.3f;
  EXPECT_GT(changedFigures, 20);
}

}  // namespace
