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
  /// Whether it catches touches (a panel over a button blocks it).
  bool raycastTarget = true;
};

}  // namespace offroad
