#include "content/HudPictures.h"

#include <cmath>
#include <cstdint>

#include "content/PaintedPicture.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/PictureLibrary.h"

namespace offroad::hud_pictures {

namespace {

float distanceToSegment(float px, float py, float ax, float ay, float bx, float by) {
  const float vx = bx - ax, vy = by - ay;
  const float t = clamp01(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy));
  return std::hypot(px - (ax + t * vx), py - (ay + t * vy));
}

Color steeringWheel(float u, float v) {
  const Color rim{0.12f, 0.12f, 0.13f, 1}, grip{0.22f, 0.22f, 0.24f, 1}, hub{0.75f, 0.76f, 0.78f, 1};
  const float r = std::hypot(u, v);
  // A top marker shows how far the wheel is turned.
  if (std::fabs(u) < 0.05f && v > 0.78f && v < 0.97f) return Color{0.95f, 0.55f, 0.1f, 1};
  if (r > 0.78f && r < 0.97f) {
    // Lighter grips at ten to two.
    const float angle = std::atan2(v, u) * kRadToDeg;
    return std::fabs(std::fabs(angle) - 30) < 22 ? grip : rim;
  }
  if (r < 0.22f) return hub;
  if (r < 0.8f) {
    // Three spokes: left, right and down.
    if (std::fabs(v) < 0.09f) return rim;
    if (v < 0 && std::fabs(u) < 0.09f) return rim;
  }
  return Color::clear();
}

Color coin(float u, float v) {
  const float r = std::hypot(u, v);
  if (r < 0.55f) return Color{0.98f, 0.82f, 0.3f, 1};
  if (r < 0.9f) return Color{0.92f, 0.68f, 0.12f, 1};
  return Color::clear();
}

Color flag(float u, float v) {
  if (u > -0.75f && u < -0.62f && v > -0.95f && v < 0.9f) return Color{0.85f, 0.85f, 0.85f, 1};
  if (u >= -0.62f && u < 0.85f && v > 0.05f && v < 0.85f) {
    const int cx = static_cast<int>(std::floor((u + 0.62f) / 0.295f));
    const int cy = static_cast<int>(std::floor((v - 0.05f) / 0.267f));
    return (cx + cy) % 2 ? Color{0.08f, 0.08f, 0.08f, 1} : Color{0.97f, 0.97f, 0.97f, 1};
  }
  return Color::clear();
}

Color camera(float u, float v) {
  const Color body{0.95f, 0.95f, 0.95f, 1};
  const float lens = std::hypot(u + 0.1f, v + 0.05f);
  if (lens < 0.22f) return Color{0.1f, 0.1f, 0.12f, 1};
  if (u > -0.75f && u < 0.55f && v > -0.5f && v < 0.4f) return body;
  // The viewfinder's cone.
  if (u >= 0.55f && u < 0.9f && std::fabs(v + 0.05f) < 0.15f + (u - 0.55f) * 0.8f) return body;
  return Color::clear();
}

Color respawn(float u, float v) {
  const Color c{0.95f, 0.95f, 0.95f, 1};
  const float r = std::hypot(u, v);
  const float angle = std::atan2(v, u) * kRadToDeg;
  // Three quarters of a ring and an arrow head at its end.
  if (r > 0.5f && r < 0.72f && !(angle > 60 && angle < 120)) return c;
  if (distanceToSegment(u, v, 0.3f, 0.62f, 0.05f, 0.95f) < 0.1f || distanceToSegment(u, v, 0.3f, 0.62f, 0.02f, 0.35f) < 0.1f)
    return c;
  return Color::clear();
}

/// The drawings' version, in each kept picture's file name. Kept files also carry the painting program's build
/// ID, so a changed drawing is painted again in the next build whether or not this is bumped.
constexpr uint32_t kRecipe = 1;

void paint(const char* name, int size, const ColourAt& at) {
  addPaintedPicture(name, kRecipe, size, at);
}

}  // namespace

void ensure() {
  const PictureLibrary& library = PictureLibrary::instance();
  if (library.find("steeringWheel") && library.find("hudCoin")) return;
  paint("steeringWheel", 256, steeringWheel);
  paint("hudCoin", 64, coin);
  paint("hudFlag", 64, flag);
  paint("hudCamera", 64, camera);
  paint("hudRespawn", 64, respawn);
}

}  // namespace offroad::hud_pictures
