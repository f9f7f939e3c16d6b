/*
 * Stores pixels as RGBA8 bytes and converts to and from float colours on access. Each setPixel
 * inside the picture raises version_, even for an unchanged colour, so a holder of a copy can tell
 * it may be out of date.
 */
#include "platform/scene/Picture.h"

#include <algorithm>
#include <cmath>

namespace offroad {
namespace {
// Clamping first makes out-of-range colours saturate instead of wrapping; 0.5 gives 127.5, which
// rounds to 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
}  // namespace

Picture::Picture(int w, int h, const Color& fill) : width_(std::max(w, 1)), height_(std::max(h, 1)) {
  bytes_.resize(static_cast<size_t>(width_) * height_ * 4);
  const uint8_t px[4] = {toByte(fill.r), toByte(fill.g), toByte(fill.b), toByte(fill.a)};
  for (size_t i = 0; i < bytes_.size(); i += 4) std::copy(px, px + 4, bytes_.begin() + static_cast<long>(i));
}

Picture Picture::fromBytes(int w, int h, std::vector<uint8_t> bytes) {
  Picture p(w, h);
  if (bytes.size() == p.bytes_.size()) p.bytes_ = std::move(bytes);
  ++p.version_;
  return p;
}

Color Picture::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  // At width 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
  const uint8_t* p = &bytes_[(static_cast<size_t>(y) * width_ + x) * 4];
  return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Picture::setPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &bytes_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = toByte(c.r);
  p[1] = toByte(c.g);
  p[2] = toByte(c.b);
  p[3] = toByte(c.a);
  ++version_;
}

}  // namespace offroad
