#include "platform/scene/MeshRenderer.h"

namespace offroad {

void MeshRenderer::setPlainMesh(std::shared_ptr<Mesh> plain, const std::shared_ptr<Mesh>& of) {
  plainMesh_ = of ? std::move(plain) : nullptr;
  plainOf_ = of;
  plainOfVersion_ = of ? of->version() : 0;
}

const std::shared_ptr<Mesh>& MeshRenderer::meshToDraw(const std::shared_ptr<Mesh>& shown) const {
  // A dent bumps the mesh's version; a script's own copy (MeshFilter::mesh) is another mesh: either way the
  // plain one no longer looks like it.
  if (plainMesh_ && shown && shown->version() == plainOfVersion_ && plainOf_.lock() == shown) return plainMesh_;
  return shown;
}

}  // namespace offroad
