#include "content/PaintedPicture.h"

namespace offroad {

Picture paintPicture(int size, const ColourAt& at, int width) {
  // A picture narrower than it is tall covers the middle strip of the same square (u shrinks with it).
  const int w = width > 0 ? width : size;
  const float narrow = static_cast<float>(w) / static_cast<float>(size);
  Picture p(w, size);
  constexpr int kSamples = 3;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < w; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          // The sample's point in pixels, then across -1..1 (u squeezed for a strip), v up.
          const float px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples;
          const float py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples;
          const float u = ((px / static_cast<float>(w)) * 2 - 1) * narrow;
          const float v = 1 - (py / static_cast<float>(size)) * 2;
          const Color c = at(u, v);
          r += c.r * c.a;
          g += c.g * c.a;
          b += c.b * c.a;
          a += c.a;
        }
      const float n = kSamples * kSamples;
      p.setPixel(x, y, a > 0 ? Color{r / a, g / a, b / a, a / n} : Color::clear());
    }
  return p;
}

}  // namespace offroad
