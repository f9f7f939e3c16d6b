#pragma once
// Screen-space layout of a UI object. Layout is given in a reference resolution of 1280 x 720 pixels and
// scaled so that the reference screen fits the real one (by its height on a wide screen, by its width on a
// narrower one); rectangles are GUI rectangles (origin top left, y down).
#include "platform/core/Component.h"
#include "platform/math/Vector.h"

namespace offroad {

class Screen;

class UiElement : public Component {
 public:
  static constexpr float kReferenceWidth = 1280;
  static constexpr float kReferenceHeight = 720;

  /// Point of the parent's rectangle the element hangs from (0,0 top left .. 1,1 bottom right).
  Vec2 anchor{0.5f, 0.5f};
  /// Point of the element placed at the anchor (0,0 top left .. 1,1 bottom right).
  Vec2 pivot{0.5f, 0.5f};
  /// Offset of the pivot from the anchor, reference pixels (x right, y down).
  Vec2 offset{0, 0};
  /// Size, reference pixels. A size of zero on an axis stretches over the parent on that axis.
  Vec2 size{100, 40};

  /// Rectangle on the screen in screen pixels (GUI coordinates), from this element and its UI parents.
  Rect screenRect(const Screen& screen) const;
  /// Pixels per reference pixel on this screen: the smaller of height / 720 and width / 1280.
  static float uiScale(const Screen& screen);

  /// Places the element: anchor and pivot at the same relative point, offset and size in reference pixels.
  void place(Vec2 anchorAndPivot, Vec2 offsetPx, Vec2 sizePx) {
    anchor = pivot = anchorAndPivot;
    offset = offsetPx;
    size = sizePx;
  }
};

}  // namespace offroad
