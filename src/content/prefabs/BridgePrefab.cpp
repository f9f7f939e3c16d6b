/*
 * Builds a bridge whose deck is a row of separate kinematic bodies, so that it can hold still
 * first and fall plank by plank later. The settings are checked before anything is created, so a
 * refusal leaves the scene as it was. The frame, barrier and trigger hang under the root, while
 * the planks stand free in the world. The rule on the trigger links them: it receives this deck,
 * the previous one and the barrier.
 */
#include "content/prefabs/BridgePrefab.h"

#include <cmath>
#include <memory>

#include "content/prefabs/ItemModels.h"
#include "content/prefabs/PrefabParts.h"
#include "level/Kinamatic_True_false.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace offroad::prefabs {

namespace {
constexpr float kPlankThickness = 0.22f;
/// Room between planks, metres.
constexpr float kGap = 0.06f;
}  // namespace

BridgeResult bridge(Scene& s, const Place& at, const BridgeSettings& b) {
  BridgeResult out;
  if (!positive(b.length)) return {PrefabResult::refused("bridge", "length must be above 0 metres"), {}, nullptr, nullptr};
  if (!positive(b.width)) return {PrefabResult::refused("bridge", "width must be above 0 metres"), {}, nullptr, nullptr};
  if (b.planks < 2 || b.planks > 60) return {PrefabResult::refused("bridge", "planks must be 2 .. 60"), {}, nullptr, nullptr};
  if (!std::isfinite(b.triggerPastEnd) || b.triggerPastEnd < 0)
    return {PrefabResult::refused("bridge", "triggerPastEnd must be 0 or more metres"), {}, nullptr, nullptr};

  GameObject& root = s.createObject("bridge");
  root.transform().setPositionAndRotation(at.position, at.rotation());
  // Posts and rope rails, with low walls inside the rails so a vehicle keeps to the deck.
  const float postDrop = 2.5f;
  GameObject& frame = meshObject(s, &root, "bridgeFrame",
                                 std::make_shared<Mesh>(item_models::bridgeFrame(b.length, b.width, postDrop)),
                                 {0, -postDrop, 0});
  // The frame hangs postDrop below the deck, so adding postDrop brings the walls back up: they
  // span 0 to 1.2 m above the deck's top. At width 7 their inner faces are at 3.55, just outside
  // the planks.
  for (float side : {-1.f, 1.f}) solidBox(frame, {0.2f, 1.2f, b.length}, {side * (b.width / 2 + 0.15f), postDrop + 0.6f, 0});

  // Length 14 with 18 planks gives a pitch of about 0.78 and planks about 0.72 long.
  const float pitch = b.length / static_cast<float>(b.planks);
  const Vec3 plankSize{b.width, kPlankThickness, pitch - kGap};
  auto plankLook = std::make_shared<Mesh>(item_models::bridgePlank(plankSize));
  for (int i = 0; i < b.planks; ++i) {
    // Centres run from half a pitch inside the near end to half a pitch inside the far end, here
    // -6.61 to 6.61.
    const float z = -b.length / 2 + pitch * (static_cast<float>(i) + 0.5f);
    // No parent, so the place is applied by hand below; moving the root later would not carry the
    // planks along.
    GameObject& plank = meshObject(s, nullptr, "plank" + std::to_string(i + 1), plankLook);
    // Lowered by half the thickness so that the top face lies level with the place.
    plank.transform().setPositionAndRotation(at.toWorld({0, -kPlankThickness / 2, z}), at.rotation());
    solidBox(plank, plankSize, {});
    Rigidbody& body = plank.addComponent<Rigidbody>();
    body.setMass(40);
    body.setIsKinematic(true);
    out.planks.push_back(&body);
  }

  // The barrier across the far end, off until the bridge falls.
  GameObject& barrier = meshObject(s, &root, "Precollider", std::make_shared<Mesh>(item_models::barrierBar(b.width)),
                                   {0, 0.9f, b.length / 2 + 0.6f});
  solidBox(barrier, {b.width, 1.8f, 0.4f}, {0, 0, 0});
  barrier.setActive(false);
  out.barrier = &barrier;

  GameObject& trigger = s.createObject("bridgeTrigger", &root);
  // With the defaults the trigger's middle is 16 m from the deck's middle (7 + 9).
  trigger.transform().setLocalPosition({0, 0, b.length / 2 + b.triggerPastEnd});
  triggerBox(trigger, {b.width + 6, 4, 2}, {0, 2, 0});
  Kinamatic_True_false& rule = trigger.addComponent<Kinamatic_True_false>();
  // NextBridge holds this bridge's own planks, the ones to fall; PreviousBridge holds the earlier
  // ones, to be frozen.
  for (Rigidbody* p : out.planks) rule.NextBridge.emplace_back(p);
  rule.PreviousBridge = b.previousBridge;
  rule.Precollider = barrier;
  out.trigger = &rule;
  out.bridge = {&root, {}};
  return out;
}

}  // namespace offroad::prefabs
