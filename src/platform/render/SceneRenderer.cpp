/*
 * Draws a scene through its cameras. draw() orders the cameras, gathers drawables and lighting
 * once, and hands both to drawCamera() for each view, which culls, renders shadows and then issues
 * the passes. All of them add to the same stats_, which draw() clears first. init() has to succeed
 * before draw(), and a current OpenGL context is needed throughout, also in the destructor.
 */
#include "platform/render/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/math/MathUtil.h"
#include "platform/render/FrameLighting.h"
#include "platform/render/Frustum.h"
#include "platform/render/PassClock.h"
#include "platform/render/PictureUpload.h"
#include "platform/render/SceneDrawables.h"
#include "platform/render/ShadowFit.h"
#include "platform/scene/Camera.h"
#include "platform/scene/MeshInstances.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/ProceduralPictures.h"
#include "platform/scene/RenderSettings.h"

namespace offroad {
namespace {

/// Clip space (-1..1) to texture space (0..1), depth included.
Mat4 clipToTexture() {
  // Each axis becomes 0.5 * v + 0.5, so -1 maps to 0 and 1 maps to 1.
  Mat4 m;
  for (int i = 0; i < 3; ++i) {
    m.at(i, i) = 0.5f;
    m.at(i, 3) = 0.5f;
  }
  return m;
}

/// The copies of `mi` seen through `frustum` from `eye`, one batch per level of detail. `coarser` picks the
/// next simpler level than the camera would (shadows need less detail).
void addInstances(const MeshInstances& mi, const Frustum& frustum, const Vec3& eye, float detail, float maxDistance,
                  bool coarser, std::vector<MeshPass::Batch>& out) {
  // There has to be at least one level, or back() below is undefined; SceneDrawables::gather()
  // lets only such instances through.
  const size_t levels = mi.levels.size();
  const float reach = std::min(mi.levels.back().maxDistance * detail, maxDistance);
  const size_t first = out.size();
  // Every level gets a batch, even if it stays empty, so that first + l finds it below. With three
  // levels, `coarser` gives the batches meshes 1, 2 and 2.
  for (size_t l = 0; l < levels; ++l) {
    const size_t use = coarser ? std::min(l + 1, levels - 1) : l;
    out.push_back({mi.levels[use].mesh, {}, mi.cullBackFaces, 0});
  }
  for (const MeshInstances::Cell& cell : mi.cells()) {
    if (!frustum.seesSphere(cell.centre, cell.radius)) continue;
    // Compares the nearest point the cell's sphere can have, so a cell is dropped whole only when
    // all of it is out of reach.
    if (distance(cell.centre, eye) - cell.radius > reach) continue;
    for (const int i : cell.members) {
      const Mat4& m = mi.placements()[i];
      const float d = distance(m.multiplyPoint({}), eye);
      if (d > reach) continue;
      // With limits of 50, 100 and 200 and a detail of 1, a copy 120 away passes the first two
      // limits and lands in level 2.
      size_t l = 0;
      while (l + 1 < levels && d > mi.levels[l].maxDistance * detail) ++l;
      InstanceData copy;
      std::copy(std::begin(m.m), std::end(m.m), copy.model);
      copy.tint = mi.tints()[i];
      out[first + l].copies.push_back(copy);
    }
  }
  // Drop the empty levels and those without a mesh.
  out.erase(std::remove_if(out.begin() + static_cast<long>(first), out.end(),
                           [](const MeshPass::Batch& b) { return b.copies.empty() || !b.mesh; }),
            out.end());
}

}  // namespace

// pass_ is declared after programs_, meshes_ and stats_, so what it is handed here is already
// constructed. Keep that order in the header.
SceneRenderer::SceneRenderer(Log& log) : log_(log), meshes_(&log), programs_(log), pass_(programs_, meshes_, stats_) {}

SceneRenderer::~SceneRenderer() {
  // The name stays 0 when init() failed before making the texture.
  if (detailTexture_) glDeleteTextures(1, &detailTexture_);
}

bool SceneRenderer::init(std::string& error) {
  if (!programs_.init(error)) return false;
  detailTexture_ = uploadTiledPicture(ProceduralPictures::terrainDetail(256));
  return sky_.init(error) && particles_.init(error) && debugLines_.init(error);
}

void SceneRenderer::endFrame() {
  meshes_.sweep();
  terrain_.endFrame();
}

void SceneRenderer::sceneChanged() {
  targets_.clear();
  terrain_.clear();
}

void SceneRenderer::draw(Scene& scene, unsigned frameBuffer, int width, int height, float seconds,
                         const std::vector<DebugLine>* debugLines) {
  // The scale is noted from outside through noteResolutionScale(), so it has to survive the reset
  // of the other figures.
  const float scale = stats_.resolutionScale;
  stats_ = {};
  stats_.resolutionScale = scale;
  std::vector<Camera*> cameras;
  for (Camera* c : scene.findObjectsOfType<Camera>())
    if (c->isActiveAndEnabled()) cameras.push_back(c);
  // Cameras drawing into textures go first, so the screen cameras' UI sees this frame's pictures.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
    // Among cameras of the same kind the lower depth draws first; equal depths keep the order in
    // which the scene returned them.
    const bool ta = !a->targetTexture.empty(), tb = !b->targetTexture.empty();
    if (ta != tb) return ta;
    return a->depth < b->depth;
  });
  glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
  glViewport(0, 0, width, height);
  if (cameras.empty()) {
    // Nothing looks at the world: the screen shows black, as an empty scene would.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  const SceneDrawables drawables = SceneDrawables::gather(scene);
  const FrameLighting lighting = FrameLighting::gather(scene, scene.system<RenderSettings>(), {});
  // Drives redrawEvery: at 3, a texture camera redraws when this count divides by 3, and also
  // whenever its target has no texture yet.
  ++frame_;
  PassClock clock(passTiming_, stats_);
  Camera* main = nullptr;
  for (Camera* c : cameras) {
    // A texture camera that drew lately keeps its picture this frame.
    if (!c->targetTexture.empty() && c->redrawEvery > 1 && targets_.texture(c->targetTexture) &&
        frame_ % static_cast<uint64_t>(c->redrawEvery) != 0)
      continue;
    // Texture cameras and cameras with an empty viewport never become the main one, so debug lines
    // always have a real screen view.
    if (!drawCamera(scene, drawables, lighting, *c, frameBuffer, width, height, seconds, clock) ||
        !c->targetTexture.empty())
      continue;
    // Each later screen camera replaces the choice until one tagged "MainCamera" is held; from
    // then on the first tagged one stays.
    if (!main || main->gameObject().tag != "MainCamera") main = c;
  }
  if (main && debugLines && !debugLines->empty()) {
    // Over the world, in the main camera's viewport (drawCamera has set its aspect).
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    // The same clamping and rounding as in drawCamera(), and it has to stay the same, or the lines
    // would shift against the world.
    const float vx = std::clamp(main->viewportX, 0.f, 1.f), vy = std::clamp(main->viewportY, 0.f, 1.f);
    const float vw = std::clamp(main->viewportWidth, 0.f, 1.f - vx), vh = std::clamp(main->viewportHeight, 0.f, 1.f - vy);
    const int px = static_cast<int>(std::lround(vx * width)), py = static_cast<int>(std::lround(vy * height));
    const int pw = static_cast<int>(std::lround(vw * width)), ph = static_cast<int>(std::lround(vh * height));
    glViewport(px, py, pw, ph);
    glScissor(px, py, pw, ph);
    glEnable(GL_SCISSOR_TEST);
    debugLines_.draw(*debugLines, main->projectionMatrix() * main->viewMatrix());
  }
  // A scissor left on would confine later clears and drawing to the last camera's viewport. The
  // rebinding matters when the last camera drew into a texture.
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
}

// Works in three stages: choose what the camera sees, draw the sun's shadow map, then draw the
// view. The choice for shadows is made separately, from the full lists.
bool SceneRenderer::drawCamera(Scene& scene, const SceneDrawables& all, const FrameLighting& lighting, Camera& camera,
                               unsigned frameBuffer, int width, int height, float seconds, PassClock& clock) {
  const bool toScreen = camera.targetTexture.empty();
  // A texture camera's passes count as one.
  auto lap = [&](RenderPass pass) { clock.lap(toScreen ? pass : RenderPass::TextureCameras); };
  unsigned target = frameBuffer;
  int targetW = width, targetH = height;
  if (!toScreen) {
    const RenderTarget& t = targets_.acquire(camera.targetTexture, camera.targetWidth, camera.targetHeight);
    target = t.framebuffer;
    targetW = t.width;
    targetH = t.height;
  }
  // The size is limited to what remains beyond the corner: x 0.5 with width 0.8 becomes 0.5 wide.
  const float vx = std::clamp(camera.viewportX, 0.f, 1.f), vy = std::clamp(camera.viewportY, 0.f, 1.f);
  const float vw = std::clamp(camera.viewportWidth, 0.f, 1.f - vx), vh = std::clamp(camera.viewportHeight, 0.f, 1.f - vy);
  const int px = static_cast<int>(std::lround(vx * targetW)), py = static_cast<int>(std::lround(vy * targetH));
  const int pw = static_cast<int>(std::lround(vw * targetW)), ph = static_cast<int>(std::lround(vh * targetH));
  // Leaves before the camera is counted, and keeps the aspect below from dividing by zero.
  if (pw <= 0 || ph <= 0) return false;
  ++stats_.cameras;
  // Has to be set before projectionMatrix() is called, here and later for the debug lines in
  // draw().
  camera.aspect = static_cast<float>(pw) / static_cast<float>(ph);

  const Mat4 viewProjection = camera.projectionMatrix() * camera.viewMatrix();
  const Vec3 eye = camera.transform().position();
  const Quat eyeTurn = camera.transform().rotation();
  const RenderSettings& settings = scene.system<RenderSettings>();
  const RenderQuality& q = quality_;
  float maxDistance = camera.farClip;
  if (lighting.fog) maxDistance = std::min(maxDistance, lighting.fogEnd);
  const float detail = q.detailDistance;

  // What this camera sees.
  const Frustum frustum(viewProjection);
  std::vector<MeshPass::Item> opaque, transparent, terrain;
  for (const SceneDrawables::Item& d : all.meshes) {
    if ((camera.cullingMask & d.layerBit) == 0 || !frustum.seesSphere(d.centre, d.radius)) continue;
    const float dist = distance(d.centre, eye);
    // A cullDistance of 0 or less means no limit of its own. One of 200 at a detail of 0.5 gives
    // 100, unless maxDistance is nearer.
    const float reach = d.renderer->cullDistance > 0 ? std::min(d.renderer->cullDistance * detail, maxDistance) : maxDistance;
    if (dist - d.radius > reach) continue;
    // Measured from the centre, while the cull above uses the sphere's near side, so a big mesh
    // may switch to its far version while its edge is still close.
    const bool far = d.renderer->farMesh && d.renderer->farDistance > 0 && dist > d.renderer->farDistance * detail;
    MeshPass::Item item{far ? d.renderer->farMesh : d.mesh, d.model, d.renderer, d.centre, d.radius, dist, reach};
    if (d.renderer->transparent || d.renderer->color.a < 1) transparent.push_back(std::move(item));
    else opaque.push_back(std::move(item));
  }
  std::vector<MeshPass::Batch> batches;
  for (const SceneDrawables::Instances& mi : all.instances)
    if (camera.cullingMask & mi.layerBit) addInstances(*mi.instances, frustum, eye, detail, maxDistance, false, batches);
  for (const TerrainMeshes::Piece& piece : terrain_.collect(scene, camera.cullingMask, eye, frustum, maxDistance, detail))
    terrain.push_back({piece.mesh, piece.model, nullptr, piece.centre, piece.radius, piece.distance});
  std::vector<const ParticleEmitter*> emitters;
  for (const SceneDrawables::Emitter& e : all.emitters)
    if (camera.cullingMask & e.layerBit) emitters.push_back(e.emitter);
  auto nearFirst = [](const MeshPass::Item& a, const MeshPass::Item& b) { return a.distance < b.distance; };
  // Near surfaces fill the depth buffer first, so hidden pixels behind them can be rejected early.
  std::sort(opaque.begin(), opaque.end(), nearFirst);
  std::sort(terrain.begin(), terrain.end(), nearFirst);
  // Blending depends on order: what lies behind has to be in the picture before what is in front
  // of it.
  std::sort(transparent.begin(), transparent.end(),
            [](const MeshPass::Item& a, const MeshPass::Item& b) { return a.distance > b.distance; });

  MeshPass::View view;
  view.viewProjection = viewProjection;
  view.eye = eye;
  view.lighting = &lighting;
  view.settings = &settings;
  view.seconds = seconds;
  view.fog = q.fog;
  // Views into textures do without per-object lights, terrain detail, shadows and clouds.
  view.lightsPerObject = toScreen ? q.lightsPerObject : 0;
  view.terrainDetail = q.terrainDetail && toScreen;
  view.detailTexture = detailTexture_;
  view.frustum = &frustum;

  // The sun's shadows, for screen views in perspective.
  if (toScreen && q.shadows && !camera.orthographic && shadowMap_.prepare(q.shadowMapSize)) {
    const float tanHalfY = std::tan(camera.fieldOfView * 0.5f * kDegToRad);
    const float reach = std::min(q.shadowDistance, maxDistance);
    const ShadowFit fit = ShadowFit::fit(Mat4::trs(eye, eyeTurn, Vec3::one()), tanHalfY, camera.aspect,
                                         camera.nearClip, reach, lighting.towardsSun, q.shadowMapSize);
    const Frustum sunView(fit.viewProjection);
    std::vector<MeshPass::Item> casters;
    // Goes through all meshes again rather than the visible ones, because something outside the
    // view can still throw its shadow into it.
    for (const SceneDrawables::Item& d : all.meshes) {
      const MeshRenderer& r = *d.renderer;
      const bool seeThrough = r.transparent || r.color.a < 1;
      if (!r.castsShadows || (seeThrough && !r.transparentShadow) || (camera.cullingMask & d.layerBit) == 0) continue;
      if (!sunView.seesSphere(d.centre, d.radius)) continue;
      // A caster larger than the whole shadowed area is ground (a field, a slab), not something standing on
      // it: it would only shade itself, at the cost of filling the whole map.
      if (d.radius > fit.radius * 2) continue;
      // The map's texels are centimetres across: what a far look leaves out casts nothing there either.
      const std::shared_ptr<Mesh>& cast = r.shadowMesh ? r.shadowMesh : r.farMesh ? r.farMesh : d.mesh;
      casters.push_back({cast, d.model, d.renderer, d.centre, d.radius, 0});
    }
    std::vector<MeshPass::Batch> casterBatches;
    // The reach is widened by the fit's radius, so copies just beyond the shadowed distance can
    // still cast into it.
    for (const SceneDrawables::Instances& mi : all.instances)
      if (mi.instances->castsShadows && (camera.cullingMask & mi.layerBit))
        addInstances(*mi.instances, sunView, eye, detail, reach + fit.radius, true, casterBatches);
    shadowMap_.beginDrawing();
    pass_.drawShadowCasters(casters, casterBatches, fit.viewProjection);
    view.shadows = q.softShadows ? 2 : 1;
    // Read from right to left: world to the sun's clip space, then to texture coordinates for the
    // lookup.
    view.shadowMatrix = clipToTexture() * fit.viewProjection;
    view.shadowTexture = shadowMap_.texture();
    view.shadowTexel = 1.f / static_cast<float>(shadowMap_.size());
    view.shadowNormalOffset = fit.texelMetres * 1.5f;
    // Shadows fade over the last fifth of their reach: at 100 the fade starts at 80 and lasts 20,
    // which hides a hard edge.
    view.shadowFadeStart = reach * 0.8f;
    view.shadowFadeLength = reach * 0.2f;
    lap(RenderPass::Shadows);
  }

  // Bound only now, because the shadow map was drawn in between.
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(px, py, pw, ph);
  glScissor(px, py, pw, ph);
  // glClear ignores the viewport but respects the scissor; without it, one camera's clear would
  // wipe the other viewports.
  glEnable(GL_SCISSOR_TEST);
  // glClear leaves depth untouched while depth writes are off, so they are switched on first.
  glDepthMask(GL_TRUE);
  // Colour is not cleared for a sky camera, since the sky is drawn later, nor for a depth-only
  // one, which keeps the picture beneath it.
  if (camera.clearsDepthOnly || camera.clearsToSky) {
    glClear(GL_DEPTH_BUFFER_BIT);
  } else {
    const Color& c = camera.clearColor;
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  // The view holds pointers to this call's frustum and lighting, so it must not be used after
  // drawCamera() returns.
  pass_.begin(view);
  pass_.drawItems(opaque, false);
  lap(RenderPass::Opaque);
  pass_.drawBatches(batches);
  lap(RenderPass::Scenery);
  pass_.drawTerrain(terrain);
  lap(RenderPass::Terrain);
  if (camera.clearsToSky && !camera.clearsDepthOnly) {
    const float tanHalfY = camera.orthographic ? 0.f : std::tan(camera.fieldOfView * 0.5f * kDegToRad);
    sky_.draw(eyeTurn, tanHalfY * camera.aspect, tanHalfY, settings, lighting.towardsSun, lighting.sun,
              q.clouds && toScreen, seconds);
    lap(RenderPass::Sky);
  }
  // Comes after the sky, so that see-through surfaces blend over it instead of being covered by
  // it.
  pass_.drawItems(transparent, true);
  // Added up, since several cameras can draw particles in one frame.
  stats_.particles += particles_.draw(emitters, viewProjection, eye, eyeTurn, lighting);
  lap(RenderPass::Transparent);
  return true;
}

}  // namespace offroad
