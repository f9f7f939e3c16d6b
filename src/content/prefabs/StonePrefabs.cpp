/*
 * Builds stones, the zones that release them, and a slope that joins the two. stoneFall checks its
 * settings first, then makes the zone through stoneZone, a tilted box for the slope and a row of
 * kinematicStone boulders resting on it. The link from zone to stones is either the stones' tags
 * or a list in playerController1, and only the second needs vehicles already in the scene. Nothing
 * here releases a stone; the boulders stay kinematic.
 */
#include "content/prefabs/StonePrefabs.h"

#include <cmath>
#include <memory>

#include "content/prefabs/Effects.h"
#include "content/prefabs/ItemModels.h"
#include "content/prefabs/PrefabParts.h"
#include "level/playerController1.h"
#include "level/stoneEffect.h"
#include "level/waterStoneEffect.h"
#include "platform/core/Scene.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/MeshShapes.h"

namespace offroad::prefabs {

namespace {

constexpr Color kRock{0.45f, 0.41f, 0.36f, 1};
/// The slope's angle, degrees: steep enough that a released boulder rolls down it.
constexpr float kSlopeDegrees = 32;

/// The four tags a "col_for_stone<n>" zone releases (the third repeats "stone8" and never "stone12").
std::vector<std::string> tagsReleasedBy(const std::string& zone) {
  if (zone == "col_for_stone1") return {"stone1", "stone2", "stone3", "stone4"};
  if (zone == "col_for_stone2") return {"stone5", "stone6", "stone7", "stone8"};
  return {"stone9", "stone10", "stone11", "stone12"};
}

// Gives a pointer to a member, so the caller can apply the one choice to each vehicle's events.
// Any name other than the three tested gets the first list, so the trigger has to be validated
// beforehand.
std::vector<Handle<GameObject>> playerController1::*listFor(const std::string& zone) {
  if (zone == "test2") return &playerController1::fallingStone2;
  if (zone == "test3") return &playerController1::fallingStone3;
  if (zone == "test4") return &playerController1::fallingStone4;
  return &playerController1::fallingStone;
}

}  // namespace

bool isStoneZoneTag(const std::string& tag) {
  return tag == "col_for_stone1" || tag == "col_for_stone2" || tag == "col_for_stone3" || tag == "test" ||
         tag == "test2" || tag == "test3" || tag == "test4";
}

bool isStoneTag(const std::string& tag) {
  // An untagged stone is allowed; it gets the object name "stone" in kinematicStone.
  if (tag.empty()) return true;
  for (int n = 1; n <= 12; ++n)
    if (tag == "stone" + std::to_string(n)) return true;
  return false;
}

PrefabResult kinematicStone(Scene& s, const Place& at, const StoneSettings& k) {
  const std::string name = k.tag.empty() ? "stone" : k.tag;
  if (!isStoneTag(k.tag)) return PrefabResult::refused(name, "tag must be empty or \"stone1\" .. \"stone12\"");
  if (!positive(k.radius)) return PrefabResult::refused(name, "radius must be above 0 metres");
  if (!positive(k.mass)) return PrefabResult::refused(name, "mass must be above 0 kilograms");
  GameObject& root = s.createObject(name);
  root.tag = k.tag;
  // The place is the boulder's centre, as collider and mesh are both centred on the root. To rest
  // a stone on level ground, pass a point one radius above it.
  root.transform().setPositionAndRotation(at.position, at.rotation());
  root.addComponent<SphereCollider>().setRadius(k.radius);
  Rigidbody& body = root.addComponent<Rigidbody>();
  body.setMass(k.mass);
  body.setAngularDrag(0.3f);
  // Kinematic keeps gravity and contacts from moving the boulder, which is what lets it sit on a
  // steep slope until it is released.
  body.setIsKinematic(true);
  meshObject(s, &root, name + "Look", std::make_shared<Mesh>(item_models::boulder(k.radius, k.seed)));
  if (k.raiseDust) root.addComponent<stoneEffect>().DustEffect = effects::stoneDust();
  return {&root, {}};
}

PrefabResult stoneZone(Scene& s, const Place& at, const StoneZoneSettings& z) {
  const std::string name = z.tag.empty() ? "stoneZone" : z.tag;
  if (!isStoneZoneTag(z.tag))
    return PrefabResult::refused(name, "tag must be \"col_for_stone1\" .. \"col_for_stone3\" or \"test\" .. \"test4\"");
  if (!positive(z.size.x) || !positive(z.size.y) || !positive(z.size.z))
    return PrefabResult::refused(name, "size must be above 0 metres each way");
  GameObject& root = s.createObject(name);
  root.tag = z.tag;
  root.transform().setPositionAndRotation(at.position, at.rotation());
  // Raised by half its height so that the box stands on the ground instead of being half buried.
  triggerBox(root, z.size, {0, z.size.y / 2, 0});
  return {&root, {}};
}

StoneFallResult stoneFall(Scene& s, const Place& at, const StoneFallSettings& f) {
  StoneFallResult out;
  const std::string name = f.trigger.empty() ? "stoneFall" : f.trigger;
  // A prefix test only; a name such as "col_for_stone9" also passes it and is turned away by the
  // full tag check below.
  const bool byTag = f.trigger.rfind("col_for_stone", 0) == 0;
  // Records the reason in the result and returns it with an empty stone list. The checks all come
  // before the first object is created, so a refusal leaves the scene unchanged.
  auto refuse = [&](const std::string& why) {
    out.zone = PrefabResult::refused(name, why);
    return out;
  };
  if (!isStoneZoneTag(f.trigger))
    return refuse("trigger must be \"col_for_stone1\" .. \"col_for_stone3\" or \"test\" .. \"test4\"");
  // Tag zones skip this check because their count is fixed at four and f.stones is not read.
  if (!byTag && (f.stones < 1 || f.stones > 8)) return refuse("stones must be 1 .. 8");
  if (!positive(f.roadWidth)) return refuse("roadWidth must be above 0 metres");
  if (f.side != 1 && f.side != -1) return refuse("side must be 1 (right) or -1 (left)");
  if (!std::isfinite(f.slopeHeight) || f.slopeHeight < 2 || f.slopeHeight > 30)
    return refuse("slopeHeight must be 2 .. 30 metres");
  if (!std::isfinite(f.ahead)) return refuse("ahead must be a number of metres");
  if (!positive(f.stoneRadius)) return refuse("stoneRadius must be above 0 metres");

  out.zone = stoneZone(s, at, {f.trigger, {f.roadWidth + 2, 4, 3}});

  // The rock slope, rising away from the road's edge.
  const int count = byTag ? 4 : f.stones;
  const float a = kSlopeDegrees * kDegToRad;
  // The height is the side opposite the slope's angle, so the length is height / sin(32°): 6 m of
  // height needs about 11.3 m of slope.
  const float slopeLength = f.slopeHeight / std::sin(a);
  // 2.6 radii between centres leave 0.6 of a radius free between neighbours. With radius 0.9 the
  // spacing is 2.34 m, and four stones give a depth of 13.36 m including the 4 m margin.
  const float spacing = f.stoneRadius * 2.6f;
  const float depth = spacing * static_cast<float>(count) + 4;
  const Vec3 foot{f.side * (f.roadWidth / 2 + 1), 0, f.ahead};
  // These two unit vectors span the slope's cross-section in the place's frame: one runs uphill
  // away from the road, the other points out of the surface towards it. Changing the side mirrors
  // both in x.
  const Vec3 up{f.side * std::cos(a), std::sin(a), 0};
  const Vec3 normal{-f.side * std::sin(a), std::cos(a), 0};
  const Quat tilt = at.rotation() * Quat::euler(0, 0, f.side * kSlopeDegrees);
  GameObject& slope = s.createObject(name + "Slope");
  // The box is 1 m thick and placed by its centre, so it goes halfway up the slope and 0.5 m in
  // under the surface. Its top face then starts exactly at the foot.
  slope.transform().setPositionAndRotation(at.toWorld(foot + up * (slopeLength / 2) - normal * 0.5f), tilt);
  solidBox(slope, {slopeLength, 1, depth}, {});
  meshObject(s, &slope, name + "SlopeLook", std::make_shared<Mesh>(MeshShapes::box({slopeLength, 1, depth}, kRock)));

  const std::vector<std::string> tags = byTag ? tagsReleasedBy(f.trigger) : std::vector<std::string>{};
  for (int i = 0; i < count; ++i) {
    // Stones alternate between 70% and 82% of the way up, about 7.9 m and 9.3 m on an 11.3 m
    // slope, so the row is staggered.
    const float along = slopeLength * (0.7f + 0.12f * static_cast<float>(i % 2));
    // Centres the row on the foot: four stones at spacing 2.34 sit at -3.51, -1.17, 1.17 and 3.51.
    const float z = (static_cast<float>(i) - (static_cast<float>(count) - 1) / 2) * spacing;
    const Vec3 local = foot + up * along + normal * (f.stoneRadius + 0.02f) + Vec3{0, 0, z};
    StoneSettings stone;
    // Stones of a list zone take the one tag no zone releases, so their hits still count as stone hits.
    stone.tag = byTag ? tags[i] : "stone12";
    stone.radius = f.stoneRadius;
    stone.raiseDust = f.raiseDust;
    stone.seed = static_cast<uint32_t>(i + 1);
    PrefabResult built = kinematicStone(s, {at.toWorld(local), at.heading}, stone);
    if (built.ok()) out.stones.push_back(built.root);
  }
  if (!byTag) {
    auto list = listFor(f.trigger);
    // Stones are appended, so those of an earlier fall with the same trigger stay in the list. A
    // vehicle created after this call does not get them.
    for (playerController1* events : s.findObjectsOfType<playerController1>(true))
      for (GameObject* stone : out.stones) (events->*list).emplace_back(stone);
  }
  return out;
}

PrefabResult waterStone(Scene& s, const Place& at, const WaterStoneSettings& w) {
  if (!positive(w.radius)) return PrefabResult::refused("waterStone", "radius must be above 0 metres");
  GameObject& root = s.createObject("waterStone");
  root.transform().setPositionAndRotation(at.position, at.rotation());
  // There is a collider but no Rigidbody, so the stone stays where it is when knocked.
  root.addComponent<SphereCollider>().setRadius(w.radius);
  meshObject(s, &root, "waterStoneLook", std::make_shared<Mesh>(item_models::boulder(w.radius, 7)));
  root.addComponent<waterStoneEffect>().WaterStoneEffect = effects::waterSpray();
  return {&root, {}};
}

}  // namespace offroad::prefabs
