#pragma once
// Draws the game's icons and backdrops into a Picture with smooth (anti-aliased) edges. Shapes are signed
// distance functions in the canvas' unit square (0,0 top left .. 1,1 bottom right; negative inside), so an
// icon is drawn at any pixel size from one description. Colours blend over what is already there.
#include <functional>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/Picture.h"

namespace offroad {

/// A shape: signed distance from a point of the unit square to its edge, in unit-square lengths. It may be
/// less than the true distance (as a union's or a cut's is) but never changes faster than the point moves.
using Shape = std::function<float(Vec2)>;

namespace shapes {
Shape circle(Vec2 centre, float radius);
/// A band `thickness` wide centred on a circle.
Shape ring(Vec2 centre, float radius, float thickness);
Shape roundedRect(Vec2 topLeft, Vec2 bottomRight, float radius);
/// A line with round ends, `width` across.
Shape capsule(Vec2 a, Vec2 b, float width);
/// Any simple polygon (convex or not), corners in order.
Shape polygon(std::vector<Vec2> corners);
/// The half of the plane on the left of the line a -> b (y down: "left" as drawn on screen is the side a
/// clockwise turn would not reach).
Shape halfPlane(Vec2 a, Vec2 b);
Shape unite(Shape a, Shape b);
Shape intersect(Shape a, Shape b);
/// `a` with `b` cut out of it.
Shape subtract(Shape a, Shape b);
/// The shape grown (positive) or shrunk (negative) by `amount`: rounds a polygon's corners.
Shape grow(Shape a, float amount);
}  // namespace shapes

class PictureCanvas {
 public:
  /// A clear canvas of w x h pixels; the unit square spans the width and the height.
  PictureCanvas(int width, int height);

  /// Fills a shape with a colour (asks the shape only near its edge).
  void fill(const Shape& shape, const Color& color);
  /// Fills the inside (negative part) of a field that is not a true distance (a ridge given by its height
  /// along x): the edge is smoothed by the field's slope, so steep edges stay smooth too. Asks the field at
  /// every pixel.
  void fillField(const Shape& field, const Color& color);
  /// Fills the whole canvas with a vertical gradient from `top` to `bottom` over [y0, y1] of the unit square.
  void verticalGradient(const Color& top, const Color& bottom, float y0 = 0, float y1 = 1);

  Picture take() { return std::move(picture_); }

 private:
  void blend(int x, int y, const Color& c, float coverage);
  Picture picture_;
  float pixelSize_;
};

}  // namespace offroad
