#pragma once
// The second follow camera class of the level scenes: the same fields, defaults and behaviour as
// SmoothCamera2D, under its own name, so a scene may carry either.
#include "level/SmoothCamera2D.h"

namespace offroad {

class SmoothCamera2DNew final : public SmoothCamera2D {};

}  // namespace offroad
