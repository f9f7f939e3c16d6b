#pragma once
// Pictures painted from a colour function of the point, as the dashboard's and the HUD's icons are.
#include <cstdint>
#include <functional>

#include "platform/scene/Picture.h"

namespace offroad {

/// The colour of a picture at a point: u across and v up, both -1..1 over the square the picture covers.
using ColourAt = std::function<Color(float u, float v)>;

/// Paints a `size` x `size` picture, 3 x 3 samples a pixel smoothing the edges (colours weighed by their
/// alpha). A `width` between 1 and `size` paints only the middle strip of that square, `width` pixels wide.
Picture paintPicture(int size, const ColourAt& at, int width = 0);

/// Adds that picture to the picture library under `name`, read from the pictures kept on disk when they hold
/// it for this `recipe` (the painter's drawing version) and size, else painted and kept.
void addPaintedPicture(const char* name, uint32_t recipe, int size, const ColourAt& at, int width = 0);

}  // namespace offroad
