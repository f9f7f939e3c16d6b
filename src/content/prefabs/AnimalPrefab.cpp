#include "content/prefabs/AnimalPrefab.h"

#include <algorithm>
#include <memory>

#include "content/prefabs/ItemModels.h"
#include "content/prefabs/PrefabParts.h"
#include "level/AnimalScript.h"
#include "level/animalscript2.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Animation.h"

namespace offroad::prefabs {

namespace {

const char* const kLegs[4] = {"legFL", "legFR", "legBL", "legBR"};

/// Legs swing in diagonal pairs over `period` seconds; the head nods twice a stride.
AnimationClip walkClip(float period, float swing) {
  AnimationClip walk{"walk", period, WrapMode::Loop, {}};
  for (int i = 0; i < 4; ++i) {
    const float sign = (i == 0 || i == 3) ? 1.f : -1.f;
    walk.track(std::string("body/") + kLegs[i]).rotation = {
        {0, Quat::euler(sign * swing, 0, 0)},
        {period / 2, Quat::euler(-sign * swing, 0, 0)},
        {period, Quat::euler(sign * swing, 0, 0)}};
  }
  walk.track("body/head").rotation = {{0, Quat::euler(4, 0, 0)},     {period / 4, Quat::euler(-4, 0, 0)},
                                      {period / 2, Quat::euler(4, 0, 0)}, {period * 3 / 4, Quat::euler(-4, 0, 0)},
                                      {period, Quat::euler(4, 0, 0)}};
  return walk;
}

/// The animal keels over onto its side, legs out stiff, head down.
AnimationClip deathClip(const item_models::AnimalModel& m) {
  AnimationClip death{"death", 0.8f, WrapMode::Once, {}};
  const float legLength = m.hips[0].y;
  const float bodyHeight = m.boxSize.y - legLength;
  const float halfWidth = m.boxSize.x / 2;
  // Turned a quarter about z through its feet, the body's middle swings out sideways: shift it back and
  // lift it so it lies on its flank.
  AnimationTrack& body = death.track("body");
  body.position = {{0, {0, 0, 0}}, {0.8f, {legLength + bodyHeight / 2, halfWidth, 0}}};
  body.rotation = {{0, Quat::identity()}, {0.5f, Quat::euler(0, 0, 70)}, {0.8f, Quat::euler(0, 0, 90)}};
  for (const char* leg : kLegs)
    death.track(std::string("body/") + leg).rotation = {{0, Quat::identity()}, {0.8f, Quat::identity()}};
  death.track("body/head").rotation = {{0, Quat::identity()}, {0.8f, Quat::euler(25, 0, 0)}};
  return death;
}

}  // namespace

PrefabResult animal(Scene& s, const Place& at, const AnimalSettings& a) {
  const bool cow = a.kind == AnimalKind::Cow;
  const std::string name = cow ? "cow" : "deer";
  WaypointMover check;
  for (const Vec3& p : a.path) check.path.push_back(at.toWorld(p));
  check.speed = a.speed;
  if (std::string why = check.validate(); !why.empty()) return PrefabResult::refused(name, why);

  const item_models::AnimalModel model = cow ? item_models::cow() : item_models::deer();
  GameObject& root = s.createObject(name);
  root.transform().setPositionAndRotation(check.path.front(), at.rotation());
  solidBox(root, model.boxSize, model.boxCentre);
  Rigidbody& body = root.addComponent<Rigidbody>();
  body.setMass(cow ? 600 : 90);
  body.setIsKinematic(true);

  GameObject& bodyObject = meshObject(s, &root, "body", std::make_shared<Mesh>(model.body));
  auto leg = std::make_shared<Mesh>(model.leg);
  for (int i = 0; i < 4; ++i) meshObject(s, &bodyObject, kLegs[i], leg, model.hips[i]);
  meshObject(s, &bodyObject, "head", std::make_shared<Mesh>(model.head), model.neck);

  WaypointMover& mover = root.addComponent<WaypointMover>();
  mover.path = check.path;
  mover.speed = a.speed;
  mover.wrap = a.wrap;
  mover.turnSpeed = 120;
  Animation& anim = root.addComponent<Animation>();
  anim.clips = {walkClip(cow ? 1.1f : 0.6f, cow ? 22.f : 30.f), deathClip(model)};
  // A grazing animal stands still; a walking one steps at a rate that matches its speed, so its feet do not
  // slip (the death clip plays at that rate too).
  if (a.speed > 0) {
    anim.playAutomatically = "walk";
    anim.speed = std::clamp(a.speed / (cow ? 1.2f : 2.5f), 0.6f, 2.f);
  }
  if (cow) {
    root.addComponent<AnimalScript>().anim = anim;
  } else {
    root.addComponent<animalscript2>().anim = anim;
  }
  return {&root, {}};
}

}  // namespace offroad::prefabs
