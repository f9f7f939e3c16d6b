#include "content/SettingsArt.h"

#include <cmath>

#include "content/PictureCanvas.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/PictureLibrary.h"

namespace offroad::settings_art {

namespace {
using namespace shapes;

constexpr int kIconPixels = 128;

void icon(const char* name, const Shape& shape) {
  PictureLibrary& library = PictureLibrary::instance();
  if (library.find(name)) return;
  PictureCanvas canvas(kIconPixels, kIconPixels);
  canvas.fill(shape, Color::white());
  library.add(name, canvas.take());
}

Vec2 polar(Vec2 c, float r, float degrees) {
  const float a = degrees * kDegToRad;
  return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
}

Shape gamepad() {
  // A body with two handles, a cross on the left and two buttons on the right cut out of it.
  Shape body = roundedRect({0.12f, 0.3f}, {0.88f, 0.62f}, 0.14f);
  body = unite(body, capsule({0.24f, 0.5f}, {0.2f, 0.74f}, 0.2f));
  body = unite(body, capsule({0.76f, 0.5f}, {0.8f, 0.74f}, 0.2f));
  const Shape cross = unite(roundedRect({0.22f, 0.43f}, {0.38f, 0.49f}, 0.01f), roundedRect({0.27f, 0.38f}, {0.33f, 0.54f}, 0.01f));
  const Shape buttons = unite(circle({0.64f, 0.48f}, 0.045f), circle({0.74f, 0.41f}, 0.045f));
  return subtract(body, unite(cross, buttons));
}

Shape display() {
  const Shape frame = subtract(roundedRect({0.1f, 0.18f}, {0.9f, 0.7f}, 0.06f), roundedRect({0.17f, 0.25f}, {0.83f, 0.63f}, 0.02f));
  const Shape stand = unite(roundedRect({0.45f, 0.7f}, {0.55f, 0.8f}, 0.0f), roundedRect({0.3f, 0.79f}, {0.7f, 0.85f}, 0.03f));
  // A small hill on the screen, so it reads as a picture and not a window.
  const Shape hill = intersect(circle({0.56f, 0.78f}, 0.3f), roundedRect({0.17f, 0.25f}, {0.83f, 0.63f}, 0.02f));
  return unite(unite(frame, stand), hill);
}

Shape reset() {
  const Vec2 c{0.5f, 0.52f};
  // Three quarters of a ring, open at the upper right, with an arrow head at its upper end.
  const Shape arc = subtract(ring(c, 0.27f, 0.1f), polygon({c, polar(c, 1, -80), polar(c, 1, -10)}));
  const Vec2 tip = polar(c, 0.27f, -80);
  const Shape head = polygon({{tip.x + 0.14f, tip.y}, {tip.x - 0.04f, tip.y - 0.13f}, {tip.x - 0.04f, tip.y + 0.13f}});
  return unite(arc, grow(head, 0.01f));
}

}  // namespace

void ensureSettingsArt() {
  icon(kGamepad, gamepad());
  icon(kDisplay, display());
  icon(kReset, reset());
}

}  // namespace offroad::settings_art
