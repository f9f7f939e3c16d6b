#pragma once
// What every level prefab takes and gives back. A level builder calls a prefab with a place on its course
// and the item's settings; the prefab checks the settings, builds the item's object tree and returns its
// root, or refuses with a message that names the object and the setting.
//
// Lengths in metres, angles in degrees; a place's heading turns the item about the world's up axis from
// facing +z (0) towards +x (90), so a gate placed with the course's heading stands across the road.
#include <string>

#include "platform/math/Quaternion.h"

namespace offroad {

class GameObject;
class Scene;

struct Place {
  /// On the ground, where the item stands (the middle of a gate, the centre of a coin's track).
  Vec3 position;
  /// Degrees about the up axis; 0 faces +z.
  float heading = 0;

  Quat rotation() const { return Quat::euler(0, heading, 0); }
  /// A point given in the item's own frame (x right, y up, z ahead) in world space.
  Vec3 toWorld(const Vec3& local) const { return position + rotation() * local; }
};

/// A built item, or why it was not built.
struct PrefabResult {
  /// The item's root; nullptr when refused (nothing was added to the scene).
  GameObject* root = nullptr;
  /// Empty on success; otherwise "<object>: <what is wrong>".
  std::string error;
  bool ok() const { return root != nullptr; }

  static PrefabResult refused(const std::string& object, const std::string& why) { return {nullptr, object + ": " + why}; }
};

namespace prefabs {
/// The root of a built item, or nullptr after writing the refusal to the log as "content: <error>".
GameObject* placeOrLog(Scene& scene, const PrefabResult& result);
/// True when the number is finite and above 0.
bool positive(float v);
}  // namespace prefabs

}  // namespace offroad
