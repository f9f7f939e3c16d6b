#pragma once
// A UI text label.
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Vector.h"

namespace offroad {

enum class TextAlign { Left, Center, Right };

class Text : public Behaviour {
 public:
  std::string text;
  /// Height of a line, reference pixels.
  float fontSize = 24;
  Color color = Color::white();
  TextAlign align = TextAlign::Center;
};

}  // namespace offroad
