/*
 * Builds the pond and the moving scenery as small object trees. Each builder checks its settings
 * before it creates anything, places a root at the given spot, hangs meshes and colliders on it,
 * and leaves the motion to a behaviour component whose fields it fills in. Children are placed in
 * the root's frame, so they follow its heading, while the heights handed to rotate_ include the
 * place's own height.
 */
#include "content/prefabs/ScenePrefabs.h"

#include <cmath>
#include <memory>

#include "content/prefabs/ItemModels.h"
#include "content/prefabs/PrefabParts.h"
#include "level/RiseWhenPlayerArrives.h"
#include "level/rotate_.h"
#include "level/rotate_object.h"
#include "level/rotatethis.h"
#include "level/waterRotate.h"
#include "platform/core/Scene.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/MeshShapes.h"

namespace offroad::prefabs {

namespace {
constexpr Color kPole{0.22f, 0.23f, 0.25f, 1};
}  // namespace

PrefabResult water(Scene& s, const Place& at, const WaterSettings& w) {
  if (!positive(w.radius)) return PrefabResult::refused("water", "radius must be above 0 metres");
  GameObject& root = s.createObject("water");
  root.tag = "water";
  root.transform().setPositionAndRotation(at.position, at.rotation());
  // A square inside the circle: a vehicle is in the water once it is past the bank.
  const float side = w.radius * 1.5f;
  // With radius 8 the side is 12, so the faces stand 6 m from the centre, 2 m inside the pond's
  // edge. In height the box spans from 1 m below the place to 2 m above it.
  triggerBox(root, {side, 3, side}, {0, 0.5f, 0});
  GameObject& surface = meshObject(s, &root, "waterSurface", std::make_shared<Mesh>(item_models::pondSurface(w.radius)),
                                   {0, 0.04f, 0});
  // meshObject adds a MeshRenderer to what it creates, so this lookup finds one and needs no null
  // check.
  MeshRenderer* look = surface.getComponent<MeshRenderer>();
  look->transparent = true;
  look->effect = MeshRenderer::Effect::Water;
  surface.addComponent<waterRotate>();
  meshObject(s, &root, "waterBank", std::make_shared<Mesh>(item_models::pondBank(w.radius)));
  // The buoy is an object of its own, not a child of the pond, so moving or removing the pond's
  // root later leaves it behind.
  if (w.buoy) buoy(s, {at.position + Vec3{w.radius * 0.3f, 0.04f, 0}, at.heading});
  return {&root, {}};
}

PrefabResult windmill(Scene& s, const Place& at, const WindmillSettings& w) {
  if (!positive(w.height)) return PrefabResult::refused("windmill", "height must be above 0 metres");
  // The hub sits 0.4 m above the height, so a sail radius below the height keeps the tips off the
  // ground: height 9 and radius 5 put the lowest tip at 4.4 m.
  if (!positive(w.sailRadius) || w.sailRadius >= w.height)
    return PrefabResult::refused("windmill", "sailRadius must be above 0 and below the height");
  GameObject& root = meshObject(s, nullptr, "windmill", std::make_shared<Mesh>(item_models::windmillTower(w.height)));
  root.transform().setPositionAndRotation(at.position, at.rotation());
  solidBox(root, {2.6f, w.height, 2.6f}, {0, w.height / 2, 0});
  // The offset of 1.4 m along z holds the sails just in front of the tower's collision box, whose
  // face is at 1.3 m.
  GameObject& sails = meshObject(s, &root, "windmillSails", std::make_shared<Mesh>(item_models::windmillSails(w.sailRadius)),
                                 {0, w.height + 0.4f, 1.4f});
  // Turning about the hub's own x axis needs the sails' x along the hub: turn them a quarter about y.
  sails.transform().setLocalRotation(Quat::euler(0, 90, 0));
  sails.addComponent<rotate_object>();
  return {&root, {}};
}

PrefabResult turningSign(Scene& s, const Place& at, const SignSettings& g) {
  if (!positive(g.height)) return PrefabResult::refused("turningSign", "height must be above 0 metres");
  GameObject& root = meshObject(s, nullptr, "turningSign", std::make_shared<Mesh>(item_models::roadSign(g.height)));
  root.transform().setPositionAndRotation(at.position, at.rotation());
  rotatethis& spin = root.addComponent<rotatethis>();
  spin.RA = rotatethis::Y;
  spin.RotationSpeed = g.spin;
  return {&root, {}};
}

PrefabResult buoy(Scene& s, const Place& at, const BuoySettings& b) {
  if (!std::isfinite(b.bob) || b.bob < 0) return PrefabResult::refused("buoy", "bob must be 0 or more metres");
  GameObject& root = meshObject(s, nullptr, "buoy", std::make_shared<Mesh>(item_models::buoy()));
  root.transform().setPositionAndRotation(at.position, at.rotation());
  rotate_& motion = root.addComponent<rotate_>();
  motion.obj_status = rotate_::move;
  // The base lies half a bob below the place, so that an offset from 0 to bob is centred on the
  // water's surface: a bob of 0.25 at height 0 gives a base of -0.125 and a top of 0.125.
  motion.center_val = at.position.y - b.bob / 2;
  motion.ping_pong_val = b.bob;
  motion.speed = b.speed;
  return {&root, {}};
}

PrefabResult risingBarrier(Scene& s, const Place& at, const BarrierSettings& b) {
  if (!positive(b.width)) return PrefabResult::refused("risingBarrier", "width must be above 0 metres");
  // Written as a negated "above" so that an openHeight that is not a number is refused too.
  if (!positive(b.closedHeight) || !(b.openHeight > b.closedHeight))
    return PrefabResult::refused("risingBarrier", "openHeight must be above closedHeight, both above 0 metres");
  if (!positive(b.triggerDistance)) return PrefabResult::refused("risingBarrier", "triggerDistance must be above 0 metres");
  GameObject& root = s.createObject("risingBarrier");
  root.transform().setPositionAndRotation(at.position, at.rotation());
  const float postHeight = b.openHeight + 0.6f;
  Mesh posts("barrierPosts");
  // Each post stands 0.3 m beyond the bar's end: for width 12 the centres are at x = -6.3 and 6.3,
  // and half a post's thickness still leaves a gap of 0.125 m to the bar.
  for (float side : {-1.f, 1.f})
    posts.append(MeshShapes::box({0.35f, postHeight, 0.35f}, kPole),
                 Mat4::trs({side * (b.width / 2 + 0.3f), postHeight / 2, 0}, Quat::identity(), Vec3::one()));
  meshObject(s, &root, "barrierPosts", std::make_shared<Mesh>(std::move(posts)));
  GameObject& bar = meshObject(s, &root, "barrierBar", std::make_shared<Mesh>(item_models::barrierBar(b.width)),
                               {0, b.closedHeight, 0});
  rotate_& rise = bar.addComponent<rotate_>();
  rise.obj_status = rotate_::move_once;
  // The target adds the place's height, unlike the bar's local start height: on ground at y = 2 an
  // openHeight of 4.5 gives 6.5.
  rise.y = at.position.y + b.openHeight;
  GameObject& trigger = s.createObject("risingBarrierTrigger", &root);
  // Negative z is the side the vehicle comes from, so the trigger is met before the barrier and
  // turns with the heading.
  trigger.transform().setLocalPosition({0, 0, -b.triggerDistance});
  triggerBox(trigger, {b.width + 4, 4, 3}, {0, 2, 0});
  trigger.addComponent<RiseWhenPlayerArrives>().targets.emplace_back(rise);
  return {&root, {}};
}

}  // namespace offroad::prefabs
