#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "platform/physics/detail/TyreFriction.h"

namespace offroad::tyre {
namespace {

const WheelFrictionCurve kForward{0.4f, 1, 0.8f, 0.5f, 1};
const WheelFrictionCurve kSideways{0.2f, 1, 0.5f, 0.75f, 1};

TEST(TyreFrictionTest, CurveSlopeMatchesTheCurve) {
  for (float s = 0.01f; s < 1; s += 0.037f) {
    float slope = 0, ignored = 0;
    curveWithSlope(kSideways, s, slope);
    const float numeric =
        (curveWithSlope(kSideways, s + 1e-3f, ignored) - curveWithSlope(kSideways, s - 1e-3f, ignored)) / 2e-3f;
    EXPECT_NEAR(slope, numeric, 0.02f) << s;
    EXPECT_NEAR(fastAtan(s * 7 - 3), std::atan(s * 7 - 3), 2e-6f);
  }
}

TEST(TyreFrictionTest, SettledSlipSolvesTheCombinedLaw) {
  struct Case {
    const char* what;
    float uFreeX, speedX, gainX, uFreeY, speedY, gainY;
  } cases[] = {
      {"light push along, linear part", 0.05f, 4, 0.08f, 0, 2, 0.05f},
      {"wheel spun up by the engine", -3, 0.8f, 2.4f, 0, 0.4f, 0.1f},
      {"locked, sliding forward and a little sideways", 20, 2, 0.6f, 0.5f, 1, 0.3f},
      {"sideways at speed", 0.01f, 12, 0.1f, 1.5f, 6, 0.12f},
      {"braking hard in a bend", 3, 4, 2, -1.2f, 2, 0.4f},
      {"stiff: the wheel's spin takes the push", 0.3f, 0.4f, 8, 0.2f, 0.2f, 0.05f},
  };
  for (const Case& c : cases) {
    const NormalizedCurve fx(kForward), fy(kSideways);
    const SlipAxis x{c.uFreeX, c.speedX, c.gainX, &fx}, y{c.uFreeY, c.speedY, c.gainY, &fy};
    // From no guess and from one far off (on the falling part of a curve the law may hold at more than one
    // slip; each answer must be one of them).
    for (float guess : {-1.f, 7.f}) {
      float ux = 0, uy = 0;
      const float sigma = settleCombined(x, y, guess, ux, uy);
      for (const auto& [u, axis, curve] : {std::tuple{ux, x, &kForward}, std::tuple{uy, y, &kSideways}}) {
        EXPECT_GE(u * axis.uFree, 0.f) << c.what << ": never overshoots through zero";
        EXPECT_LE(std::fabs(u), std::fabs(axis.uFree) + 1e-6f) << c.what;
        const float share = sigma > 0 ? u / axis.extremumSpeed / sigma : 0.f;
        const float law = axis.uFree - axis.gain * curve->evaluate(sigma * curve->extremumSlip) * share;
        EXPECT_NEAR(u, law, 1e-4f * std::fabs(axis.uFree) + 1e-6f) << c.what << ", guess " << guess;
      }
      EXPECT_NEAR(sigma, std::hypot(ux / c.speedX, uy / c.speedY), 1e-4f * sigma + 1e-6f) << c.what;
    }
  }
}

TEST(TyreFrictionTest, OneDirectionAloneFollowsItsOwnCurveAndTheOtherTakesWhatIsLeft) {
  // With a light gain the settled slip barely moves, and the impulse over the gain is the law's force share
  // at the free slip: curve(sigma x extremumSlip) x (own normalized slip / sigma).
  auto sideShare = [](float forwardNormalized, float sidewaysNormalized) {
    const float gain = 1e-3f;
    const NormalizedCurve fx(kForward), fy(kSideways);
    const SlipAxis x{forwardNormalized * 2, 2, gain, &fx}, y{sidewaysNormalized * 2, 2, gain, &fy};
    float ux = 0, uy = 0;
    settleCombined(x, y, -1, ux, uy);
    return (y.uFree - uy) / gain;
  };
  // Rolling, slip angle at a quarter of the extremum: 0.25 x (2 - 0.25) = 0.4375 of the load.
  EXPECT_NEAR(sideShare(0, 0.25f), 0.4375f, 2e-3f);
  // At the extremum on its own: the full value.
  EXPECT_NEAR(sideShare(0, 1), 1.f, 2e-3f);
  // Locked and sliding (forward slip five times its extremum): combined slip 5.006, beyond the sideways
  // asymptote (0.75), shared 0.25 / 5.006: 0.0375 of the load. Braking at the limit leaves little to turn.
  EXPECT_NEAR(sideShare(5, 0.25f), 0.75f * 0.25f / std::hypot(5.f, 0.25f), 2e-3f);
  // Braking at the forward extremum with the same slip angle: combined 1.0308, on the falling part.
  const float sigma = std::hypot(1.f, 0.25f);
  const float t = (sigma - 1) / (0.5f / 0.2f - 1);
  const float value = 1 + (0.75f - 1) * t * t * (3 - 2 * t);
  EXPECT_NEAR(sideShare(1, 0.25f), value * 0.25f / sigma, 2e-3f);
}

}  // namespace
}  // namespace offroad::tyre
