// Pictures painted by code: smooth edges where a shape's edge crosses a pixel, exact colours away from edges,
// and strokes under a pixel wide still painted, however the painting saves work.
#include <gtest/gtest.h>

#include "content/PaintedPicture.h"
#include "content/PictureCanvas.h"

using namespace offroad;

namespace {

uint8_t alphaAt(const Picture& p, int x, int y) {
  return p.bytes()[(static_cast<size_t>(y) * p.width() + x) * 4 + 3];
}

// 12 pixels across -1..1: one pixel is 1/6 wide, its samples at 1/36, 3/36 and 5/36 into it.
TEST(PaintedPictureTest, EdgesAndThinStrokesAreSampledAndFlatAreasKeepTheirColour) {
  struct Case {
    const char* what;
    float from, to;  // the white band across u; clear elsewhere
    uint8_t alpha[12];
  };
  const Case cases[] = {
      // Edge at u = 0.05: one of pixel 6's three sample columns inside.
      {"edge", -2, 0.05f, {255, 255, 255, 255, 255, 255, 85, 0, 0, 0, 0, 0}},
      // A band 0.9 pixel wide over pixels 6 and 7: two of 6's sample columns, one of 7's.
      {"thin stroke", 0.05f, 0.2f, {0, 0, 0, 0, 0, 0, 170, 85, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const Picture p = paintPicture(12, [&](float u, float) {
      return u >= c.from && u <= c.to ? Color{1, 1, 1, 1} : Color{0, 0, 0, 0};
    });
    for (int y : {0, 5, 11})
      for (int x = 0; x < 12; ++x) EXPECT_EQ(alphaAt(p, x, y), c.alpha[x]) << c.what << " at " << x << "," << y;
    // Edge pixels keep the band's colour: clear samples do not darken them.
    EXPECT_EQ(p.bytes()[(5 * 12 + 6) * 4], 255) << c.what;
  }
}

TEST(PictureCanvasTest, FillIsSmoothAtTheEdgeAndSolidInsideAcrossBlocks) {
  // 40 pixels (not a whole number of blocks); the right edge at x = 20.25 pixels.
  PictureCanvas canvas(40, 40);
  canvas.fill(shapes::roundedRect({-1, -1}, {20.25f / 40, 2}, 0), {1, 0.5f, 0, 1});
  const Picture p = canvas.take();
  for (int y : {0, 7, 8, 39}) {
    EXPECT_EQ(alphaAt(p, 0, y), 255);
    EXPECT_EQ(alphaAt(p, 19, y), 255);  // 0.75 pixel inside
    EXPECT_EQ(alphaAt(p, 20, y), 64);   // 0.25 pixel outside: a quarter covered
    EXPECT_EQ(alphaAt(p, 21, y), 0);
    EXPECT_EQ(alphaAt(p, 39, y), 0);
  }
  EXPECT_EQ(p.bytes()[(7 * 40 + 3) * 4 + 1], 128);  // the colour itself inside
}

TEST(PictureCanvasTest, FillFieldSmoothsAnEdgeByTheFieldsSlope) {
  // A field ten times a distance: the edge at x = 10.25 of 20 pixels is still one pixel soft.
  PictureCanvas canvas(20, 4);
  canvas.fillField([](Vec2 p) { return (p.x - 10.25f / 20) * 10; }, {1, 1, 1, 1});
  const Picture p = canvas.take();
  EXPECT_EQ(alphaAt(p, 9, 2), 255);
  EXPECT_EQ(alphaAt(p, 10, 2), 64);
  EXPECT_EQ(alphaAt(p, 11, 2), 0);
  EXPECT_EQ(alphaAt(p, 19, 3), 0);  // the last column and row find their slope too
}

}  // namespace
