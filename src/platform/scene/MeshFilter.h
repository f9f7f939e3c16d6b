#pragma once
// The mesh an object shows (with a MeshRenderer) or collides with (with a mesh collider).
#include <memory>

#include "platform/core/Component.h"
#include "platform/scene/Mesh.h"

namespace offroad {

class MeshFilter final : public Component {
 public:
  /// The mesh as it may be shared with other objects (copies of one prop share one mesh). May be empty.
  std::shared_ptr<Mesh> sharedMesh;

  /// This object's own mesh, for scripts that rewrite it: when the shared mesh is also held elsewhere it is
  /// copied first, so a dented body never dents its siblings. Makes an empty mesh when there is none.
  /// The reference stays valid until sharedMesh is replaced.
  Mesh& mesh();
  /// Takes a mesh of its own.
  void setMesh(Mesh m) { sharedMesh = std::make_shared<Mesh>(std::move(m)); }
};

}  // namespace offroad
