#pragma once
// A plank bridge over a gap that collapses behind the player: its trigger lies past the far end, and as the
// player's vehicle reaches it the planks are handed to the physics simulation (they fall into the gap), an
// earlier bridge's planks are frozen and a barrier closes the far end. The ground and the gap below are the
// level's; the place is the middle of the deck's top, the heading the way across.
#include <vector>

#include "content/prefabs/PrefabPlace.h"
#include "platform/core/Handle.h"

namespace offroad {
class Kinamatic_True_false;
class Rigidbody;
}  // namespace offroad

namespace offroad::prefabs {

struct BridgeSettings {
  /// Along the way across, and across it, metres.
  float length = 14;
  float width = 7;
  /// Planks in the deck, 2 .. 60.
  int planks = 18;
  /// How far past the far end the trigger lies, metres (the vehicle has crossed when it gets there).
  float triggerPastEnd = 9;
  /// Planks of the bridge before this one, frozen when this one falls.
  std::vector<Handle<Rigidbody>> previousBridge;
};

struct BridgeResult {
  PrefabResult bridge;
  /// The deck's planks, near end first.
  std::vector<Rigidbody*> planks;
  Kinamatic_True_false* trigger = nullptr;
  /// The barrier switched on as the bridge falls.
  GameObject* barrier = nullptr;
};

BridgeResult bridge(Scene& scene, const Place& at, const BridgeSettings& settings);

}  // namespace offroad::prefabs
