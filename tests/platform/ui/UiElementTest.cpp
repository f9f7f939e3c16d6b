// The UI is laid out on a 1280 x 720 reference screen that is scaled to fit the real one, so nothing laid out
// across the reference width is cut off on a screen narrower than 16:9.
#include "platform/ui/UiElement.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Screen.h"

using namespace offroad;

namespace {

TEST(UiElement, TheReferenceScreenFitsTheRealOne) {
  struct Case {
    int width, height;
    float scale;
  };
  const Case cases[] = {
      {1280, 720, 1},     // the reference
      {2560, 1440, 2},    // 16:9, larger
      {1024, 768, 0.8f},  // 4:3: the width decides, so a row across 1280 reference pixels fits
      {1280, 800, 1},     // 16:10
      {2560, 1080, 1.5f}, // wider than 16:9: the height decides
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Screen screen;
    screen.setSize(c.width, c.height);
    EXPECT_FLOAT_EQ(UiElement::uiScale(screen), c.scale);
  }
}

}  // namespace
