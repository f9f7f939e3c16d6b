#pragma once
// Draws the object's MeshFilter mesh with its vertex colours, lit by the sun, the ambient light and the
// scene's point and spot lights. Turning it off (setEnabled(false)) hides the mesh; the object stays.
#include "platform/core/Component.h"
#include "platform/math/Vector.h"

namespace offroad {

class MeshRenderer final : public Behaviour {
 public:
  /// Multiplies every vertex colour (alpha included).
  Color color = Color::white();
  /// Light the surface gives off by itself, added after lighting (lamps, glowing signs). Black for none.
  Color emission = Color::black();
  /// Lit by the sun and lights; false draws the colours as they are (sky decorations, markers).
  bool lit = true;
  /// Blended by its alpha and drawn after the opaque meshes, farthest first (skid marks, glass, water).
  bool transparent = false;
  /// Hides triangles seen from behind; turn off for thin single-sided parts seen from both sides.
  bool cullBackFaces = true;
  /// Fog fades it into the horizon colour with distance.
  bool receivesFog = true;
};

}  // namespace offroad
