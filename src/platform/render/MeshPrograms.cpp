/*
 * Compiles shader variants on demand and keeps them by key, colour and depth programs in one map.
 * get() and depth() both go through build(), which returns a kept program, gives up on a refused
 * key, or compiles.
 */
#include "platform/render/MeshPrograms.h"

#include "platform/core/Log.h"

namespace offroad {
namespace {
// Sets depth keys (4096 and 4097) apart from variant keys, which must stay below this bit.
constexpr int kDepthKey = 1 << 12;
}

// Only the plain variant's failure is fatal; a later refusal is logged and passed over. Water,
// glint and lamp-lit terrain wait for first use.
bool MeshPrograms::init(std::string& error) {
  const MeshVariant plain;
  auto program = std::make_unique<GlProgram>();
  if (!program->build(MeshShaders::vertex(plain).c_str(), MeshShaders::fragment(plain).c_str(), error)) {
    error = "mesh " + error;
    return false;
  }
  programs_[plain.key()] = std::move(program);
  for (const MeshVariant::Kind kind : {MeshVariant::Kind::Mesh, MeshVariant::Kind::Terrain})
    for (const int shadows : {0, 1, 2}) {
      MeshVariant v;
      v.kind = kind;
      v.shadows = shadows;
      get(v);
      if (kind == MeshVariant::Kind::Mesh) {
        v.instanced = true;
        get(v);
        v.instanced = false;
        v.lamps = true;
        get(v);
      }
    }
  depth(false);
  depth(true);
  return true;
}

GlProgram* MeshPrograms::build(int key, const std::string& vertex, const std::string& fragment,
                               const std::string& what) {
  if (auto it = programs_.find(key); it != programs_.end()) return it->second.get();
  // Remembered so that a refused shader is not compiled and logged again on every draw.
  if (refused_[key]) return nullptr;
  auto program = std::make_unique<GlProgram>();
  std::string error;
  if (!program->build(vertex.c_str(), fragment.c_str(), error)) {
    log_.warning("render: the " + what + " shader was refused, drawing without it: " + error);
    refused_[key] = true;
    return nullptr;
  }
  return (programs_[key] = std::move(program)).get();
}

GlProgram* MeshPrograms::get(const MeshVariant& v) {
  if (GlProgram* p = build(v.key(), MeshShaders::vertex(v), MeshShaders::fragment(v), "mesh variant " + std::to_string(v.key())))
    return p;
  // Drops lamps and shadows but keeps `instanced`, since that decides whether placement comes from
  // attributes or from uModel.
  MeshVariant plain;
  plain.kind = v.kind;
  plain.instanced = v.instanced;
  if (plain.key() != v.key())
    if (GlProgram* p = build(plain.key(), MeshShaders::vertex(plain), MeshShaders::fragment(plain), "mesh variant " + std::to_string(plain.key())))
      return p;
  return nullptr;
}

GlProgram* MeshPrograms::depth(bool instanced) {
  const int key = kDepthKey | (instanced ? 1 : 0);
  return build(key, MeshShaders::depthVertex(instanced), MeshShaders::depthFragment(), "shadow");
}

}  // namespace offroad
