#pragma once
// Building blocks the level prefabs share: a mesh on an object of its own, trigger volumes and solid boxes.
#include <memory>
#include <string>

#include "platform/math/Vector.h"
#include "platform/scene/Mesh.h"

namespace offroad {

class BoxCollider;
class GameObject;
class Scene;

namespace prefabs {

/// An object under `parent` (or at the root) showing `mesh`, placed by its local position.
GameObject& meshObject(Scene& scene, GameObject* parent, const std::string& name, std::shared_ptr<Mesh> mesh,
                       const Vec3& localPosition = {});
/// The same showing a mesh of its own.
GameObject& meshObject(Scene& scene, GameObject* parent, const std::string& name, Mesh mesh,
                       const Vec3& localPosition = {});
/// A trigger box on `object` of `size`, its centre `centre` in the object's frame.
BoxCollider& triggerBox(GameObject& object, const Vec3& size, const Vec3& centre);
/// A solid box collider on `object`.
BoxCollider& solidBox(GameObject& object, const Vec3& size, const Vec3& centre);

}  // namespace prefabs
}  // namespace offroad
