/*
 * Turns shapes described as distance functions into pixels with soft edges. The makers in `shapes`
 * return closures that hold their inputs by copy, and the combining ones wrap other closures, so
 * one call to the outermost shape runs through the whole tree for that point. The canvas' fills
 * work out a colour and coverage for a pixel and leave the writing to blend. Each call paints over
 * the result of the earlier ones, so the order of calls decides what lies on top.
 */
#include "content/PictureCanvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace offroad {

namespace {
float length(Vec2 v) {
  return std::sqrt(v.x * v.x + v.y * v.y);
}
float dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}
Vec2 sub(Vec2 a, Vec2 b) {
  return {a.x - b.x, a.y - b.y};
}

// `t` is how far along ab the nearest point lies, held to 0..1 so that a point beyond an end is
// measured to that end. When a and b coincide, t is 0 and the result is the distance to a.
float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = sub(b, a), ap = sub(p, a);
  const float len2 = dot(ab, ab);
  const float t = len2 > 0 ? std::clamp(dot(ap, ab) / len2, 0.f, 1.f) : 0.f;
  return length(sub(ap, {ab.x * t, ab.y * t}));
}
}  // namespace

namespace shapes {

Shape circle(Vec2 c, float r) {
  return [=](Vec2 p) { return length(sub(p, c)) - r; };
}

Shape ring(Vec2 c, float r, float thickness) {
  return [=](Vec2 p) { return std::fabs(length(sub(p, c)) - r) - thickness * 0.5f; };
}

// Measures to a box shrunk by `radius` on every side, then takes the radius off again, which
// rounds the corners. For (0,0)..(1,1) and radius 0.1, half is 0.4: the centre gives -0.4 - 0.1 =
// -0.5 and (1, 0.5) gives 0.1 - 0.1 = 0, on the edge. A radius above half the shorter side would
// make `half` negative.
Shape roundedRect(Vec2 a, Vec2 b, float radius) {
  const Vec2 centre{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
  const Vec2 half{(b.x - a.x) * 0.5f - radius, (b.y - a.y) * 0.5f - radius};
  return [=](Vec2 p) {
    const float qx = std::fabs(p.x - centre.x) - half.x, qy = std::fabs(p.y - centre.y) - half.y;
    const float outside = length({std::max(qx, 0.f), std::max(qy, 0.f)});
    return outside + std::min(std::max(qx, qy), 0.f) - radius;
  };
}

Shape capsule(Vec2 a, Vec2 b, float width) {
  return [=](Vec2 p) { return segmentDistance(p, a, b) - width * 0.5f; };
}

// The size is the distance to the nearest side, and the sign comes from counting sides crossed: an
// odd count is inside. The division is reached only when the side's ends lie on different sides of
// p.y, so it cannot be by zero. Without corners the result is 1e9 everywhere, which paints
// nothing.
Shape polygon(std::vector<Vec2> v) {
  return [v = std::move(v)](Vec2 p) {
    float best = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
      best = std::min(best, segmentDistance(p, v[j], v[i]));
      // Crossing test on a ray towards +x.
      if ((v[i].y > p.y) != (v[j].y > p.y) &&
          p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
        inside = !inside;
    }
    return inside ? -best : best;
  };
}

// a and b must differ, as their distance divides. With a (0,0) and b (1,0) the normal is (0,-1),
// so (0, 0.5) gives -0.5 and counts as inside.
Shape halfPlane(Vec2 a, Vec2 b) {
  const Vec2 d = sub(b, a);
  const float len = length(d);
  const Vec2 n{d.y / len, -d.x / len};
  return [=](Vec2 p) { return dot(sub(p, a), n); };
}

Shape unite(Shape a, Shape b) {
  return [=](Vec2 p) { return std::min(a(p), b(p)); };
}
Shape intersect(Shape a, Shape b) {
  return [=](Vec2 p) { return std::max(a(p), b(p)); };
}
// Negating b swaps its inside and outside, so this is a intersected with all that b leaves out.
Shape subtract(Shape a, Shape b) {
  return [=](Vec2 p) { return std::max(a(p), -b(p)); };
}
Shape grow(Shape a, float amount) {
  return [=](Vec2 p) { return a(p) - amount; };
}

}  // namespace shapes

PictureCanvas::PictureCanvas(int width, int height)
    : picture_(width, height), pixelSize_(1.f / static_cast<float>(std::max(width, height))) {}

// Colours are stored unmultiplied by alpha, hence the division by outA. White at half coverage on
// a clear pixel stays white with alpha 0.5; without the division it would turn grey.
void PictureCanvas::blend(int x, int y, const Color& c, float coverage) {
  const float a = c.a * coverage;
  if (a <= 0) return;
  const Color d = picture_.pixel(x, y);
  const float outA = a + d.a * (1 - a);
  if (outA <= 0) return;
  auto mix = [&](float src, float dst) { return (src * a + dst * d.a * (1 - a)) / outA; };
  picture_.setPixel(x, y, {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), outA});
}

void PictureCanvas::fill(const Shape& shape, const Color& color) {
  const int w = picture_.width(), h = picture_.height();
  const float sx = 1.f / static_cast<float>(w), sy = 1.f / static_cast<float>(h);
  // Blocks of pixels: a shape's distance changes no faster than the point moves, so a block whose middle is
  // further from the edge than its corners are from its middle (plus the half pixel of soft edge) lies wholly
  // outside (skipped) or wholly inside (filled without asking the shape again).
  constexpr int kBlock = 8;
  for (int by = 0; by < h; by += kBlock)
    for (int bx = 0; bx < w; bx += kBlock) {
      const int ex = std::min(bx + kBlock, w), ey = std::min(by + kBlock, h);
      const Vec2 middle{static_cast<float>(bx + ex) * 0.5f * sx, static_cast<float>(by + ey) * 0.5f * sy};
      // Half the block's diagonal. On a 128 x 128 canvas a full block has a reach of about 0.044,
      // so it is skipped once its middle is about 0.048 or more outside the shape.
      const float reach = length({static_cast<float>(ex - bx) * 0.5f * sx, static_cast<float>(ey - by) * 0.5f * sy});
      const float d = shape(middle);
      if (d - reach >= 0.5f * pixelSize_) continue;
      const bool inside = d + reach <= -0.5f * pixelSize_;
      for (int y = by; y < ey; ++y)
        for (int x = bx; x < ex; ++x) {
          if (inside) {
            blend(x, y, color, 1);
            continue;
          }
          const Vec2 p{(static_cast<float>(x) + 0.5f) * sx, (static_cast<float>(y) + 0.5f) * sy};
          // Distance in pixels; one pixel of soft edge.
          const float coverage = std::clamp(0.5f - shape(p) / pixelSize_, 0.f, 1.f);
          if (coverage > 0) blend(x, y, color, coverage);
        }
    }
}

void PictureCanvas::fillField(const Shape& field, const Color& color) {
  const int w = picture_.width(), h = picture_.height();
  const float dx = 1.f / static_cast<float>(w), dy = 1.f / static_cast<float>(h);
  // The field at every pixel centre and one past the last column and row: each pixel's change across one
  // pixel in x and in y comes from its neighbours' values.
  const size_t stride = static_cast<size_t>(w) + 1;
  std::vector<float> at(stride * (static_cast<size_t>(h) + 1));
  for (int y = 0; y <= h; ++y)
    for (int x = 0; x <= w; ++x)
      at[static_cast<size_t>(y) * stride + x] = field({(static_cast<float>(x) + 0.5f) * dx, (static_cast<float>(y) + 0.5f) * dy});
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const size_t i = static_cast<size_t>(y) * stride + x;
      const float v = at[i];
      // The edge's width in pixels is |v| / slope.
      const float gx = at[i + 1] - v, gy = at[i + stride] - v;
      const float slope = std::sqrt(gx * gx + gy * gy);
      // Where the field is flat there is no edge to smooth, so the sign alone decides between full
      // colour and none.
      const float d = slope > 0 ? v / slope : (v < 0 ? -1e9f : 1e9f);
      const float coverage = std::clamp(0.5f - d, 0.f, 1.f);
      if (coverage > 0) blend(x, y, color, coverage);
    }
  }
}

void PictureCanvas::verticalGradient(const Color& top, const Color& bottom, float y0, float y1) {
  const int w = picture_.width(), h = picture_.height();
  for (int y = 0; y < h; ++y) {
    const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
    // Rows above y0 take `top` and rows below y1 take `bottom`. The tiny minimum keeps y0 == y1
    // from dividing by zero and gives a hard step instead.
    const float t = std::clamp((v - y0) / std::max(1e-6f, y1 - y0), 0.f, 1.f);
    const Color c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                  top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
    for (int x = 0; x < w; ++x) blend(x, y, c, 1);
  }
}

}  // namespace offroad
