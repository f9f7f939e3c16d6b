/*
 * Draws one camera's meshes, terrain, instanced batches and shadow casters with OpenGL. begin()
 * stores the view, and the draw methods then fetch GPU copies from the mesh cache, cut large
 * meshes into visible ranges, pick lamps and ask use() for a matching program. Two pieces of
 * shared state save work: current_ is the bound program, and prepared_ lists those that already
 * hold this view's uniforms. Both go stale if a program is bound elsewhere or the view changes, so
 * begin() and the shadow pass reset them. A mesh or program that can't be had is skipped, and the
 * rest is still drawn.
 */
#include "platform/render/MeshPass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>

#include "platform/render/Frustum.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GpuMeshCache.h"
#include "platform/render/MeshPrograms.h"
#include "platform/render/RenderStats.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/RenderSettings.h"

namespace offroad {
namespace {

// The transposed inverse keeps normals at right angles to their surface under uneven scaling: a
// model stretched to twice its width shrinks the normals' x by half. Translation ends up in the
// bottom row, which the shader drops by taking mat3.
Mat4 normalMatrix(const Mat4& model) {
  const Mat4 inv = model.inverse();
  Mat4 t;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) t.at(r, c) = inv.at(c, r);
  return t;
}

// Texture units, also sent as the sampler uniforms' values, so the binding in begin() and the
// uniforms in use() must agree.
constexpr int kShadowUnit = 1, kDetailUnit = 2;

}  // namespace

MeshPass::~MeshPass() {
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
}

// Made on first request and kept for the life of the pass, since the instanced vertex arrays refer
// to the buffer by this name.
unsigned MeshPass::instanceBuffer() {
  if (!instanceBuffer_) glGenBuffers(1, &instanceBuffer_);
  return instanceBuffer_;
}

// The view is copied, but its lighting, settings and frustum stay pointers, so what they point to
// must live until the view's last draw.
void MeshPass::begin(const View& view) {
  view_ = view;
  current_ = nullptr;
  prepared_.clear();
  if (view.shadows > 0) {
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, view.shadowTexture);
  }
  glActiveTexture(GL_TEXTURE0 + kDetailUnit);
  glBindTexture(GL_TEXTURE_2D, view.detailTexture);
  // Leaves unit 0 active, so a later bind that names no unit does not replace the shadow or detail
  // texture.
  glActiveTexture(GL_TEXTURE0);
}

// Binds the program for a variant, or returns nullptr when there is none. Uniforms stay with a GL
// program when another is bound, so coming back to a program within the same view costs only the
// bind.
GlProgram* MeshPass::use(const MeshVariant& variant) {
  GlProgram* p = programs_.get(variant);
  if (!p) return nullptr;
  if (p == current_) return p;
  p->use();
  current_ = p;
  if (std::find(prepared_.begin(), prepared_.end(), p) != prepared_.end()) return p;
  prepared_.push_back(p);
  // The view's uniforms, once per program and view.
  const FrameLighting& l = *view_.lighting;
  p->set("uViewProjection", view_.viewProjection);
  p->set("uCameraPosition", view_.eye);
  p->set("uTowardsSun", l.towardsSun);
  p->set("uSun", l.sun);
  p->set("uAmbient", l.ambient);
  p->set("uGroundAmbient", l.groundAmbient);
  p->set("uFogColor", l.fogColor);
  const bool fog = view_.fog && l.fog;
  // The shader gets 1 / length to multiply by: fog from 100 to 300 m gives 0.005, so a vertex 200
  // m away is half fogged. The floor of 0.01 avoids dividing by zero when start and end meet, and
  // 0 turns fog off.
  p->set("uFogRange", Vec2{l.fogStart, fog ? 1.f / std::max(l.fogEnd - l.fogStart, 0.01f) : 0.f});
  p->set("uTime", view_.seconds);
  if (view_.shadows > 0) {
    p->set("uShadowMatrix", view_.shadowMatrix);
    p->set("uShadowMap", kShadowUnit);
    p->set("uShadowTexel", view_.shadowTexel);
    p->set("uShadowNormalOffset", view_.shadowNormalOffset);
    p->set("uShadowFade", Vec2{view_.shadowFadeStart, 1.f / std::max(view_.shadowFadeLength, 0.01f)});
    p->set("uShadowStrength", std::clamp(view_.settings->shadowStrength, 0.f, 1.f));
  }
  if (variant.kind == MeshVariant::Kind::Terrain) {
    const RenderSettings& s = *view_.settings;
    const Color layers[5] = {s.terrainLayerColors[0], s.terrainLayerColors[1], s.terrainLayerColors[2],
                             s.terrainLayerColors[3], s.terrainRockColor};
    p->set("uLayerColor", layers, 5);
    p->set("uDetail", kDetailUnit);
    p->set("uDetailOn", view_.terrainDetail && view_.detailTexture ? 1 : 0);
  }
  return p;
}

// Turns the picked lamps into one array per property, as the shader declares them. `picked` holds
// indices into the view's lamps, and n must not exceed kMaxLightsPerObject or the shader's own
// limit of 4. Slots past n stay unset; neither the uploads nor the shader's loop reach them.
void MeshPass::setLamps(GlProgram& p, const int* picked, int n) {
  Vec3 position[FrameLighting::kMaxLightsPerObject], color[FrameLighting::kMaxLightsPerObject],
      direction[FrameLighting::kMaxLightsPerObject];
  float range[FrameLighting::kMaxLightsPerObject], outer[FrameLighting::kMaxLightsPerObject],
      inner[FrameLighting::kMaxLightsPerObject];
  for (int i = 0; i < n; ++i) {
    const FrameLighting::Lamp& lamp = view_.lighting->lamps[picked[i]];
    position[i] = lamp.position;
    color[i] = lamp.color;
    direction[i] = lamp.direction;
    range[i] = lamp.range;
    outer[i] = lamp.cosOuter;
    inner[i] = lamp.cosInner;
  }
  p.set("uLightCount", n);
  p.set("uLightPosition", position, n);
  p.set("uLightColor", color, n);
  p.set("uLightDirection", direction, n);
  p.set("uLightRange", range, n);
  p.set("uLightCosOuter", outer, n);
  p.set("uLightCosInner", inner, n);
}

// Fills `out` with the parts worth drawing; the caller's vector is reused to save allocations. A
// mesh without clusters gives one range with no test against frustum or reach. With clusters the
// result may be empty, and then nothing is drawn.
void MeshPass::rangesOf(const GpuMesh& gpu, const Item& item, const Frustum* frustum, std::vector<Range>& out) const {
  out.clear();
  if (gpu.clusters.empty()) {
    out.push_back({0, gpu.indexCount, item.centre, item.radius});
    return;
  }
  const Mat4& m = item.model;
  // The longest transformed axis scales the radius, so an unevenly scaled cluster is not culled
  // too early: scaled by (1, 2, 1), a radius of 10 becomes 20.
  const float scale = std::max({m.multiplyVector({1, 0, 0}).length(), m.multiplyVector({0, 1, 0}).length(),
                                m.multiplyVector({0, 0, 1}).length()});
  for (const MeshClusters::Cluster& c : gpu.clusters) {
    const Vec3 centre = m.multiplyPoint(c.centre);
    const float radius = c.radius * scale;
    if (frustum && !frustum->seesSphere(centre, radius)) continue;
    // Measured to the sphere's near side: with a reach of 500, a cluster 520 m away with radius 40
    // still counts as 480 and is drawn. The eye is the one given to begin(), even when the frustum
    // is the sun's.
    if (item.reach > 0 && distance(centre, view_.eye) - radius > item.reach) continue;
    // Clusters are visited in index order, so comparing with the last range is enough. A range of
    // 300 indices from 0 joins a cluster starting at 300; a culled cluster between two others
    // leaves a gap and starts a new range.
    if (!out.empty() && out.back().first + out.back().count == c.firstIndex) {
      // The neighbour in the index buffer: one draw, with a sphere around both.
      Range& r = out.back();
      const float d = distance(r.centre, centre);
      if (d + radius > r.radius) {
        const float grown = (r.radius + d + radius) * 0.5f;
        if (d > 0) r.centre = r.centre + (centre - r.centre) * ((grown - r.radius) / d);
        r.radius = grown;
      }
      r.count += c.indexCount;
      continue;
    }
    out.push_back({c.firstIndex, c.indexCount, centre, radius});
  }
}

// Expects `p` to be bound by use() and the item to have a renderer. Culling is GL state while the
// rest are the program's uniforms, so a change of program within one item needs these sent again.
void MeshPass::setItem(GlProgram& p, const Item& item, const MeshVariant& v) {
  const MeshRenderer& r = *item.renderer;
  if (r.cullBackFaces) glEnable(GL_CULL_FACE);
  else glDisable(GL_CULL_FACE);
  p.set("uModel", item.model);
  p.set("uNormalMatrix", normalMatrix(item.model));
  p.set("uTint", r.color);
  p.set("uEmission", r.emission);
  p.set("uLit", r.lit ? 1 : 0);
  p.set("uGloss", r.gloss);
  // Without culling the back faces show too, so the shader lets the sun light either side.
  p.set("uTwoSided", r.cullBackFaces ? 0 : 1);
  if (v.shadows > 0) p.set("uReceivesShadows", r.receivesShadows ? 1 : 0);
  p.set("uFogAmount", r.receivesFog ? 1.f : 0.f);
}

// Draws in the order given. Transparent items write no depth and blend over what is already there,
// so the caller has to sort them far to near.
void MeshPass::drawItems(const std::vector<Item>& items, bool transparent) {
  if (items.empty()) return;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Front faces wind clockwise as seen (the game's left-handed world, see Mesh).
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  if (transparent) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
  for (const Item& item : items) {
    const GpuMesh* gpu = meshes_.get(item.mesh);
    if (!gpu) continue;
    const MeshRenderer& r = *item.renderer;
    MeshVariant v;
    if (r.effect == MeshRenderer::Effect::Water) v.kind = MeshVariant::Kind::Water;
    else if (r.effect == MeshRenderer::Effect::Glint) v.kind = MeshVariant::Kind::Glint;
    // An unlit mesh takes no sunlight that a shadow could remove, so it gets the cheaper variant.
    v.shadows = r.lit ? view_.shadows : 0;
    rangesOf(*gpu, item, view_.frustum, ranges_);
    // The program that already has this item's uniforms. Ranges with 0, 2, 2 and 0 lamps switch
    // plain, lamps, plain, so setItem() runs three times, not four.
    GlProgram* set = nullptr;
    for (const Range& range : ranges_) {
      // Lamps only on the parts of a large mesh they reach.
      int picked[FrameLighting::kMaxLightsPerObject];
      const int lamps = r.lit ? view_.lighting->pick(range.centre, range.radius, view_.lightsPerObject, picked) : 0;
      v.lamps = lamps > 0;
      GlProgram* p = use(v);
      if (!p) continue;
      if (p != set) {
        setItem(*p, item, v);
        glBindVertexArray(gpu->vao);
        set = p;
      }
      if (v.lamps) setLamps(*p, picked, lamps);
      // With an index buffer in the vertex array, the pointer is a byte offset: first index 300
      // becomes 1200 with four-byte indices.
      glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<uintptr_t>(range.first) * sizeof(unsigned)));
      ++stats_.drawCalls;
      stats_.triangles += range.count / 3;
    }
  }
  glBindVertexArray(0);
  // Depth writes must come back on, as glClear also obeys this mask and would leave the old depth
  // in place.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
}

// Terrain pieces have no renderer, so fixed values stand in for its settings. They are drawn
// whole, without cluster ranges, and lamps are picked per piece.
void MeshPass::drawTerrain(const std::vector<Item>& pieces) {
  if (pieces.empty()) return;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glEnable(GL_CULL_FACE);
  for (const Item& piece : pieces) {
    const GpuMesh* gpu = meshes_.get(piece.mesh);
    if (!gpu) continue;
    MeshVariant v;
    v.kind = MeshVariant::Kind::Terrain;
    v.shadows = view_.shadows;
    // Lamps (head lights on the road) only on the pieces they reach.
    int picked[FrameLighting::kMaxLightsPerObject];
    const int lamps = view_.lighting->pick(piece.centre, piece.radius, view_.lightsPerObject, picked);
    v.lamps = lamps > 0;
    GlProgram* p = use(v);
    if (!p) continue;
    p->set("uTint", Color::white());
    p->set("uEmission", Color::black());
    p->set("uLit", 1);
    p->set("uGloss", 0.f);
    p->set("uTwoSided", 0);
    p->set("uFogAmount", 1.f);
    if (v.shadows > 0) p->set("uReceivesShadows", 1);
    if (v.lamps) setLamps(*p, picked, lamps);
    p->set("uModel", piece.model);
    // Normals are used as stored, so a piece's model may move it but must not turn it.
    p->set("uNormalMatrix", Mat4::identity());
    glBindVertexArray(gpu->vao);
    glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += gpu->indexCount / 3;
  }
  glBindVertexArray(0);
  glDisable(GL_CULL_FACE);
}

// Draws each batch's copies with one call. One program serves all batches and no lamps are picked,
// as a single draw could not give each copy its own.
void MeshPass::drawBatches(const std::vector<Batch>& batches) {
  if (batches.empty()) return;
  MeshVariant v;
  v.instanced = true;
  v.shadows = view_.shadows;
  GlProgram* p = use(v);
  if (!p) return;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  p->set("uTint", Color::white());
  p->set("uEmission", Color::black());
  p->set("uLit", 1);
  p->set("uGloss", 0.f);
  p->set("uFogAmount", 1.f);
  if (v.shadows > 0) p->set("uReceivesShadows", 1);
  const unsigned buffer = instanceBuffer();
  for (const Batch& b : batches) {
    if (b.copies.empty()) continue;
    const GpuMesh* gpu = meshes_.getInstanced(b.mesh, buffer);
    if (!gpu) continue;
    if (b.cullBackFaces) glEnable(GL_CULL_FACE);
    else glDisable(GL_CULL_FACE);
    p->set("uTwoSided", b.cullBackFaces ? 0 : 1);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // Replaces the buffer's whole content for each batch, so the driver can give new storage while
    // an earlier draw still reads the old. The vertex array needs no change, because the buffer's
    // name stays the same.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.copies.size() * sizeof(InstanceData)), b.copies.data(),
                 GL_STREAM_DRAW);
    glBindVertexArray(gpu->instancedVao);
    glDrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(b.copies.size()));
    ++stats_.drawCalls;
    stats_.instances += static_cast<int>(b.copies.size());
    // 300 indices drawn 20 times count as 100 * 20 = 2000 triangles.
    stats_.triangles += gpu->indexCount / 3 * static_cast<int>(b.copies.size());
  }
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glDisable(GL_CULL_FACE);
}

// Expects the shadow map's framebuffer and viewport to be set. Casters go through the cluster cut
// with the sun's frustum in place of the camera's.
void MeshPass::drawShadowCasters(const std::vector<Item>& items, const std::vector<Batch>& batches,
                                 const Mat4& viewProjection) {
  const Frustum sunView(viewProjection);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // Both faces cast, so open or thin meshes throw a shadow whichever way they face the sun.
  glDisable(GL_CULL_FACE);
  // Pushes the casters' depth back a little along their slope, so lit surfaces do not shadow themselves.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  // The depth programs are bound directly and not through use(), so current_ would no longer tell
  // the truth.
  current_ = nullptr;
  if (GlProgram* p = programs_.depth(false); p && !items.empty()) {
    p->use();
    p->set("uViewProjection", viewProjection);
    for (const Item& item : items) {
      const GpuMesh* gpu = meshes_.get(item.mesh);
      if (!gpu) continue;
      p->set("uModel", item.model);
      glBindVertexArray(gpu->vao);
      rangesOf(*gpu, item, &sunView, ranges_);
      for (const Range& range : ranges_) {
        glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(range.first) * sizeof(unsigned)));
        ++stats_.shadowDrawCalls;
        stats_.shadowTriangles += range.count / 3;
      }
    }
  }
  if (GlProgram* p = programs_.depth(true); p && !batches.empty()) {
    p->use();
    p->set("uViewProjection", viewProjection);
    const unsigned buffer = instanceBuffer();
    for (const Batch& b : batches) {
      if (b.copies.empty()) continue;
      const GpuMesh* gpu = meshes_.getInstanced(b.mesh, buffer);
      if (!gpu) continue;
      glBindBuffer(GL_ARRAY_BUFFER, buffer);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.copies.size() * sizeof(InstanceData)),
                   b.copies.data(), GL_STREAM_DRAW);
      glBindVertexArray(gpu->instancedVao);
      glDrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(b.copies.size()));
      ++stats_.shadowDrawCalls;
      stats_.shadowTriangles += gpu->indexCount / 3 * static_cast<int>(b.copies.size());
    }
  }
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glDisable(GL_POLYGON_OFFSET_FILL);
  // The next use() binds its program afresh and sends the view's uniforms again.
  current_ = nullptr;
  prepared_.clear();
}

}  // namespace offroad
