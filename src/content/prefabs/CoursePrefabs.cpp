/*
 * Makes the things a driver passes through on a course: numbered checkpoints and speed points, the
 * finish line and coins. The three gates share one builder, which sets up a tagged trigger box
 * with its look as a child, and differ in their mesh, name and added script. Coins are built
 * separately, with a round trigger and a spin. Each maker checks its settings first and returns a
 * refusal before any object exists.
 */
#include "content/prefabs/CoursePrefabs.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/prefabs/ItemModels.h"
#include "content/prefabs/PrefabParts.h"
#include "level/finishtriggerScript.h"
#include "level/rotatethis.h"
#include "platform/core/Scene.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/physics/SphereCollider.h"

namespace offroad::prefabs {

namespace {

/// Depth of a gate's trigger along the road, metres.
constexpr float kGateDepth = 2;

// Returns an empty string when the gate is fine, otherwise the first problem found. The text
// already starts with the object's name, so callers put it straight into the result instead of
// passing the name to refused().
std::string checkGate(const std::string& object, const GateSettings& g) {
  if (g.number < 1 || g.number > 3) return object + ": number must be 1, 2 or 3, got " + std::to_string(g.number);
  if (!positive(g.width)) return object + ": width must be above 0 metres";
  if (!positive(g.height)) return object + ": height must be above 0 metres";
  return {};
}

/// `far` (may be empty): the look from item_models::kGantryFarFrom metres on.
GameObject& gate(Scene& s, const Place& at, const std::string& name, float width, float height, Mesh look,
                 Mesh far = {}) {
  GameObject& root = s.createObject(name);
  // The tag repeats the name, number included, so "checkpoint1" and "checkpoint2" can be told
  // apart by tag alone.
  root.tag = name;
  root.transform().setPositionAndRotation(at.position, at.rotation());
  // Raised by half its height so the box starts at the place's level: a gate 5 m high is centred
  // at 2.5. It reaches 1 m before and behind the place.
  triggerBox(root, {width, height, kGateDepth}, {0, height / 2, 0});
  GameObject& shown = meshObject(s, &root, name + "Look", std::make_shared<Mesh>(std::move(look)));
  // The default far mesh is empty, as for checkpoints, and then the near look is kept at every
  // distance.
  if (far.triangleCount() > 0) {
    MeshRenderer& r = *shown.getComponent<MeshRenderer>();
    r.farMesh = std::make_shared<Mesh>(std::move(far));
    r.farDistance = item_models::kGantryFarFrom;
  }
  return root;
}

}  // namespace

PrefabResult checkpoint(Scene& s, const Place& at, const GateSettings& g) {
  const std::string name = "checkpoint" + std::to_string(g.number);
  if (std::string why = checkGate(name, g); !why.empty()) return {nullptr, why};
  return {&gate(s, at, name, g.width, g.height, item_models::checkpointArch(g.width, g.height)), {}};
}

PrefabResult speedPoint(Scene& s, const Place& at, const GateSettings& g) {
  const std::string name = "speedpoint" + std::to_string(g.number);
  if (std::string why = checkGate(name, g); !why.empty()) return {nullptr, why};
  // The extra true asks for the version of the gate shown from far away.
  return {&gate(s, at, name, g.width, g.height, item_models::speedGate(g.width, g.height),
                item_models::speedGate(g.width, g.height, true)),
          {}};
}

PrefabResult finishLine(Scene& s, const Place& at, const FinishSettings& f) {
  if (!positive(f.width)) return PrefabResult::refused("LevelFinish", "width must be above 0 metres");
  if (!positive(f.height)) return PrefabResult::refused("LevelFinish", "height must be above 0 metres");
  GameObject& root = gate(s, at, "LevelFinish", f.width, f.height, item_models::finishArch(f.width, f.height),
                          item_models::finishArch(f.width, f.height, true));
  // The script goes on the root, the same object that carries the trigger box.
  root.addComponent<finishtriggerScript>();
  return {&root, {}};
}

PrefabResult coin(Scene& s, const Place& at, const CoinSettings& c) {
  if (!positive(c.radius)) return PrefabResult::refused("coin", "radius must be above 0 metres");
  // The finite test is needed because NaN < 0 is false and would pass the second check.
  if (!std::isfinite(c.hover) || c.hover < 0) return PrefabResult::refused("coin", "hover must be 0 or more metres");
  // Every coin of a size shares one mesh.
  static std::shared_ptr<Mesh> shared;
  // Starts at -1, which no accepted radius can equal.
  static float sharedRadius = -1;
  if (!shared || sharedRadius != c.radius) {
    // Only the latest size is remembered, so placing radii 0.5, 0.6, 0.5 builds three meshes.
    // Coins already placed keep theirs through their own shared pointers.
    shared = std::make_shared<Mesh>(item_models::coin(c.radius));
    sharedRadius = c.radius;
  }
  GameObject& root = s.createObject("coin");
  root.tag = "cointag";
  // The hover is added straight up in the world, whatever the heading.
  root.transform().setPositionAndRotation(at.position + Vec3{0, c.hover, 0}, at.rotation());
  SphereCollider& zone = root.addComponent<SphereCollider>();
  // Reaches past the coin, and never below 1.2 m: radius 0.5 would give 0.75 and gets 1.2, while
  // radius 1 gets 1.5.
  zone.setRadius(std::max(1.2f, c.radius * 1.5f));
  zone.setIsTrigger(true);
  // Gold catches the light: a shine sweeps over every coin now and then.
  meshObject(s, &root, "coinLook", shared).getComponent<MeshRenderer>()->effect = MeshRenderer::Effect::Glint;
  // Spinning the root turns the look with it; the trigger is a sphere centred there, so its reach
  // stays the same.
  rotatethis& spin = root.addComponent<rotatethis>();
  spin.RA = rotatethis::Y;
  spin.RotationSpeed = c.spin;
  return {&root, {}};
}

}  // namespace offroad::prefabs
