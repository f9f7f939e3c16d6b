#include "platform/render/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/FrameLighting.h"
#include "platform/scene/Camera.h"
#include "platform/scene/MeshFilter.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/ParticleEmitter.h"
#include "platform/scene/RenderSettings.h"

namespace offroad {
namespace {

const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(uNormalMatrix) * aNormal;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

const char* kMeshFragment = R"(#version 330 core
const int kMaxLights = 8;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform vec4 uTint;
uniform vec4 uEmission;
uniform int uLit;
uniform vec3 uTowardsSun;
uniform vec4 uSun;
uniform vec4 uAmbient;
uniform int uLightCount;
uniform vec3 uLightPosition[kMaxLights];
uniform vec3 uLightColor[kMaxLights];
uniform vec3 uLightDirection[kMaxLights];
uniform float uLightRange[kMaxLights];
uniform float uLightCosOuter[kMaxLights];
uniform float uLightCosInner[kMaxLights];
uniform vec3 uCameraPosition;
uniform int uFog;
uniform vec4 uFogColor;
uniform float uFogStart, uFogEnd;
out vec4 fragColor;
void main() {
  vec4 base = vColor * uTint;
  vec3 light = vec3(1.0);
  if (uLit == 1) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    light = uAmbient.rgb + uSun.rgb * max(dot(n, uTowardsSun), 0.0);
    for (int i = 0; i < uLightCount; ++i) {
      vec3 d = uLightPosition[i] - vWorld;
      float dist = length(d);
      vec3 l = d / max(dist, 1e-4);
      float fade = clamp(1.0 - dist / uLightRange[i], 0.0, 1.0);
      float cone = 1.0;
      if (uLightCosOuter[i] > -1.5) cone = smoothstep(uLightCosOuter[i], uLightCosInner[i], dot(-l, uLightDirection[i]));
      // Wrapped so that lamps also light surfaces they graze (head lights on the road ahead).
      float facing = clamp(dot(n, l) * 0.6 + 0.4, 0.0, 1.0);
      light += uLightColor[i] * facing * fade * fade * cone;
    }
  }
  vec3 c = base.rgb * light + uEmission.rgb;
  if (uFog == 1) {
    float f = clamp((length(vWorld - uCameraPosition) - uFogStart) / (uFogEnd - uFogStart), 0.0, 1.0);
    c = mix(c, uFogColor.rgb, f);
  }
  fragColor = vec4(c, base.a);
}
)";

// View frustum as six planes (a x + b y + c z + d >= 0 inside), for skipping meshes out of view.
struct Frustum {
  Vec4 planes[6];
  explicit Frustum(const Mat4& m) {
    auto row = [&](int r) { return Vec4{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
    const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto add = [](Vec4 a, Vec4 b, float s) { return Vec4{a.x + b.x * s, a.y + b.y * s, a.z + b.z * s, a.w + b.w * s}; };
    planes[0] = add(r3, r0, 1);
    planes[1] = add(r3, r0, -1);
    planes[2] = add(r3, r1, 1);
    planes[3] = add(r3, r1, -1);
    planes[4] = add(r3, r2, 1);
    planes[5] = add(r3, r2, -1);
    for (Vec4& p : planes) {
      const float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
      if (len > 0) p = {p.x / len, p.y / len, p.z / len, p.w / len};
    }
  }
  bool seesSphere(const Vec3& c, float radius) const {
    for (const Vec4& p : planes)
      if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -radius) return false;
    return true;
  }
};

Mat4 normalMatrix(const Mat4& model) {
  const Mat4 inv = model.inverse();
  Mat4 t;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) t.at(r, c) = inv.at(c, r);
  return t;
}

}  // namespace

struct SceneRenderer::DrawItem {
  std::shared_ptr<Mesh> mesh;
  Mat4 model;
  const MeshRenderer* renderer;  // nullptr for terrain
  float distance;
};

bool SceneRenderer::init(std::string& error) {
  if (!meshProgram_.build(kMeshVertex, kMeshFragment, error)) {
    error = "mesh " + error;
    return false;
  }
  return sky_.init(error) && particles_.init(error) && debugLines_.init(error);
}

void SceneRenderer::endFrame() { meshes_.sweep(); }

void SceneRenderer::sceneChanged() {
  targets_.clear();
  terrain_.clear();
}

void SceneRenderer::draw(Scene& scene, unsigned frameBuffer, int width, int height,
                         const std::vector<DebugLine>* debugLines) {
  stats_ = {};
  std::vector<Camera*> cameras;
  for (Camera* c : scene.findObjectsOfType<Camera>())
    if (c->isActiveAndEnabled()) cameras.push_back(c);
  // Cameras drawing into textures go first, so the screen cameras' UI sees this frame's pictures.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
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
  }
  Camera* main = nullptr;
  for (Camera* c : cameras) {
    if (!drawCamera(scene, *c, frameBuffer, width, height) || !c->targetTexture.empty()) continue;
    if (!main || main->gameObject().tag != "MainCamera") main = c;
  }
  if (main && debugLines && !debugLines->empty()) {
    // Over the world, in the main camera's viewport (drawCamera has set its aspect).
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    const float vx = std::clamp(main->viewportX, 0.f, 1.f), vy = std::clamp(main->viewportY, 0.f, 1.f);
    const float vw = std::clamp(main->viewportWidth, 0.f, 1.f - vx), vh = std::clamp(main->viewportHeight, 0.f, 1.f - vy);
    const int px = static_cast<int>(std::lround(vx * width)), py = static_cast<int>(std::lround(vy * height));
    const int pw = static_cast<int>(std::lround(vw * width)), ph = static_cast<int>(std::lround(vh * height));
    glViewport(px, py, pw, ph);
    glScissor(px, py, pw, ph);
    glEnable(GL_SCISSOR_TEST);
    debugLines_.draw(*debugLines, main->projectionMatrix() * main->viewMatrix());
  }
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
}

bool SceneRenderer::drawCamera(Scene& scene, Camera& camera, unsigned frameBuffer, int width, int height) {
  int targetW = width, targetH = height;
  if (!camera.targetTexture.empty()) {
    const RenderTarget& t = targets_.acquire(camera.targetTexture, camera.targetWidth, camera.targetHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    targetW = t.width;
    targetH = t.height;
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
  }
  const float vx = std::clamp(camera.viewportX, 0.f, 1.f), vy = std::clamp(camera.viewportY, 0.f, 1.f);
  const float vw = std::clamp(camera.viewportWidth, 0.f, 1.f - vx), vh = std::clamp(camera.viewportHeight, 0.f, 1.f - vy);
  const int px = static_cast<int>(std::lround(vx * targetW)), py = static_cast<int>(std::lround(vy * targetH));
  const int pw = static_cast<int>(std::lround(vw * targetW)), ph = static_cast<int>(std::lround(vh * targetH));
  if (pw <= 0 || ph <= 0) return false;
  ++stats_.cameras;
  glViewport(px, py, pw, ph);
  glScissor(px, py, pw, ph);
  glEnable(GL_SCISSOR_TEST);
  camera.aspect = static_cast<float>(pw) / static_cast<float>(ph);

  const Mat4 viewProjection = camera.projectionMatrix() * camera.viewMatrix();
  const Vec3 eye = camera.transform().position();
  const Quat eyeTurn = camera.transform().rotation();
  const RenderSettings& settings = scene.system<RenderSettings>();
  const FrameLighting lighting = FrameLighting::gather(scene, settings, eye);

  if (camera.clearsDepthOnly) {
    glClear(GL_DEPTH_BUFFER_BIT);
  } else if (camera.clearsToSky) {
    glClear(GL_DEPTH_BUFFER_BIT);
    sky_.draw(viewProjection, settings, lighting.towardsSun, lighting.sun);
  } else {
    const Color& c = camera.clearColor;
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  // Gather what this camera sees.
  const Frustum frustum(viewProjection);
  std::vector<DrawItem> opaque, transparent;
  std::vector<const ParticleEmitter*> emitters;
  auto consider = [&](const std::shared_ptr<Mesh>& mesh, const Mat4& model, const MeshRenderer* r) {
    const Bounds& b = mesh->bounds();
    const Vec3 centre = model.multiplyPoint(b.center);
    const Vec3 sx = model.multiplyVector({b.extents.x, 0, 0}), sy = model.multiplyVector({0, b.extents.y, 0}),
               sz = model.multiplyVector({0, 0, b.extents.z});
    const float radius = sx.length() + sy.length() + sz.length();
    if (!frustum.seesSphere(centre, radius)) return;
    DrawItem item{mesh, model, r, (centre - eye).length()};
    if (r && (r->transparent || r->color.a < 1)) transparent.push_back(std::move(item));
    else opaque.push_back(std::move(item));
  };
  for (const auto& owned : scene.objects()) {
    GameObject& o = *owned;
    if (o.isBeingRemoved() || !o.activeInHierarchy()) continue;
    if ((camera.cullingMask & (1u << (o.layer & 31))) == 0) continue;
    if (auto* r = o.getComponent<MeshRenderer>(); r && r->enabled())
      if (auto* f = o.getComponent<MeshFilter>(); f && f->sharedMesh)
        consider(f->sharedMesh, o.transform().localToWorld(), r);
    for (const ParticleEmitter* e : o.getComponents<ParticleEmitter>())
      if (e->particleCount() > 0) emitters.push_back(e);
  }
  for (const TerrainMeshes::Piece& piece : terrain_.collect(scene, camera.cullingMask))
    consider(piece.mesh, piece.model, nullptr);

  std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
  std::sort(transparent.begin(), transparent.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
  drawMeshes(opaque, viewProjection, lighting, eye, false);
  drawMeshes(transparent, viewProjection, lighting, eye, true);
  stats_.particles += particles_.draw(emitters, viewProjection, eye, eyeTurn, lighting);
  return true;
}

void SceneRenderer::drawMeshes(const std::vector<DrawItem>& items, const Mat4& viewProjection,
                               const FrameLighting& lighting, const Vec3& cameraPosition, bool transparent) {
  if (items.empty()) return;
  GlProgram& p = meshProgram_;
  p.use();
  p.set("uViewProjection", viewProjection);
  p.set("uTowardsSun", lighting.towardsSun);
  p.set("uSun", lighting.sun);
  p.set("uAmbient", lighting.ambient);
  p.set("uLightCount", lighting.lightCount);
  p.set("uLightPosition", lighting.lightPosition, lighting.lightCount);
  p.set("uLightColor", lighting.lightColor, lighting.lightCount);
  p.set("uLightDirection", lighting.lightDirection, lighting.lightCount);
  p.set("uLightRange", lighting.lightRange, lighting.lightCount);
  p.set("uLightCosOuter", lighting.lightCosOuter, lighting.lightCount);
  p.set("uLightCosInner", lighting.lightCosInner, lighting.lightCount);
  p.set("uCameraPosition", cameraPosition);
  p.set("uFogColor", lighting.fogColor);
  p.set("uFogStart", lighting.fogStart);
  p.set("uFogEnd", lighting.fogEnd);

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
  for (const DrawItem& item : items) {
    const GpuMesh* gpu = meshes_.get(item.mesh);
    if (!gpu) continue;
    const MeshRenderer* r = item.renderer;
    if (!r || r->cullBackFaces) glEnable(GL_CULL_FACE);
    else glDisable(GL_CULL_FACE);
    p.set("uModel", item.model);
    p.set("uNormalMatrix", normalMatrix(item.model));
    p.set("uTint", r ? r->color : Color::white());
    p.set("uEmission", r ? r->emission : Color::black());
    p.set("uLit", !r || r->lit ? 1 : 0);
    p.set("uFog", lighting.fog && (!r || r->receivesFog) ? 1 : 0);
    glBindVertexArray(gpu->vao);
    glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += gpu->indexCount / 3;
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
}

}  // namespace offroad
