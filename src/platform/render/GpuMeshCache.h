#pragma once
// GPU copies of meshes. A mesh is uploaded the first time it is drawn and again whenever its version
// changes (scripts rewrite skid marks and dented bodies); copies of meshes nobody holds any more are freed
// by sweep(). The cache never keeps a mesh alive.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/MeshClusters.h"
#include "platform/scene/Mesh.h"

namespace offroad {

class Log;

struct GpuMesh {
  unsigned vao = 0, vbo = 0, ibo = 0;
  /// A second vertex array over the same buffers that also reads per-copy placement and tint from the
  /// renderer's instance buffer (locations 4..8); made when the mesh is first drawn instanced.
  unsigned instancedVao = 0;
  int indexCount = 0;
  /// A large mesh's clusters (see MeshClusters): the index buffer holds them one after another. Empty for a
  /// mesh drawn whole.
  std::vector<MeshClusters::Cluster> clusters;
};

class GpuMeshCache {
 public:
  explicit GpuMeshCache(Log* log = nullptr) : log_(log) {}
  ~GpuMeshCache();
  GpuMeshCache(const GpuMeshCache&) = delete;
  GpuMeshCache& operator=(const GpuMeshCache&) = delete;

  /// The up-to-date GPU copy, or nullptr for a mesh with nothing to draw or a broken triangle list (reported
  /// to the log once per mesh).
  const GpuMesh* get(const std::shared_ptr<Mesh>& mesh);
  /// As get(), with instancedVao made to read copies from `instanceBuffer` (see InstanceData).
  const GpuMesh* getInstanced(const std::shared_ptr<Mesh>& mesh, unsigned instanceBuffer);
  /// Frees copies whose mesh is gone.
  void sweep();
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<Mesh> mesh;
    uint64_t version = ~uint64_t{0};
    GpuMesh gpu;
    bool drawable = false;
    bool reported = false;
  };
  void upload(const Mesh& mesh, Entry& e);
  static void release(GpuMesh& g);
  std::unordered_map<const Mesh*, Entry> entries_;
  Log* log_;
};

}  // namespace offroad
