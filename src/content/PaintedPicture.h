#pragma once
// Pictures painted from a colour function of the point, as the dashboard's and the HUD's icons are.
#include <functional>

#include "platform/scene/Picture.h"

namespace offroad {

/// The colour of a picture at a point: u across and v up, both -1..1 over the square the picture covers.
using ColourAt = std::function<Color(float u, float v)>;

/// Paints a `size` x `size` picture, 3 x 3 samples a pixel smoothing the edges (colours weighed by their
/// alpha). A `width` between 1 and `size` paints only the middle strip of that square, `width` pixels wide.
Picture paintPicture(int size, const ColourAt& at, int width = 0);

}  // namespace offroad
