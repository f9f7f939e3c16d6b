#pragma once
// Marks on the minimap picture: an arrow for the player's vehicle, turned to its heading, and a dot for each
// opponent ("opo1", "opo2"). Each mark sits where the map camera (tagged "minimap") sees its vehicle; one
// beyond the map's edge waits on the edge, on the side it is.
#include "platform/core/Handle.h"
#include "platform/core/Script.h"

namespace offroad {

class Camera;
class UiElement;

class MinimapMarkers : public Script {
 public:
  /// The marks, children of the minimap picture (anchor and pivot are set every frame).
  Handle<UiElement> playerArrow, opponent1, opponent2;
  /// Share of the picture kept clear at its edges for a mark that waits there, 0..0.5.
  float edge = 0.05f;

  void update() override;

 private:
  /// Places `mark` over the picture where `map` sees `worldPosition`.
  void place(UiElement& mark, const Camera& map, const Vec3& worldPosition) const;
};

}  // namespace offroad
