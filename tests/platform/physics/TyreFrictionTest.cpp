#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/detail/TyreFriction.h"

namespace offroad::tyre {
namespace {

TEST(TyreFrictionTest, CurveSlopeMatchesTheCurve) {
  const WheelFrictionCurve c{0.2f, 1, 0.5f, 0.75f, 1};
  for (float s = 0.01f; s < 1; s += 0.037f) {
    float slope = 0, ignored = 0;
    curveWithSlope(c, s, slope);
    const float numeric = (curveWithSlope(c, s + 1e-3f, ignored) - curveWithSlope(c, s - 1e-3f, ignored)) / 2e-3f;
    EXPECT_NEAR(slope, numeric, 0.02f) << s;
    EXPECT_NEAR(fastAtan(s * 7 - 3), std::atan(s * 7 - 3), 2e-6f);
  }
}

TEST(TyreFrictionTest, SettledSlipSolvesItsEquation) {
  const WheelFrictionCurve forward{0.4f, 1, 0.8f, 0.5f, 1};
  struct Case {
    const char* what;
    float uFree, k, loadTimesH, denom;
    SlipMeasure measure;
  } cases[] = {
      {"light push, linear part", 0.05f, 0.002f, 40, 10, SlipMeasure::Ratio},
      {"wheel spun up by the engine", -3, 0.1f, 30, 2, SlipMeasure::Ratio},
      {"past the peak, on the falling part", 20, 0.1f, 30, 5, SlipMeasure::Ratio},
      {"sideways at speed", 1.5f, 0.003f, 40, 30, SlipMeasure::Angle},
      {"sliding sideways slowly", -2, 0.003f, 40, 1, SlipMeasure::Angle},
      {"no load: nothing changes", 1, 0.1f, 0, 1, SlipMeasure::Ratio},
  };
  for (const Case& c : cases) {
    const float u = settledSlipVelocity(c.uFree, c.k, c.loadTimesH, forward, c.denom, c.measure);
    const float m = std::fabs(u);
    EXPECT_GE(u * c.uFree, 0.f) << c.what << ": never overshoots through zero";
    EXPECT_LE(m, std::fabs(c.uFree) + 1e-6f) << c.what;
    const float slip = c.measure == SlipMeasure::Ratio ? m / c.denom : std::atan(m / c.denom);
    const float residual = m - std::fabs(c.uFree) + c.k * c.loadTimesH * forward.evaluate(slip);
    EXPECT_NEAR(residual, 0, 2e-3f * std::fabs(c.uFree) + 1e-6f) << c.what;
  }
}

}  // namespace
}  // namespace offroad::tyre
