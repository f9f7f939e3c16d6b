/*
 * Gives copy-on-write access to the mesh, with the shared_ptr's use count deciding when to copy.
 */
#include "platform/scene/MeshFilter.h"

namespace offroad {

Mesh& MeshFilter::mesh() {
  if (!sharedMesh) {
    sharedMesh = std::make_shared<Mesh>();
  } else if (sharedMesh.use_count() > 1) {
    sharedMesh = std::make_shared<Mesh>(*sharedMesh);
  }
  return *sharedMesh;
}

}  // namespace offroad
