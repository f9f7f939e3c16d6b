#include "level/MinimapMarkers.h"

#include <cmath>

#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiElement.h"

namespace offroad {

void MinimapMarkers::place(UiElement& mark, const Camera& map, const Vec3& at) const {
  const Vec3 v = map.worldToViewportPoint(at);
  const float lo = clampf(edge, 0, 0.5f), hi = 1 - lo;
  // The picture's rectangle runs from the top; the camera's viewport from the bottom.
  mark.anchor = mark.pivot = {clampf(v.x, lo, hi), clampf(1 - v.y, lo, hi)};
  mark.offset = {0, 0};
}

void MinimapMarkers::update() {
  GameObject* mapObject = scene().findWithTag("minimap");
  Camera* map = mapObject ? mapObject->getComponent<Camera>() : nullptr;
  // A map drawing into a picture sees the picture's shape (the renderer sets the same when it draws; without
  // a window nothing else would).
  if (map && !map->targetTexture.empty() && map->targetHeight > 0)
    map->aspect = static_cast<float>(map->targetWidth) / static_cast<float>(map->targetHeight);
  struct Mark {
    Handle<UiElement>* mark;
    const char* tag;
  } marks[] = {{&playerArrow, "Player"}, {&opponent1, "opo1"}, {&opponent2, "opo2"}};
  for (const Mark& m : marks) {
    UiElement* mark = m.mark->get();
    if (!mark) continue;
    GameObject* vehicle = map ? scene().findWithTag(m.tag) : nullptr;
    mark->gameObject().setActive(vehicle != nullptr);
    if (!vehicle) continue;
    place(*mark, *map, vehicle->transform().position());
    if (m.mark == &playerArrow)
      if (Image* arrow = mark->gameObject().getComponent<Image>()) {
        // The map looks straight down with +z up the picture: the heading turns the arrow clockwise.
        const Vec3 f = vehicle->transform().forward();
        arrow->rotation = std::atan2(f.x, f.z) * kRadToDeg;
      }
  }
}

namespace {
const ClassRegistration<MinimapMarkers> kRegistration("MinimapMarkers", [](ClassBuilder<MinimapMarkers>&) {});
}  // namespace

}  // namespace offroad
