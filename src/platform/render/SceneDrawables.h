#pragma once
// Everything a scene could draw this frame, read from its objects once and shared by every camera and the
// shadow pass: meshes with their world placement and bounding sphere, instanced scenery, particle
// emitters with particles. What each view actually draws is chosen from this (see SceneRenderer).
#include <memory>
#include <vector>

#include "platform/math/Matrix4.h"
#include "platform/scene/Mesh.h"

namespace offroad {

class MeshInstances;
class MeshRenderer;
class ParticleEmitter;
class Scene;

struct SceneDrawables {
  struct Item {
    std::shared_ptr<Mesh> mesh;
    Mat4 model;
    const MeshRenderer* renderer = nullptr;
    Vec3 centre;
    float radius = 0;
    /// 1 << the object's layer, tested against cameras' culling masks.
    unsigned layerBit = 1;
  };
  struct Instances {
    const MeshInstances* instances = nullptr;
    unsigned layerBit = 1;
  };
  struct Emitter {
    const ParticleEmitter* emitter = nullptr;
    unsigned layerBit = 1;
  };
  std::vector<Item> meshes;
  std::vector<Instances> instances;
  std::vector<Emitter> emitters;

  /// Reads the active objects of the scene.
  static SceneDrawables gather(const Scene& scene);
  /// A bounding sphere of `bounds` placed by `model`.
  static void sphereOf(const Bounds& bounds, const Mat4& model, Vec3& centre, float& radius);
};

}  // namespace offroad
