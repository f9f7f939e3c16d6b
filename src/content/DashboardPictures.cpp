#include "content/DashboardPictures.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "content/PaintedPicture.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/PictureLibrary.h"

namespace offroad::dashboard_pictures {

namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kNone{0, 0, 0, 0};

/// The direction at `degrees` clockwise from straight up.
Vec2 towards(float degrees) { return {std::sin(degrees * kDegToRad), std::cos(degrees * kDegToRad)}; }
/// The distance of the point from the middle (plain sqrt: hypot's care for huge values costs and is not needed
/// within -1..1).
float radiusOf(float u, float v) { return std::sqrt(u * u + v * v); }
/// The nearest whole number (halves up), cheaper than lround where ties do not matter.
int nearest(float x) { return static_cast<int>(std::floor(x + 0.5f)); }
/// Degrees clockwise from straight up of the point.
float angleOf(float u, float v) { return std::atan2(u, v) * kRadToDeg; }

/// Inside a radial bar along the unit direction `d` from radius r0 to r1, `halfWidth` wide either side.
bool radial(float u, float v, Vec2 d, float r0, float r1, float halfWidth) {
  const float along = u * d.x + v * d.y, across = std::fabs(u * d.y - v * d.x);
  return along >= r0 && along <= r1 && across <= halfWidth;
}
bool radial(float u, float v, float degrees, float r0, float r1, float halfWidth) {
  return radial(u, v, towards(degrees), r0, r1, halfWidth);
}

bool inPolygon(float u, float v, const std::vector<Vec2>& poly) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vec2 &a = poly[i], &b = poly[j];
    if ((a.y > v) != (b.y > v) && u < (b.x - a.x) * (v - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

/// Inside a rounded rectangle centred at (cx, cy).
bool roundedBox(float u, float v, float cx, float cy, float halfW, float halfH, float radius) {
  const float dx = std::max(std::fabs(u - cx) - (halfW - radius), 0.f), dy = std::max(std::fabs(v - cy) - (halfH - radius), 0.f);
  return dx * dx + dy * dy <= radius * radius;
}

float angleForKmh(float kmh) { return kStartAngle + (kEndAngle - kStartAngle) * kmh / kTopKmh; }
float angleForRpm(float rpm) { return kStartAngle + (kEndAngle - kStartAngle) * rpm / kTopRpm; }

/// The directions of the dial's ticks, worked out once: the speed's every 10 km/h, the revs' every 1000.
struct DialTicks {
  std::array<Vec2, static_cast<int>(kTopKmh) / 10 + 1> kmh;
  std::array<Vec2, static_cast<int>(kTopRpm) / 1000 + 1> rpm;
  DialTicks() {
    for (size_t i = 0; i < kmh.size(); ++i) kmh[i] = towards(angleForKmh(static_cast<float>(i) * 10));
    for (size_t i = 0; i < rpm.size(); ++i) rpm[i] = towards(angleForRpm(static_cast<float>(i) * 1000));
  }
};

Color dial(float u, float v) {
  static const DialTicks ticks;
  const float r = radiusOf(u, v);
  if (r > 0.985f) return kNone;
  // Outer ring.
  if (r > 0.94f) return {0.78f, 0.8f, 0.84f, 1};
  // The face: dark, a little lighter towards the middle. Inside the rev scale and between the two scales
  // (the rev ticks reach 0.57 and are 0.012 either side; the speed ticks start at 0.76) nothing lies on it.
  const float shade = 0.05f + 0.05f * (1 - r);
  const Color face{shade, shade * 1.05f, shade * 1.2f, 0.9f};
  if (r < 0.46f || (r > 0.571f && r < 0.76f)) return face;
  const float a = angleOf(u, v);
  const bool onScale = a >= kStartAngle - 1 && a <= kEndAngle + 1;
  // Speed ticks every 10 km/h, longer every 20: only the tick nearest this point's angle can cover it.
  const float kmhHere = (a - kStartAngle) / (kEndAngle - kStartAngle) * kTopKmh;
  const int kmh = nearest(kmhHere / 10) * 10;
  if (kmh >= 0 && kmh <= static_cast<int>(kTopKmh)) {
    const bool major = kmh % 20 == 0;
    if (radial(u, v, ticks.kmh[static_cast<size_t>(kmh / 10)], major ? 0.76f : 0.83f, 0.92f, major ? 0.016f : 0.009f))
      return kWhite;
  }
  // The rev arc with its ticks every 1000 and its red zone from 6500.
  if (onScale && r > 0.52f && r < 0.57f) {
    const float rpm = (a - kStartAngle) / (kEndAngle - kStartAngle) * kTopRpm;
    return rpm >= 6500 ? Color{0.95f, 0.18f, 0.12f, 1} : Color{0.55f, 0.58f, 0.62f, 1};
  }
  const int rpm = nearest((a - kStartAngle) / (kEndAngle - kStartAngle) * kTopRpm / 1000) * 1000;
  if (rpm >= 0 && rpm <= static_cast<int>(kTopRpm) && radial(u, v, ticks.rpm[static_cast<size_t>(rpm / 1000)], 0.46f, 0.57f, 0.012f))
    return rpm >= 7000 ? Color{0.95f, 0.18f, 0.12f, 1} : Color{0.85f, 0.87f, 0.9f, 1};
  return face;
}

Color needle(float u, float v, float length, float base, float tip, const Color& color) {
  const float r = radiusOf(u, v);
  if (r < 0.09f) return r > 0.065f ? Color{0.75f, 0.77f, 0.8f, 1} : Color{0.15f, 0.15f, 0.17f, 1};
  if (v < -0.14f || v > length) return kNone;
  const float t = clamp01((v + 0.14f) / (length + 0.14f));
  const float halfWidth = base + (tip - base) * t;
  return std::fabs(u) <= halfWidth ? color : kNone;
}

/// The pedal: a plate with grooves across it.
Color pedal(float u, float v, float halfW, float halfH) {
  if (!roundedBox(u, v, 0, 0, halfW, halfH, 0.18f)) return kNone;
  if (std::fabs(u) < halfW - 0.14f)
    for (int i = 0; i < 4; ++i) {
      const float y = -halfH + 0.3f + (halfH * 2 - 0.6f) * static_cast<float>(i) / 3;
      if (std::fabs(v - y) < 0.05f) return kNone;
    }
  return kWhite;
}

Color handbrake(float u, float v) {
  const float r = radiusOf(u, v);
  if (r > 0.52f && r < 0.64f) return kWhite;
  // The brackets either side.
  const float a = std::fabs(angleOf(u, v));
  if (r > 0.76f && r < 0.87f && a > 45 && a < 135) return kWhite;
  // A "P" inside.
  if (u > -0.22f && u < -0.1f && v > -0.32f && v < 0.32f) return kWhite;
  const float br = std::hypot(u + 0.04f, v - 0.12f);
  if (u > -0.12f && br > 0.09f && br < 0.2f) return kWhite;
  if (u > -0.12f && u < -0.04f && ((v > 0.21f && v < 0.32f) || (v > -0.08f && v < 0.03f))) return kWhite;
  return kNone;
}

Color boost(float u, float v) {
  static const std::vector<Vec2> bolt = {{0.18f, 0.92f}, {-0.46f, -0.06f}, {-0.04f, -0.06f},
                                         {-0.2f, -0.92f}, {0.46f, 0.16f},  {0.04f, 0.16f}};
  return inPolygon(u, v, bolt) ? kWhite : kNone;
}

Color arrow(float u, float v, float direction) {
  const float x = u * direction;
  return inPolygon(x, v, {{-0.55f, 0}, {0.45f, 0.62f}, {0.45f, -0.62f}}) ? kWhite : kNone;
}

Color pause(float u, float v) {
  return roundedBox(u, v, -0.3f, 0, 0.15f, 0.6f, 0.08f) || roundedBox(u, v, 0.3f, 0, 0.15f, 0.6f, 0.08f) ? kWhite : kNone;
}

Color map(float u, float v) {
  // Three folded panels, the middle one a shade darker, and a pin on it.
  const float pinR = std::hypot(u - 0.05f, v - 0.2f);
  if (pinR < 0.2f) return pinR < 0.08f ? kNone : Color{1, 0.45f, 0.2f, 1};
  if (inPolygon(u, v, {{-0.12f, 0.12f}, {0.22f, 0.12f}, {0.05f, -0.3f}})) return Color{1, 0.45f, 0.2f, 1};
  for (int i = 0; i < 3; ++i) {
    const float x0 = -0.8f + 0.54f * static_cast<float>(i), x1 = x0 + 0.54f;
    const float tilt = i % 2 ? -0.08f : 0.08f;
    if (u >= x0 && u < x1) {
      const float k = (u - x0) / (x1 - x0);
      const float top = 0.62f + tilt * (k * 2 - 1), bottom = -0.62f + tilt * (k * 2 - 1);
      if (v < top && v > bottom) return i == 1 ? Color{0.82f, 0.82f, 0.82f, 1} : kWhite;
    }
  }
  return kNone;
}

Color clock(float u, float v) {
  const float r = radiusOf(u, v);
  if (r > 0.72f && r < 0.86f) return kWhite;
  if (radial(u, v, 0, -0.05f, 0.55f, 0.06f) || radial(u, v, 120, -0.05f, 0.4f, 0.06f)) return kWhite;
  return kNone;
}

Color vehicleArrow(float u, float v) {
  const std::vector<Vec2> outer = {{0, 0.95f}, {0.7f, -0.75f}, {0, -0.42f}, {-0.7f, -0.75f}};
  const std::vector<Vec2> inner = {{0, 0.72f}, {0.5f, -0.55f}, {0, -0.28f}, {-0.5f, -0.55f}};
  if (inPolygon(u, v, inner)) return {1, 0.55f, 0.1f, 1};
  if (inPolygon(u, v, outer)) return {0.05f, 0.05f, 0.05f, 1};
  return kNone;
}

Color dot(float u, float v) {
  const float r = radiusOf(u, v);
  if (r < 0.62f) return kWhite;
  if (r < 0.85f) return {0.05f, 0.05f, 0.05f, 1};
  return kNone;
}

/// A control's icon on a dark see-through disc.
ColourAt onDisc(ColourAt icon) {
  return [icon](float u, float v) {
    const Color c = icon(u * 1.3f, v * 1.3f);
    if (c.a > 0) return c;
    return radiusOf(u, v) < 0.97f ? Color{0.05f, 0.06f, 0.08f, 0.5f} : kNone;
  };
}

/// The drawings' version, in each kept picture's file name. Kept files also carry the painting program's build
/// ID, so a changed drawing is painted again in the next build whether or not this is bumped.
constexpr uint32_t kRecipe = 1;

void paint(const char* name, int size, const ColourAt& at, int width = 0) {
  addPaintedPicture(name, kRecipe, size, at, width);
}

}  // namespace

void ensure() {
  if (PictureLibrary::instance().find("hudDial")) return;
  paint("hudDial", 512, dial);
  // A strip an eighth of the dial wide: the needle and its hub fit in it.
  paint("hudNeedle", 256, [](float u, float v) { return needle(u, v, 0.9f, 0.045f, 0.012f, {1, 0.42f, 0.1f, 1}); }, 32);
  paint("hudNeedleSmall", 256,
        [](float u, float v) { return needle(u, v, 0.56f, 0.035f, 0.012f, {0.92f, 0.94f, 0.97f, 1}); }, 32);
  paint("hudGas", 160, onDisc([](float u, float v) { return pedal(u, v, 0.42f, 0.86f); }));
  paint("hudBrake", 160, onDisc([](float u, float v) { return pedal(u, v, 0.78f, 0.62f); }));
  paint("hudHandbrake", 160, onDisc(handbrake));
  paint("hudBoost", 160, onDisc(boost));
  paint("hudLeft", 160, onDisc([](float u, float v) { return arrow(u, v, 1); }));
  paint("hudRight", 160, onDisc([](float u, float v) { return arrow(u, v, -1); }));
  paint("hudPause", 128, pause);
  paint("hudMap", 128, map);
  paint("hudClock", 128, clock);
  paint("hudArrow", 96, vehicleArrow);
  paint("hudDot", 64, dot);
}

}  // namespace offroad::dashboard_pictures
