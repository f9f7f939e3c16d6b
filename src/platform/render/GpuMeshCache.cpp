/*
 * Keeps GPU copies of meshes, keyed by address and uploaded again when a mesh's version changes.
 * Entries hold weak references, so the cache keeps no mesh alive; the GL objects of a vanished
 * mesh stay until sweep or the destructor releases them. Both of these, like the lookups, need the
 * GL context current.
 */
#include "platform/render/GpuMeshCache.h"

#include <epoxy/gl.h>

#include <vector>

#include "platform/core/Log.h"
#include "platform/render/VertexLayout.h"

namespace offroad {

GpuMeshCache::~GpuMeshCache() {
  for (auto& [key, e] : entries_) release(e.gpu);
}

void GpuMeshCache::release(GpuMesh& g) {
  g.clusters.clear();
  if (g.vao) glDeleteVertexArrays(1, &g.vao);
  if (g.instancedVao) glDeleteVertexArrays(1, &g.instancedVao);
  if (g.vbo) glDeleteBuffers(1, &g.vbo);
  if (g.ibo) glDeleteBuffers(1, &g.ibo);
  g = {};
}

const GpuMesh* GpuMeshCache::get(const std::shared_ptr<Mesh>& mesh) {
  if (!mesh) return nullptr;
  Entry& e = entries_[mesh.get()];
  if (e.mesh.lock() != mesh) {
    // A new mesh, or a new one at the address of one that is gone.
    e.mesh = mesh;
    // Forces the upload below even if the new mesh's version number equals that of the one it
    // replaces.
    e.version = ~uint64_t{0};
    e.reported = false;
  }
  if (e.version != mesh->version()) {
    // Recorded before uploading, so a mesh that cannot be drawn is not checked again until its
    // version changes.
    e.version = mesh->version();
    upload(*mesh, e);
  }
  return e.drawable ? &e.gpu : nullptr;
}

const GpuMesh* GpuMeshCache::getInstanced(const std::shared_ptr<Mesh>& mesh, unsigned instanceBuffer) {
  const GpuMesh* g = get(mesh);
  // The instanced vertex array is built once and stays tied to the instance buffer passed then;
  // later calls do not look at theirs. Mesh uploads refill the same buffer objects, so it remains
  // valid across them.
  if (!g || g->instancedVao) return g;
  GpuMesh& e = entries_[mesh.get()].gpu;
  glGenVertexArrays(1, &e.instancedVao);
  glBindVertexArray(e.instancedVao);
  glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
  MeshVertex::describe();
  // Attribute pointers capture the array buffer bound when they are set, so the instance buffer is
  // bound only after the mesh's attributes are described.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  InstanceData::describe();
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return &e;
}

void GpuMeshCache::upload(const Mesh& mesh, Entry& e) {
  std::string why;
  e.drawable = mesh.isDrawable(&why) && mesh.triangleCount() > 0;
  if (!e.drawable) {
    if (!why.empty() && log_ && !e.reported) log_->warning("render: mesh '" + mesh.name + "' not drawn: " + why);
    // Stays set through later versions of the mesh, so each mesh is warned about at most once.
    e.reported = e.reported || !why.empty();
    return;
  }
  std::vector<MeshVertex> verts(mesh.vertices().size());
  const size_t n = verts.size();
  // An optional array counts only if it has one element per vertex; otherwise every vertex gets
  // the default: up, white or zero.
  const bool hasNormals = mesh.normals().size() == n, hasColors = mesh.colors().size() == n,
             hasUv = mesh.uv().size() == n;
  for (size_t i = 0; i < n; ++i) {
    MeshVertex& v = verts[i];
    v.position = mesh.vertices()[i];
    v.normal = hasNormals ? mesh.normals()[i] : Vec3::up();
    v.color = hasColors ? mesh.colors()[i] : Color::white();
    v.uv = hasUv ? mesh.uv()[i] : Vec2{};
  }
  MeshClusters clusters = MeshClusters::of(mesh);
  std::vector<GLuint> indices = clusters.empty() ? std::vector<GLuint>(mesh.triangles().begin(), mesh.triangles().end())
                                                 : std::move(clusters.indices);
  e.gpu.clusters = std::move(clusters.clusters);
  if (!e.gpu.vao) {
    glGenVertexArrays(1, &e.gpu.vao);
    glGenBuffers(1, &e.gpu.vbo);
    glGenBuffers(1, &e.gpu.ibo);
    glBindVertexArray(e.gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.gpu.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.gpu.ibo);
    MeshVertex::describe();
  } else {
    // The index buffer needs no binding here, as the vertex array remembers it; the array buffer
    // is not remembered that way.
    glBindVertexArray(e.gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.gpu.vbo);
  }
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(MeshVertex)), verts.data(),
               GL_DYNAMIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
               GL_DYNAMIC_DRAW);
  // Unbound so that a later index buffer binding elsewhere cannot alter this mesh's vertex array.
  glBindVertexArray(0);
  e.gpu.indexCount = static_cast<int>(indices.size());
}

void GpuMeshCache::sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.mesh.expired()) {
      release(it->second.gpu);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace offroad
