/*
 * Puts meshes and box colliders on scene objects for the prefabs, and tests their numbers and
 * reports their refusals. The overload taking a mesh by value wraps it in a shared pointer and
 * passes it to the other one; triggerBox likewise builds on solidBox.
 */
#include "content/prefabs/PrefabParts.h"

#include <cmath>

#include "content/prefabs/PrefabPlace.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/MeshFilter.h"
#include "platform/scene/MeshRenderer.h"

namespace offroad {

GameObject* prefabs::placeOrLog(Scene& scene, const PrefabResult& result) {
  // A refusal is only logged, so the caller still gets nullptr and has to check it before using
  // the root.
  if (!result.ok()) scene.engine().log().error("content: " + result.error);
  return result.root;
}

bool prefabs::positive(float v) {
  // The finite test is what turns away infinity, which would pass the comparison alone.
  return std::isfinite(v) && v > 0;
}

GameObject& prefabs::meshObject(Scene& s, GameObject* parent, const std::string& name, std::shared_ptr<Mesh> mesh,
                                const Vec3& localPosition) {
  GameObject& o = s.createObject(name, parent);
  o.transform().setLocalPosition(localPosition);
  o.addComponent<MeshFilter>().sharedMesh = std::move(mesh);
  o.addComponent<MeshRenderer>();
  return o;
}

GameObject& prefabs::meshObject(Scene& s, GameObject* parent, const std::string& name, Mesh mesh,
                                const Vec3& localPosition) {
  return meshObject(s, parent, name, std::make_shared<Mesh>(std::move(mesh)), localPosition);
}

BoxCollider& prefabs::triggerBox(GameObject& object, const Vec3& size, const Vec3& centre) {
  BoxCollider& box = solidBox(object, size, centre);
  box.setIsTrigger(true);
  return box;
}

BoxCollider& prefabs::solidBox(GameObject& object, const Vec3& size, const Vec3& centre) {
  BoxCollider& box = object.addComponent<BoxCollider>();
  box.setSize(size);
  box.setCenter(centre);
  return box;
}

}  // namespace offroad
