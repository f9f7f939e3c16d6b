/*
 * Builds the menu pictures from shape functions on a unit square (x right, y down), where a
 * negative value means inside, and stores each under its name in the PictureLibrary. ensureMenuArt
 * runs the icon, coin and landscape painters in turn. Each hands its drawing to add, which skips
 * names already held and otherwise gives PictureCache::paintOnce a callback that paints a canvas.
 * The shade goes in last, because its presence is the test that everything before it is done.
 */
#include "content/MenuArt.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "content/PictureCanvas.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/PictureCache.h"
#include "platform/scene/PictureLibrary.h"

namespace offroad::menu_art {

namespace {
using namespace shapes;

// Side in pixels of the square icons and the coin. Shapes use 0..1, so changing it rescales a
// drawing without touching its coordinates.
constexpr int kIconPixels = 128;
constexpr Color kWhite{1, 1, 1, 1};

// With y running down, angles turn clockwise on screen: 0 points right, 90 down and -90 straight
// up. From (0.5, 0.5) with r 0.4, -90 gives (0.5, 0.1), near the top edge.
Vec2 polar(Vec2 c, float r, float degrees) {
  const float a = degrees * kDegToRad;
  return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
}

/// The drawings' version, in each kept picture's file name. Kept files also carry the painting program's build
/// ID, so a changed drawing is painted again in the next build whether or not this is bumped.
constexpr uint32_t kRecipe = 1;

// The library is asked first, so a held name costs neither a canvas nor a cache lookup, and a pass
// that broke off can be repeated without painting its finished pictures again.
void add(const char* name, int w, int h, const std::function<void(PictureCanvas&)>& draw) {
  PictureLibrary& library = PictureLibrary::instance();
  if (library.find(name)) return;
  library.add(name, PictureCache::instance().paintOnce(name, kRecipe, w, h, [&] {
    PictureCanvas canvas(w, h);
    draw(canvas);
    return canvas.take();
  }));
}

void icon(const char* name, const Shape& shape) {
  add(name, kIconPixels, kIconPixels, [&](PictureCanvas& c) { c.fill(shape, kWhite); });
}

// The box ends at x 0.34 and the cone starts at 0.3; the overlap keeps a seam from showing between
// them.
Shape speakerBody() {
  return unite(roundedRect({0.14f, 0.38f}, {0.34f, 0.62f}, 0.03f),
               grow(polygon({{0.3f, 0.38f}, {0.52f, 0.2f}, {0.52f, 0.8f}, {0.3f, 0.62f}}), 0.02f));
}

// Two rings around the cone's mouth are cut down to arcs: the wedge keeps the quarter between -45
// and 45 degrees. The order of a half plane's two points picks the side it keeps, so swapping them
// would keep the opposite part.
Shape soundWaves() {
  const Vec2 c{0.52f, 0.5f};
  const Shape rightOfBody = halfPlane({0.6f, 1}, {0.6f, 0});
  const Shape wedge = intersect(halfPlane(c, polar(c, 1, -45)), halfPlane(polar(c, 1, 45), c));
  return intersect(intersect(unite(ring(c, 0.17f, 0.07f), ring(c, 0.31f, 0.07f)), rightOfBody), wedge);
}

// half is measured along x and y, not along the stroke: 0.24 about (0.5, 0.5) runs from 0.26 to
// 0.74, plus the round ends.
Shape cross(Vec2 c, float half, float width) {
  return unite(capsule({c.x - half, c.y - half}, {c.x + half, c.y + half}, width),
               capsule({c.x - half, c.y + half}, {c.x + half, c.y - half}, width));
}

// Each stem stands 0.1 right of its head's centre, just inside the 0.11 radius, and ends within
// the slanted beam, so the pieces join into one outline.
Shape musicNote() {
  const Shape heads = unite(circle({0.3f, 0.74f}, 0.11f), circle({0.7f, 0.66f}, 0.11f));
  const Shape stems =
      unite(capsule({0.4f, 0.74f}, {0.4f, 0.26f}, 0.06f), capsule({0.8f, 0.66f}, {0.8f, 0.18f}, 0.06f));
  const Shape beam = polygon({{0.37f, 0.22f}, {0.83f, 0.12f}, {0.83f, 0.26f}, {0.37f, 0.36f}});
  return unite(unite(heads, stems), beam);
}

// Ten corners, 36 degrees apart, alternate between the two radii. The first is an outer one at
// -90, so a point faces up; the next is an inner one at -54.
Shape star(Vec2 c, float outer, float inner) {
  std::vector<Vec2> corners;
  for (int i = 0; i < 10; ++i)
    corners.push_back(polar(c, i % 2 ? inner : outer, -90 + 36.f * static_cast<float>(i)));
  return polygon(corners);
}

// The icons of a level run's panels.
void drawRunIcons() {
  const Vec2 mid{0.5f, 0.5f};
  // A circular arrow, open at the top right, its head pointing up where it arrives.
  const Shape arc = subtract(ring(mid, 0.29f, 0.1f), polygon({mid, polar(mid, 1, -75), polar(mid, 1, -10)}));
  // The head sits on the ring's middle line at the gap's -10 degree end, about (0.79, 0.45).
  // Moving that end of the gap means changing this angle too.
  const Vec2 tip = polar(mid, 0.29f, -10);
  const Shape head = grow(polygon({{tip.x - 0.13f, tip.y + 0.03f}, {tip.x + 0.13f, tip.y + 0.03f}, {tip.x, tip.y - 0.13f}}), 0.01f);
  icon(kRestart, unite(arc, head));

  const Shape roof = grow(polygon({{0.5f, 0.14f}, {0.88f, 0.48f}, {0.12f, 0.48f}}), 0.02f);
  const Shape body = roundedRect({0.22f, 0.44f}, {0.78f, 0.86f}, 0.04f);
  // The door runs down to 0.9, past the body's 0.86, so it opens through the bottom edge instead
  // of leaving a sill.
  icon(kHome, subtract(unite(roof, body), roundedRect({0.42f, 0.6f}, {0.58f, 0.9f}, 0.03f)));

  icon(kClock, unite(unite(ring(mid, 0.33f, 0.09f), capsule(mid, {0.5f, 0.28f}, 0.08f)),
                     capsule(mid, {0.66f, 0.58f}, 0.08f)));

  Shape cup = grow(polygon({{0.27f, 0.16f}, {0.73f, 0.16f}, {0.66f, 0.46f}, {0.5f, 0.56f}, {0.34f, 0.46f}}), 0.03f);
  // Each half plane is cut through its own ring's centre, so just the halves facing away from the
  // cup stay as handles.
  const Shape handles = intersect(unite(ring({0.27f, 0.3f}, 0.12f, 0.06f), ring({0.73f, 0.3f}, 0.12f, 0.06f)),
                                  unite(halfPlane({0.27f, 0}, {0.27f, 1}), halfPlane({0.73f, 1}, {0.73f, 0})));
  cup = unite(unite(cup, handles), capsule({0.5f, 0.52f}, {0.5f, 0.72f}, 0.09f));
  icon(kTrophy, unite(cup, roundedRect({0.3f, 0.72f}, {0.7f, 0.86f}, 0.04f)));

  icon(kDrop, unite(circle({0.5f, 0.62f}, 0.24f), grow(polygon({{0.5f, 0.1f}, {0.71f, 0.52f}, {0.29f, 0.52f}}), 0.01f)));

  Shape paw = unite(unite(circle({0.44f, 0.66f}, 0.15f), circle({0.56f, 0.66f}, 0.15f)),
                    circle({0.5f, 0.72f}, 0.14f));
  // The nearest toes are about 0.23 apart, more than their two radii of 0.09 together, so they
  // stay separate.
  for (const Vec2 toe : {Vec2{0.22f, 0.42f}, Vec2{0.38f, 0.26f}, Vec2{0.62f, 0.26f}, Vec2{0.78f, 0.42f}})
    paw = unite(paw, circle(toe, 0.09f));
  icon(kPaw, paw);

  const Vec2 hub{0.5f, 0.62f};
  const Shape dial = intersect(ring(hub, 0.34f, 0.09f), halfPlane({1, 0.7f}, {0, 0.7f}));
  icon(kGauge, unite(unite(dial, circle(hub, 0.08f)), capsule(hub, polar(hub, 0.28f, -50), 0.07f)));
}

void drawIcons() {
  icon(kPlay, grow(polygon({{0.34f, 0.22f}, {0.8f, 0.5f}, {0.34f, 0.78f}}), 0.04f));

  Shape gear = circle({0.5f, 0.5f}, 0.3f);
  // Teeth start at 0.28, inside the disc's 0.3 radius, so they fuse with it; eight steps of 45
  // degrees go once round.
  for (int i = 0; i < 8; ++i) {
    const float a = 45.f * static_cast<float>(i);
    gear = unite(gear, capsule(polar({0.5f, 0.5f}, 0.28f, a), polar({0.5f, 0.5f}, 0.4f, a), 0.14f));
  }
  icon(kGear, subtract(gear, circle({0.5f, 0.5f}, 0.12f)));

  const Vec2 a{0.72f, 0.24f}, b{0.28f, 0.5f}, d{0.72f, 0.76f};
  icon(kShare, unite(unite(unite(circle(a, 0.12f), circle(b, 0.12f)), circle(d, 0.12f)),
                     unite(capsule(a, b, 0.06f), capsule(b, d, 0.06f))));

  Shape games = roundedRect({0.16f, 0.16f}, {0.46f, 0.46f}, 0.06f);
  games = unite(games, roundedRect({0.54f, 0.16f}, {0.84f, 0.46f}, 0.06f));
  games = unite(games, roundedRect({0.16f, 0.54f}, {0.46f, 0.84f}, 0.06f));
  games = unite(games, circle({0.69f, 0.69f}, 0.16f));
  icon(kGames, games);

  const Vec2 c{0.5f, 0.54f};
  // The cutting wedge spans 70 degrees around straight up, where the bar stands. Its corners lie 1
  // away, so even its straight far side is about 0.82 from the centre, past the ring, and the gap
  // is cut right through.
  const Shape openTop = subtract(ring(c, 0.3f, 0.09f), polygon({c, polar(c, 1, -125), polar(c, 1, -55)}));
  icon(kPower, unite(openTop, capsule({0.5f, 0.14f}, {0.5f, 0.5f}, 0.09f)));

  icon(kClose, cross({0.5f, 0.5f}, 0.24f, 0.11f));
  icon(kBack,
       unite(capsule({0.62f, 0.2f}, {0.34f, 0.5f}, 0.12f), capsule({0.34f, 0.5f}, {0.62f, 0.8f}, 0.12f)));
  icon(kNext,
       unite(capsule({0.38f, 0.2f}, {0.66f, 0.5f}, 0.12f), capsule({0.66f, 0.5f}, {0.38f, 0.8f}, 0.12f)));
  icon(kSpeaker, unite(speakerBody(), soundWaves()));
  icon(kSpeakerOff, unite(speakerBody(), cross({0.75f, 0.5f}, 0.11f, 0.07f)));
  icon(kMusic, musicNote());
  // In one colour, a stroke laid straight on the note would merge with it. So a 0.16 wide diagonal
  // is cut out first and a 0.07 wide one laid along its middle, leaving a clear strip on both
  // sides.
  icon(kMusicOff, unite(subtract(musicNote(), capsule({0.12f, 0.12f}, {0.88f, 0.88f}, 0.16f)),
                        capsule({0.14f, 0.14f}, {0.86f, 0.86f}, 0.07f)));

  // Just the arch above y 0.46 is kept. The legs continue the ring's middle line (0.5 minus and
  // plus 0.18) down to 0.5, below the body's top at 0.46, so the shackle joins the body.
  const Shape shackle = intersect(ring({0.5f, 0.42f}, 0.18f, 0.08f), halfPlane({1, 0.46f}, {0, 0.46f}));
  const Shape legs =
      unite(capsule({0.32f, 0.42f}, {0.32f, 0.5f}, 0.08f), capsule({0.68f, 0.42f}, {0.68f, 0.5f}, 0.08f));
  const Shape keyhole = unite(circle({0.5f, 0.6f}, 0.06f),
                              polygon({{0.47f, 0.62f}, {0.53f, 0.62f}, {0.55f, 0.74f}, {0.45f, 0.74f}}));
  icon(kLock,
       unite(unite(shackle, legs), subtract(roundedRect({0.24f, 0.46f}, {0.76f, 0.86f}, 0.06f), keyhole)));

  icon(kPlus, unite(capsule({0.5f, 0.2f}, {0.5f, 0.8f}, 0.14f), capsule({0.2f, 0.5f}, {0.8f, 0.5f}, 0.14f)));

  Shape wheel = unite(ring({0.5f, 0.5f}, 0.34f, 0.1f), circle({0.5f, 0.5f}, 0.1f));
  for (float angle : {180.f, 0.f, 90.f})
    wheel = unite(wheel, capsule({0.5f, 0.5f}, polar({0.5f, 0.5f}, 0.32f, angle), 0.08f));
  icon(kSteering, wheel);

  // The arrowheads are holes in the keys, as a white arrow on a white key could not be seen.
  const Shape leftKey = subtract(roundedRect({0.08f, 0.28f}, {0.46f, 0.72f}, 0.07f),
                                 grow(polygon({{0.36f, 0.38f}, {0.36f, 0.62f}, {0.18f, 0.5f}}), 0.01f));
  const Shape rightKey = subtract(roundedRect({0.54f, 0.28f}, {0.92f, 0.72f}, 0.07f),
                                  grow(polygon({{0.64f, 0.38f}, {0.82f, 0.5f}, {0.64f, 0.62f}}), 0.01f));
  icon(kArrows, unite(leftKey, rightKey));

  icon(kCheck,
       unite(capsule({0.2f, 0.52f}, {0.42f, 0.74f}, 0.12f), capsule({0.42f, 0.74f}, {0.82f, 0.28f}, 0.12f)));
  icon(kVideo, subtract(roundedRect({0.12f, 0.24f}, {0.88f, 0.76f}, 0.1f),
                        grow(polygon({{0.42f, 0.37f}, {0.64f, 0.5f}, {0.42f, 0.63f}}), 0.02f)));
  icon(kStar, grow(star({0.5f, 0.53f}, 0.4f, 0.17f), 0.02f));

  Shape flag = capsule({0.26f, 0.14f}, {0.26f, 0.88f}, 0.07f);
  flag = unite(flag, polygon({{0.29f, 0.16f}, {0.82f, 0.28f}, {0.29f, 0.52f}}));
  icon(kFlag, flag);

  // Both cuts follow the diagonal x + y = 1, which passes through both ring centres, but in
  // opposite directions, so the two links keep opposite halves.
  const Shape linkA = intersect(ring({0.38f, 0.62f}, 0.16f, 0.08f), halfPlane({0.62f, 0.38f}, {0.2f, 0.8f}));
  const Shape linkB = intersect(ring({0.62f, 0.38f}, 0.16f, 0.08f), halfPlane({0.38f, 0.62f}, {0.8f, 0.2f}));
  icon(kLink, unite(unite(linkA, linkB), capsule({0.4f, 0.6f}, {0.6f, 0.4f}, 0.08f)));
  drawRunIcons();
}

void drawCoin() {
  // Later fills cover earlier ones. The face is 0.03 smaller than the rim and centred 0.03 higher,
  // so their tops meet at 0.06 while 0.06 of the dark rim shows at the bottom, giving the coin
  // thickness.
  add(kCoin, kIconPixels, kIconPixels, [](PictureCanvas& c) {
    c.fill(circle({0.5f, 0.5f}, 0.44f), {0.72f, 0.45f, 0.05f, 1});
    c.fill(circle({0.5f, 0.47f}, 0.41f), {1, 0.8f, 0.2f, 1});
    c.fill(ring({0.5f, 0.47f}, 0.3f, 0.04f), {0.85f, 0.58f, 0.08f, 1});
    c.fill(grow(star({0.5f, 0.48f}, 0.2f, 0.085f), 0.01f), {0.9f, 0.62f, 0.1f, 1});
    // A highlight on the upper left.
    c.fill(intersect(ring({0.5f, 0.47f}, 0.36f, 0.04f), halfPlane({0.2f, 0.4f}, {0.45f, 0.12f})),
           {1, 0.95f, 0.7f, 0.8f});
  });
}

// A ridge line across the picture: the shape below `height(x)` (unit-square y, down).
Shape below(const std::function<float(float)>& height) {
  // height is captured by value because the returned shape outlives this call; a reference would
  // dangle once the caller's temporary is gone.
  return [height](Vec2 p) { return height(p.x) - p.y; };
}

void drawLandscape() {
  // Painted from back to front: sky, sun, three ridges, road. At the sun's x of 0.72 the far ridge
  // stands at about 0.46, so the sun's centre at 0.5 is hidden and it appears to be setting.
  add(kLandscape, 640, 360, [](PictureCanvas& c) {
    c.verticalGradient({0.1f, 0.12f, 0.3f, 1}, {0.98f, 0.56f, 0.3f, 1}, 0, 0.62f);
    c.fill(circle({0.72f, 0.5f}, 0.07f), {1, 0.86f, 0.55f, 1});
    c.fill(circle({0.72f, 0.5f}, 0.1f), {1, 0.8f, 0.5f, 0.25f});
    c.fillField(below([](float x) { return 0.5f - 0.08f * std::sin(x * 9 + 1) - 0.05f * std::sin(x * 23); }),
                {0.36f, 0.27f, 0.42f, 1});
    c.fillField(
        below([](float x) { return 0.6f - 0.06f * std::sin(x * 6 + 2.5f) - 0.025f * std::sin(x * 31); }),
        {0.22f, 0.18f, 0.3f, 1});
    c.fillField(
        below([](float x) { return 0.72f - 0.05f * std::sin(x * 4 + 0.5f) - 0.015f * std::sin(x * 40); }),
        {0.13f, 0.15f, 0.16f, 1});
    // A dirt road winding down from the hills towards the viewer.
    const Shape road = [](Vec2 p) {
      // Above 0.66 t is negative and its square would widen the road again, to a half width of
      // about 0.7 at the top edge; returning 1 keeps that area outside.
      if (p.y < 0.66f) return 1.f;
      // t goes from 0 at the road's far end to 1 at the bottom edge. The half width grows from
      // 0.01 to 0.24 and the centre drifts from 0.46 to about 0.35.
      const float t = (p.y - 0.66f) / 0.34f;
      const float centre = 0.46f + 0.12f * std::sin(t * 3.2f) - 0.1f * t;
      const float half = 0.01f + 0.2f * t * t + 0.03f * t;
      return std::fabs(p.x - centre) - half;
    };
    c.fillField(road, {0.45f, 0.33f, 0.22f, 1});
  });
  // Four pixels across are enough, as the colour changes only downwards. Keep this add last: if
  // painting broke off after an earlier one, ensureMenuArt would take the remaining pictures as
  // done.
  add(kShadeDown, 4, 64, [](PictureCanvas& c) { c.verticalGradient({0, 0, 0, 0}, {0, 0, 0, 0.85f}); });
}

}  // namespace

void ensureMenuArt() {
  // Called every frame an ad shows: once the last picture is in the library, they all are.
  if (PictureLibrary::instance().find(kShadeDown)) return;
  drawIcons();
  drawCoin();
  drawLandscape();
}

}  // namespace offroad::menu_art
