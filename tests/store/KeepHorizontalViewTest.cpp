// The showroom camera sees as far to the sides on a narrower screen as on a 16:9 one.
#include "store/KeepHorizontalView.h"

#include <gtest/gtest.h>

using namespace offroad;

namespace {

TEST(KeepHorizontalView, WidensTheVerticalViewOnlyOnScreensNarrowerThan16x9) {
  struct Case {
    float aspect, fieldOfView;
  };
  const Case cases[] = {
      {16.f / 9.f, 40},        // the screen it is set for
      {21.f / 9.f, 40},        // wider: the sides show more, the height stays
      {4.f / 3.f, 51.774f},    // 2 atan(tan 20 deg x 4/3)
      {16.f / 10.f, 44.038f},  // 2 atan(tan 20 deg x 10/9)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aspect);
    EXPECT_NEAR(KeepHorizontalView::forAspect(40, c.aspect), c.fieldOfView, 0.01f);
  }
}

}  // namespace
