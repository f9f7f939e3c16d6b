#pragma once
// A UI picture or plain panel: a coloured rectangle, optionally showing a named picture.
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Vector.h"

namespace offroad {

class Image : public Behaviour {
 public:
  Color color = Color::white();
  /// Name of the picture shown (a procedural texture or a render texture such as the minimap's); empty for
  /// a plain panel.
  std::string picture;
  /// Degrees the picture is turned clockwise on the screen about the element's pivot (dial needles).
  float rotation = 0;
  /// Whether it catches touches (a panel over a button blocks it).
  bool raycastTarget = true;
  /// Rounded corners of a plain panel, reference pixels (0: square). Pictures are drawn square.
  float cornerRadius = 0;
  /// A border drawn inside the edge of a plain panel, reference pixels wide (0: none).
  float outlineWidth = 0;
  Color outlineColor = Color::white();
};

}  // namespace offroad
