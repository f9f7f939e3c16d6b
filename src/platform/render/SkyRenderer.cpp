#include "platform/render/SkyRenderer.h"

#include <epoxy/gl.h>

#include "platform/scene/RenderSettings.h"

namespace offroad {
namespace {

const char* kVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  // One triangle that covers the screen.
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec4 uHorizon, uTop, uGround, uSunColor;
uniform vec3 uTowardsSun;
uniform int uSunDisc;
out vec4 fragColor;
void main() {
  vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
  vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
  vec3 c;
  if (dir.y >= 0.0) c = mix(uHorizon.rgb, uTop.rgb, pow(dir.y, 0.6));
  else c = mix(uHorizon.rgb, uGround.rgb, clamp(-dir.y * 6.0, 0.0, 1.0));
  if (uSunDisc == 1) {
    float d = dot(dir, uTowardsSun);
    c += uSunColor.rgb * (smoothstep(0.9990, 0.9995, d) * 0.8 + pow(max(d, 0.0), 64.0) * 0.25);
  }
  fragColor = vec4(c, 1.0);
}
)";

}  // namespace

SkyRenderer::~SkyRenderer() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool SkyRenderer::init(std::string& error) {
  if (!program_.build(kVertex, kFragment, error)) {
    error = "sky " + error;
    return false;
  }
  glGenVertexArrays(1, &vao_);
  return true;
}

void SkyRenderer::draw(const Mat4& viewProjection, const RenderSettings& s, const Vec3& towardsSun, const Color& sun) {
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  program_.use();
  program_.set("uInverseViewProjection", viewProjection.inverse());
  program_.set("uHorizon", s.skyHorizonColor);
  program_.set("uTop", s.skyTopColor);
  program_.set("uGround", s.skyGroundColor);
  program_.set("uSunColor", sun);
  program_.set("uTowardsSun", towardsSun);
  program_.set("uSunDisc", s.sunDisc ? 1 : 0);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

}  // namespace offroad
