#pragma once
// A light source. A directional light is the sun (its object's forward axis is the direction the light
// travels); point and spot lights light what lies within `range` of them, a spot light only inside its
// cone around the object's forward axis (head lights light the road ahead). The enabled switch turns the
// lamp on and off; intensity 0 also leaves it dark.
#include "platform/core/Component.h"
#include "platform/math/Vector.h"

namespace offroad {

enum class LightType { Directional, Point, Spot };

class Light final : public Behaviour {
 public:
  LightType type = LightType::Point;
  Color color = Color::white();
  /// Brightness multiplier, 0 (dark) to about 8; 1 is a plain lamp.
  float intensity = 1;
  /// Metres; the light fades to nothing at this distance. Not used by directional lights.
  float range = 10;
  /// Full opening angle of a spot light's cone, degrees (1..179).
  float spotAngle = 30;

  /// Lights with nothing to show (dark, or switched off, or on an inactive object) are skipped when drawing.
  bool isLit() const { return isActiveAndEnabled() && intensity > 0; }
};

}  // namespace offroad
