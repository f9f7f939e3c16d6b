/*
 * Draws the sky as a coarse grid over the whole screen, with a separate additive quad for the
 * sun's disc. `init` builds both programs, the grid's buffers and the cloud texture, and must
 * succeed before `draw`. For each frame `draw` turns the camera's axes into uniforms from which
 * the vertex shader finds a direction per grid corner; the fragment shader adds only the clouds.
 * The disc is placed on the CPU and drawn last, over the finished sky.
 */
#include "platform/render/SkyRenderer.h"

#include <epoxy/gl.h>

#include <cmath>
#include <vector>

#include "platform/math/MathUtil.h"
#include "platform/scene/Picture.h"
#include "platform/scene/ProceduralPictures.h"
#include "platform/scene/RenderSettings.h"

namespace offroad {
namespace {

// Grid cells across and up the screen.
constexpr int kColumns = 24, kRows = 16;

// The halo is the cosine of the angle to the sun raised to the 64th power by repeated squaring: 10
// degrees away it is about 0.37, then scaled by 0.25. The ground colour is complete once `dir.y`
// falls to -1/6. Adding 0.12 to the divisor keeps the cloud coordinates finite at the horizon.
// Setting z equal to w puts each vertex at depth 1, the far plane.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aNdc;
uniform vec3 uRight, uUp, uForward;
uniform vec4 uHorizon, uTop, uGround, uSunColor, uCloudColor;
uniform vec3 uTowardsSun;
uniform int uClouds;
uniform vec2 uCloudOffset;
out vec3 vSky;
out vec2 vCloudUv;
out float vCloudShare;
void main() {
  vec3 dir = normalize(uForward + uRight * aNdc.x + uUp * aNdc.y);
  vec3 c = dir.y >= 0.0 ? mix(uHorizon.rgb, uTop.rgb, sqrt(dir.y)) : mix(uHorizon.rgb, uGround.rgb, clamp(-dir.y * 6.0, 0.0, 1.0));
  float d = max(dot(dir, uTowardsSun), 0.0);
  float halo = d * d; halo *= halo; halo *= halo; halo *= halo; halo *= halo; halo *= halo;
  vSky = c + uSunColor.rgb * halo * 0.25;
  // The cloud layer seen through this direction, flattened towards the horizon, and lit by the sun's halo.
  vCloudUv = dir.xz / (max(dir.y, 0.0) + 0.12) * 0.2 + uCloudOffset;
  vCloudShare = uClouds == 1 ? smoothstep(0.015, 0.2, dir.y) : 0.0;
  gl_Position = vec4(aNdc, 1.0, 1.0);
}
)";

// Noise below `uCloudEdge` shows plain sky and noise 0.3 above it the thickest cloud, which still
// lets 7 percent of the sky through. A cover of 0.4 gives an edge of 0.6, so clouds are thickest
// from 0.9.
const char* kFragment = R"(#version 330 core
in vec3 vSky;
in vec2 vCloudUv;
in float vCloudShare;
uniform sampler2D uCloudMap;
uniform vec4 uCloudColor;
uniform float uCloudEdge;
out vec4 fragColor;
void main() {
  vec3 c = vSky;
  if (vCloudShare > 0.0) {
    float n = texture(uCloudMap, vCloudUv).r;
    c = mix(c, uCloudColor.rgb * (0.72 + 0.34 * n), smoothstep(uCloudEdge, uCloudEdge + 0.3, n) * vCloudShare * 0.93);
  }
  fragColor = vec4(c, 1.0);
}
)";

// The sun's disc: a quad around the sun's place on the screen, bright in a soft-edged circle.
const char* kDiscVertex = R"(#version 330 core
uniform vec2 uCentre;
uniform vec2 uHalfSize;
out vec2 vAt;
void main() {
  vec2 corner = vec2((gl_VertexID & 1) == 1 ? 1.0 : -1.0, (gl_VertexID & 2) == 2 ? 1.0 : -1.0);
  vAt = corner;
  gl_Position = vec4(uCentre + corner * uHalfSize, 1.0, 1.0);
}
)";

const char* kDiscFragment = R"(#version 330 core
in vec2 vAt;
uniform vec4 uSunColor;
out vec4 fragColor;
void main() {
  float r = dot(vAt, vAt);
  float a = (1.0 - smoothstep(0.55, 1.0, r)) * 0.8;
  if (a <= 0.0) discard;
  fragColor = vec4(uSunColor.rgb * a, 1.0);
}
)";

}  // namespace

// Needs a current GL context if `init` got as far as making objects; names still 0 are skipped.
SkyRenderer::~SkyRenderer() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (discVao_) glDeleteVertexArrays(1, &discVao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (cloudTexture_) glDeleteTextures(1, &cloudTexture_);
}

// On failure `error` is prefixed with "sky " and none of the buffers or textures below have been
// made.
bool SkyRenderer::init(std::string& error) {
  if (!program_.build(kVertex, kFragment, error) || !disc_.build(kDiscVertex, kDiscFragment, error)) {
    error = "sky " + error;
    return false;
  }
  std::vector<float> corners;
  // The loops include the last row and column, since 24 by 16 cells need 25 by 17 = 425 corners.
  for (int r = 0; r <= kRows; ++r)
    for (int c = 0; c <= kColumns; ++c) {
      corners.push_back(-1.f + 2.f * static_cast<float>(c) / kColumns);
      corners.push_back(-1.f + 2.f * static_cast<float>(r) / kRows);
    }
  std::vector<unsigned> indices;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      // `a` and `b` are a cell's lower corners, `d` and `e` the ones above. For r = 1, c = 2 they
      // are 27, 28, 52 and 53.
      const unsigned a = static_cast<unsigned>(r * (kColumns + 1) + c), b = a + 1, d = a + kColumns + 1, e = d + 1;
      indices.insert(indices.end(), {a, b, e, a, e, d});
    }
  indexCount_ = static_cast<int>(indices.size());
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(float)), corners.data(), GL_STATIC_DRAW);
  // The vertex array records this binding, so it has to be bound here; `draw` then binds only the
  // vertex array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)), indices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindVertexArray(0);
  // The disc's corners come from `gl_VertexID`, so this array has no attributes, but a core
  // profile still needs one bound to draw.
  glGenVertexArrays(1, &discVao_);

  // Soft clouds need no mipmaps: plain bilinear filtering, the cheapest lookup a software renderer has.
  const Picture clouds = ProceduralPictures::clouds(256);
  glGenTextures(1, &cloudTexture_);
  glBindTexture(GL_TEXTURE_2D, cloudTexture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, clouds.width(), clouds.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               clouds.bytes().data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Cloud coordinates run far past 0..1 and drift with the wind, so the texture has to repeat.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glBindTexture(GL_TEXTURE_2D, 0);
  return true;
}

// Leaves the depth test on with GL_LEQUAL, depth writes on, and blending and face culling off,
// whatever they were before.
void SkyRenderer::draw(const Quat& rotation, float tanHalfX, float tanHalfY, const RenderSettings& s,
                       const Vec3& towardsSun, const Color& sun, bool clouds, float seconds) {
  glEnable(GL_DEPTH_TEST);
  // The sky's depth of 1 equals the cleared depth, so a strict GL_LESS would reject it where
  // nothing was drawn.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  program_.use();
  // Right and up are scaled by the tangents, so screen coordinates of -1..1 reach exactly the
  // edges of the view. With tangents of 0 each corner gets the forward direction.
  program_.set("uRight", rotation * Vec3::right() * tanHalfX);
  program_.set("uUp", rotation * Vec3::up() * tanHalfY);
  program_.set("uForward", rotation * Vec3::forward());
  program_.set("uHorizon", s.skyHorizonColor);
  program_.set("uTop", s.skyTopColor);
  program_.set("uGround", s.skyGroundColor);
  program_.set("uSunColor", sun);
  program_.set("uTowardsSun", towardsSun);
  const bool showClouds = clouds && s.cloudCover > 0.001f;
  program_.set("uClouds", showClouds ? 1 : 0);
  if (showClouds) {
    // The clouds use unit 3, and unit 0 is made active again so that later binds do not land on
    // unit 3.
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, cloudTexture_);
    glActiveTexture(GL_TEXTURE0);
    program_.set("uCloudMap", 3);
    program_.set("uCloudEdge", 1.f - clampf(s.cloudCover, 0, 1));
    program_.set("uCloudColor", s.cloudColor);
    // The layer is about 1 km up: one repeat of the texture spans some 5 km of it.
    const float metresPerRepeat = 5000;
    // Whole repeats look alike, so only the fraction is kept, which stays precise in the shader.
    // Wind of 10 m/s for 600 s moves 6000 m, or 1.2 repeats, and gives 0.2.
    program_.set("uCloudOffset", Vec2{std::fmod(s.windVelocity.x * seconds / metresPerRepeat, 1.f),
                                      std::fmod(s.windVelocity.y * seconds / metresPerRepeat, 1.f)});
  }
  glBindVertexArray(vao_);
  glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);

  // The sun's disc where the sun is in front of the camera.
  const Vec3 local = rotation.inverse() * towardsSun;
  // The limit on z rules out a sun behind the camera and a division by almost zero; the tangent
  // checks rule out an orthographic camera.
  if (s.sunDisc && local.z > 0.05f && tanHalfX > 0 && tanHalfY > 0) {
    const float x = local.x / local.z / tanHalfX, y = local.y / local.z / tanHalfY;
    // About 2.5 degrees across.
    const float half = 0.022f / local.z;
    // The margin of one half size keeps the disc until its last edge has left the screen.
    if (std::fabs(x) < 1 + half / tanHalfX && std::fabs(y) < 1 + half / tanHalfY) {
      glEnable(GL_BLEND);
      // The disc's light is added to the sky behind it; its shader has already multiplied the
      // colour by the strength.
      glBlendFunc(GL_ONE, GL_ONE);
      disc_.use();
      disc_.set("uCentre", Vec2{x, y});
      disc_.set("uHalfSize", Vec2{half / tanHalfX, half / tanHalfY});
      disc_.set("uSunColor", sun);
      glBindVertexArray(discVao_);
      glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
      glDisable(GL_BLEND);
    }
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

}  // namespace offroad
