#pragma once
// The look of every level item: one mesh builder per item, in low-poly vertex colours. Each mesh is in the
// item's own frame: origin on the ground at the item's centre, +y up, +z the way the course runs through it.
// Prefabs take their look only from here, so a model can be redrawn without touching the item's behaviour.
#include <cstdint>

#include "platform/scene/Mesh.h"

namespace offroad::item_models {

/// Two posts and a banner across the road, `width` between the posts, `height` to the banner's top.
Mesh checkpointArch(float width, float height);
/// A gantry with a speed camera on top. `far`: the look from afar, without the lattice's thin braces.
Mesh speedGate(float width, float height, bool far = false);
/// The finish gantry with a chequered banner. `far` as for speedGate.
Mesh finishArch(float width, float height, bool far = false);
/// Metres from the camera from which the gantries wear their far look.
constexpr float kGantryFarFrom = 60;
/// A gold coin standing on its edge, facing +z, centred on the origin.
Mesh coin(float radius);
/// A rough boulder of about `radius`, centred on the origin; `seed` varies its shape.
Mesh boulder(float radius, uint32_t seed);
/// A round pond's surface, a flat disc of `radius` at y = 0 (drawn see-through).
Mesh pondSurface(float radius);
/// The muddy bank around a pond, a ring from `radius` out to `radius` + 1.5 just above the ground.
Mesh pondBank(float radius);
/// One plank of a bridge deck, `size` across (x), thick (y) and deep (z).
Mesh bridgePlank(const Vec3& size);
/// The bridge's posts and rope rails along both sides of a deck `length` long and `width` wide whose top
/// lies `deckHeight` above the origin.
Mesh bridgeFrame(float length, float width, float deckHeight);
/// A striped barrier bar `width` long on its own, centred on the origin.
Mesh barrierBar(float width);
/// A windmill's tower, `height` to the hub.
Mesh windmillTower(float height);
/// Four sails of `radius` in the y-z plane, centred on the hub; they turn about its x axis.
Mesh windmillSails(float radius);
/// A floating buoy, its waterline at y = 0.
Mesh buoy();
/// A road sign on a pole, the board at `height`.
Mesh roadSign(float height);

/// The parts of an animal, each in its own joint frame so clips can turn them: the body's origin is on the
/// ground below its middle; legs hang from their hip (origin at the top of the leg); the head's origin is at
/// the neck.
struct AnimalModel {
  Mesh body, head, leg;
  /// Where the hips and the neck sit in the body's frame.
  Vec3 hips[4];
  Vec3 neck;
  /// The size of the animal's collision box and its centre in the body's frame.
  Vec3 boxSize, boxCentre;
};
/// A cow: heavy, slow, black and white.
AnimalModel cow();
/// A deer: slender, brown, with antlers.
AnimalModel deer();

}  // namespace offroad::item_models
