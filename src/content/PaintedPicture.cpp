#include "content/PaintedPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/scene/PictureCache.h"
#include "platform/scene/PictureLibrary.h"

namespace offroad {

namespace {

constexpr int kSamples = 3;
/// Neighbouring pixel centres whose colours differ by no more than this (each channel, 0..1) leave the pixel
/// between them flat: one sample paints it. A shaded face changes by far less from pixel to pixel; an edge by
/// far more.
constexpr float kFlat = 1.f / 255;
/// How far round a pixel (in pixels) the centres must match: two, so the sharp tip of a polygon that ends
/// between centres is still sampled in full.
constexpr int kReach = 2;

bool near(const Color& a, const Color& b) {
  return std::fabs(a.r - b.r) <= kFlat && std::fabs(a.g - b.g) <= kFlat && std::fabs(a.b - b.b) <= kFlat &&
         std::fabs(a.a - b.a) <= kFlat;
}

}  // namespace

Picture paintPicture(int size, const ColourAt& at, int width) {
  // A picture narrower than it is tall covers the middle strip of the same square (u shrinks with it).
  const int w = width > 0 ? width : size;
  const float narrow = static_cast<float>(w) / static_cast<float>(size);
  // The sample's point in pixels, then across -1..1 (u squeezed for a strip), v up.
  auto sample = [&](float px, float py) {
    const float u = ((px / static_cast<float>(w)) * 2 - 1) * narrow;
    const float v = 1 - (py / static_cast<float>(size)) * 2;
    return at(u, v);
  };
  // Every pixel's centre first (the middle one of its 3 x 3 samples). A pixel whose centre matches the
  // centres round it lies inside one area of colour and keeps that colour; only pixels an edge may cross take
  // all nine samples. Strokes are wider than a pixel, so an edge through a pixel changes a centre near it.
  std::vector<Color> centre(static_cast<size_t>(w) * static_cast<size_t>(size));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < w; ++x)
      centre[static_cast<size_t>(y) * w + x] = sample(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
  auto centreAt = [&](int x, int y) -> const Color& { return centre[static_cast<size_t>(y) * w + x]; };
  // Pixels whose centre differs from a neighbour's (across, down or diagonally), then every pixel within
  // kReach of one of them: those take all nine samples.
  std::vector<uint8_t> edge(centre.size(), 0);
  auto mark = [&](int x, int y) { edge[static_cast<size_t>(y) * w + x] = 1; };
  auto compare = [&](int x, int y, int nx, int ny) {
    if (near(centreAt(x, y), centreAt(nx, ny))) return;
    mark(x, y);
    mark(nx, ny);
  };
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < w; ++x) {
      if (x + 1 < w) compare(x, y, x + 1, y);
      if (y + 1 >= size) continue;
      compare(x, y, x, y + 1);
      if (x + 1 < w) compare(x, y, x + 1, y + 1);
      if (x > 0) compare(x, y, x - 1, y + 1);
    }
  std::vector<uint8_t> across(edge.size(), 0), busy(edge.size(), 0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < w; ++x)
      for (int nx = std::max(x - kReach + 1, 0); nx <= std::min(x + kReach - 1, w - 1); ++nx)
        across[static_cast<size_t>(y) * w + x] |= edge[static_cast<size_t>(y) * w + nx];
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < w; ++x)
      for (int ny = std::max(y - kReach + 1, 0); ny <= std::min(y + kReach - 1, size - 1); ++ny)
        busy[static_cast<size_t>(y) * w + x] |= across[static_cast<size_t>(ny) * w + x];

  // Bytes straight into the picture's RGBA rows, each channel rounded to the nearest step.
  std::vector<uint8_t> bytes(centre.size() * 4);
  auto put = [&](int x, int y, const Color& c) {
    uint8_t* out = &bytes[(static_cast<size_t>(y) * w + x) * 4];
    for (const float channel : {c.r, c.g, c.b, c.a})
      *out++ = static_cast<uint8_t>(std::clamp(channel, 0.f, 1.f) * 255.f + 0.5f);
  };
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < w; ++x) {
      const Color& middle = centreAt(x, y);
      if (!busy[static_cast<size_t>(y) * w + x]) {
        put(x, y, middle.a > 0 ? middle : Color::clear());
        continue;
      }
      // Colours weighed by their alpha, so a clear sample does not darken the edge.
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const Color c = sx == 1 && sy == 1
                              ? middle
                              : sample(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples,
                                       static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples);
          r += c.r * c.a;
          g += c.g * c.a;
          b += c.b * c.a;
          a += c.a;
        }
      const float n = kSamples * kSamples;
      put(x, y, a > 0 ? Color{r / a, g / a, b / a, a / n} : Color::clear());
    }
  return Picture::fromBytes(w, size, std::move(bytes));
}

void addPaintedPicture(const char* name, uint32_t recipe, int size, const ColourAt& at, int width) {
  PictureLibrary::instance().add(name, PictureCache::instance().paintOnce(name, recipe, width > 0 ? width : size, size,
                                                                          [&] { return paintPicture(size, at, width); }));
}

}  // namespace offroad
