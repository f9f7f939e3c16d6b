/*
 * Turns live particles into camera-facing quads and draws them as round, soft-edged discs, fogged
 * like the rest of the scene. The draw call gathers particles of all given emitters into one list,
 * sorts it from far to near and sends it out in runs that share a blend mode. It relies on init
 * having built the shader and the vertex layout first. Depth is tested but not written, so opaque
 * surfaces already drawn hide particles while particles never hide each other.
 */
#include "platform/render/ParticleRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/math/MathUtil.h"
#include "platform/scene/ParticleEmitter.h"

namespace offroad {
namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vUv;
out vec3 vWorld;
void main() {
  vColor = aColor;
  vUv = aUv;
  vWorld = aPosition;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The quad's uv becomes a distance r from its centre: full strength up to 0.4, fading to nothing
// at 1, so the corners (r about 1.41) are discarded and a disc remains. Fog grows linearly, so
// with a start of 50 and an end of 150 a particle 100 away gets f = 0.5. Additive particles lose
// alpha instead of turning fog-coloured, because adding the fog colour would make distant ones
// glow.
const char* kFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
in vec3 vWorld;
uniform vec3 uCameraPosition;
uniform int uFog;
uniform vec4 uFogColor;
uniform float uFogStart, uFogEnd;
uniform int uAdditive;
out vec4 fragColor;
void main() {
  float r = length(vUv * 2.0 - 1.0);
  float a = vColor.a * (1.0 - smoothstep(0.4, 1.0, r));
  if (a <= 0.002) discard;
  vec3 c = vColor.rgb;
  if (uFog == 1) {
    float f = clamp((length(vWorld - uCameraPosition) - uFogStart) / (uFogEnd - uFogStart), 0.0, 1.0);
    if (uAdditive == 1) a *= 1.0 - f; else c = mix(c, uFogColor.rgb, f);
  }
  fragColor = vec4(c, a);
}
)";

}  // namespace

bool ParticleRenderer::init(std::string& error) {
  if (!program_.build(kVertex, kFragment, error)) {
    error = "particle " + error;
    return false;
  }
  // The entries follow the shader's locations 0, 1 and 2; a change to Vertex or to the shader's
  // inputs has to be made in both.
  buffer_.create(sizeof(Vertex),
                 {{3, offsetof(Vertex, position)}, {4, offsetof(Vertex, color)}, {2, offsetof(Vertex, uv)}});
  return true;
}

int ParticleRenderer::draw(const std::vector<const ParticleEmitter*>& emitters, const Mat4& viewProjection,
                           const Vec3& cameraPosition, const Quat& cameraRotation, const FrameLighting& lighting) {
  struct Item {
    const ParticleEmitter* emitter;
    const Particle* particle;
    // Squared distance: it sorts the same as the true one and saves a square root per particle.
    float distance;
  };
  // Items point into the emitters' own particle lists, so those must not change until the call
  // returns.
  std::vector<Item> items;
  for (const ParticleEmitter* e : emitters)
    for (const Particle& p : e->particles()) items.push_back({e, &p, (p.position - cameraPosition).sqrLength()});
  if (items.empty()) return 0;
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.distance > b.distance; });

  const Vec3 right = cameraRotation * Vec3::right(), up = cameraRotation * Vec3::up();
  program_.use();
  program_.set("uViewProjection", viewProjection);
  program_.set("uCameraPosition", cameraPosition);
  program_.set("uFog", lighting.fog ? 1 : 0);
  program_.set("uFogColor", lighting.fogColor);
  program_.set("uFogStart", lighting.fogStart);
  program_.set("uFogEnd", lighting.fogEnd);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  buffer_.bind();

  // Runs of particles with the same blending are drawn together.
  size_t begin = 0;
  while (begin < items.size()) {
    const bool additive = items[begin].emitter->additive;
    size_t end = begin;
    vertices_.clear();
    for (; end < items.size() && items[end].emitter->additive == additive; ++end) {
      const Item& it = items[end];
      const float half = std::max(it.emitter->sizeOf(*it.particle), 0.f) * 0.5f;
      const Color c = it.emitter->colorOf(*it.particle);
      const float turn = it.particle->rotation * kDegToRad;
      // The camera's axes turned in the screen plane and scaled to half the size. With a size of 2
      // and no rotation the corners lie 1 unit to each side; at 90 degrees r becomes up and u
      // becomes minus right.
      const Vec3 r = (right * std::cos(turn) + up * std::sin(turn)) * half;
      const Vec3 u = (up * std::cos(turn) - right * std::sin(turn)) * half;
      const Vec3 p = it.particle->position;
      const Vertex a{p - r - u, c, {0, 0}}, b{p + r - u, c, {1, 0}}, cc{p + r + u, c, {1, 1}}, d{p - r + u, c, {0, 1}};
      vertices_.insert(vertices_.end(), {a, b, cc, a, cc, d});
    }
    // Only neighbours in the sorted list share a run, since gathering all additive particles would
    // break the far-to-near order: additive, additive, normal, additive takes three draw calls.
    glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    program_.set("uAdditive", additive ? 1 : 0);
    buffer_.upload(vertices_.data(), vertices_.size() * sizeof(Vertex));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    begin = end;
  }
  StreamVertexBuffer::unbind();
  // Depth writes must come back on, because glClear skips the depth buffer while they are masked.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  return static_cast<int>(items.size());
}

}  // namespace offroad
