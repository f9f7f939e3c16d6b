/*
 * Puts together the GLSL source of the world's shader variants. One vertex and one fragment text
 * keep their effects behind preprocessor tests, and prelude() writes the defines that switch them
 * on. Both stages of a program must be given the same variant, because the defines decide which
 * values pass between them. The shadow map uses a separate, much shorter pair that works out
 * position only. Uniform names and attribute locations are a contract with MeshPass and the vertex
 * arrays, so a change here needs the same change there.
 */
#include "platform/render/MeshShaders.h"

namespace offroad {
namespace {

// The version line has to come first, as GLSL allows only comments and blanks before it. Terrain
// with lamps and shadows 2 gives LAMPS 1, SHADOWS 2 and TERRAIN 1 after it. The kinds exclude one
// another, and a plain mesh adds no define, so the tests for terrain, water and glint all fail.
std::string prelude(const MeshVariant& v) {
  std::string s = "#version 330 core\n";
  if (v.instanced) s += "#define INSTANCED 1\n";
  if (v.lamps) s += "#define LAMPS 1\n";
  // Left out altogether at 0, because the bodies use #ifdef, which would also accept a define of
  // 0. The value matters in the fragment text: 2 averages four lookups around the point for a
  // softer edge, otherwise one is made.
  if (v.shadows > 0) s += "#define SHADOWS " + std::to_string(v.shadows) + "\n";
  switch (v.kind) {
    case MeshVariant::Kind::Terrain: s += "#define TERRAIN 1\n"; break;
    case MeshVariant::Kind::Water: s += "#define WATER 1\n"; break;
    case MeshVariant::Kind::Glint: s += "#define GLINT 1\n"; break;
    case MeshVariant::Kind::Mesh: break;
  }
  return s;
}

// Every value a software renderer interpolates across a triangle costs on every pixel, so the light is
// worked out per vertex (the low-poly faces are flat, so nothing is lost) and handed on in as few values
// as possible: the finished colour D (fog included), and C, the part of it a full shadow takes away.
// Per pixel there is then only the shadow lookup, the terrain's detail and, where needed, lamps and water.
const char* kVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
#ifdef INSTANCED
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec4 aTint;
#else
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
#endif
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uTowardsSun;
uniform vec4 uSun;
uniform vec4 uAmbient;
uniform vec4 uGroundAmbient;
uniform vec4 uTint;
uniform vec4 uEmission;
// Painted and polished surfaces: 0 matt, 1 a mirror-bright highlight and a sheen of the sky.
uniform float uGloss;
uniform int uLit;
// Thin parts seen from both sides take the sun on either face.
uniform int uTwoSided;
// Fog: start distance and 1 / (end - start); y = 0 leaves the surface clear. uFogAmount 0 turns it off.
uniform vec2 uFogRange;
uniform float uFogAmount;
uniform vec4 uFogColor;
uniform float uTime;
#ifdef SHADOWS
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
// Shadows fade out from x metres, over 1 / y metres.
uniform vec2 uShadowFade;
uniform float uShadowStrength;
uniform int uReceivesShadows;
out vec3 vShadow;
out vec3 vC;
#endif
out vec4 vD;
#if defined(LAMPS) || defined(WATER)
out vec3 vWorld;
out vec3 vNormal;
out vec3 vBase;
#endif
#ifdef WATER
out float vFoam;
#endif
#if defined(TERRAIN) || defined(WATER)
out float vFog;
#endif
#ifdef TERRAIN
// Asphalt, sand, grass, dirt, rock.
uniform vec4 uLayerColor[5];
out vec2 vDetailUv;
// How strongly each detail channel (grass, dirt, sand, rock) shows here.
out vec4 vDetail;
#endif
void main() {
#ifdef INSTANCED
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec3 normal = mat3(model) * aNormal;
  vec4 base = aColor * aTint * uTint;
#else
  mat4 model = uModel;
  vec3 normal = mat3(uNormalMatrix) * aNormal;
  vec4 base = aColor * uTint;
#endif
  vec4 world = model * vec4(aPosition, 1.0);
#ifdef WATER
  // Two swells crossing at an angle, and the surface's slope from them.
  float a = world.x * 0.31 + world.z * 0.07 + uTime * 1.4;
  float b = world.z * 0.23 - world.x * 0.11 - uTime * 1.1;
  world.y += 0.05 * sin(a) + 0.04 * sin(b);
  normal = vec3(-(0.05 * 0.31 * cos(a) - 0.04 * 0.11 * cos(b)), 1.0, -(0.05 * 0.07 * cos(a) + 0.04 * 0.23 * cos(b)));
  vFoam = aUv.y;
#endif
  vec3 n = normalize(normal);
#ifdef TERRAIN
  // The layers' colours blended by their weights (the vertex colour), the slow variation (uv.x) tinting wide
  // areas, bare rock where the ground is steep (never on the road).
  vec4 w = aColor;
  float m = aUv.x;
  vec3 ground = uLayerColor[0].rgb * w.r + uLayerColor[1].rgb * (0.93 + 0.14 * m) * w.g +
                uLayerColor[2].rgb * mix(vec3(0.92, 1.05, 0.85), vec3(1.12, 1.0, 0.78), m) * w.b +
                uLayerColor[3].rgb * (0.95 + 0.1 * m) * w.a;
  float rock = smoothstep(0.82, 0.64, n.y) * (1.0 - w.r);
  base = vec4(mix(ground, uLayerColor[4].rgb, rock), 1.0) * uTint;
  // The detail fades out with distance, where it could only flicker (the texture has no smaller versions:
  // they would cost a level-of-detail choice on every pixel).
  float soil = 1.0 - rock;
  float near = 1.0 - smoothstep(40.0, 140.0, length(world.xyz - uCameraPosition));
  vDetail = vec4(0.76 * w.b * soil, (0.6 * w.a + 0.4 * w.r) * soil, 0.36 * w.g * soil, 0.9 * rock) * near;
  vDetailUv = world.xz * 0.21;
#endif
  float facing = dot(n, uTowardsSun);
  if (uTwoSided == 1) facing = abs(facing);
  facing = max(facing, 0.0);
  vec3 ambient = mix(uGroundAmbient.rgb, uAmbient.rgb, n.y * 0.5 + 0.5);
  float dist = length(world.xyz - uCameraPosition);
  float fog = clamp((dist - uFogRange.x) * uFogRange.y, 0.0, 1.0) * uFogAmount;
  vec3 sun = uLit == 1 ? base.rgb * uSun.rgb * facing : vec3(0.0);
  vec3 lit = uLit == 1 ? base.rgb * ambient + sun : base.rgb;
#ifdef GLINT
  // The sun's highlight, and a bright band that sweeps across every few seconds, each copy at its moment.
  vec3 toEye = normalize(uCameraPosition - world.xyz);
  float h = max(dot(reflect(-uTowardsSun, n), toEye), 0.0);
  h *= h; h *= h; h *= h; h *= h;
  float sweep = fract(uTime * 0.45 + dot(world.xyz, vec3(0.037, 0.051, 0.029)));
  lit += uSun.rgb * h * facing * 0.8 + vec3(1.0, 0.95, 0.75) * smoothstep(0.86, 0.95, sweep) * (1.0 - smoothstep(0.95, 1.0, sweep));
#endif
  if (uGloss > 0.0 && uLit == 1) {
    // Worked out at the vertices: each flat face of a body catches the light by how it is turned.
    vec3 eye = normalize(uCameraPosition - world.xyz);
    float g = max(dot(reflect(-uTowardsSun, n), eye), 0.0);
    g *= g; g *= g; g *= g; g *= g;
    float rim = 1.0 - max(dot(n, eye), 0.0);
    lit += uGloss * (uSun.rgb * g * facing * 0.7 + uFogColor.rgb * rim * rim * 0.35);
  }
  lit += uEmission.rgb;
#if defined(TERRAIN) || defined(WATER)
  vFog = fog;
  vD = vec4(lit * (1.0 - fog), base.a);
#else
  vD = vec4(mix(lit, uFogColor.rgb, fog), base.a);
#endif
#if defined(LAMPS) || defined(WATER)
  vWorld = world.xyz;
  vNormal = n;
  vBase = base.rgb * (1.0 - fog);
#endif
#ifdef SHADOWS
  vShadow = (uShadowMatrix * vec4(world.xyz + n * uShadowNormalOffset, 1.0)).xyz;
  float fade = clamp((dist - uShadowFade.x) * uShadowFade.y, 0.0, 1.0);
  vC = uReceivesShadows == 1 ? sun * (1.0 - fog) * uShadowStrength * (1.0 - fade) : vec3(0.0);
#endif
  gl_Position = uViewProjection * world;
}
)";

// Starts from the finished vertex colour and corrects it. The shadow lookup gives s, the lit
// share, and vC * (1 - s) is taken away: s = 0.25 removes three quarters of the sun's part. A lamp
// fades with the square of the remaining range, so halfway out it gives 0.5 * 0.5 = 0.25. An outer
// cosine of -1.5 or less skips the cone, a value no real angle has, so the lamp shines all round.
// The arrays hold 4 lamps, and uLightCount must not exceed that.
const char* kFragmentBody = R"(
in vec4 vD;
uniform vec4 uFogColor;
#ifdef SHADOWS
in vec3 vShadow;
in vec3 vC;
// Outside the map the border reads as lit.
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
#endif
#if defined(LAMPS) || defined(WATER)
in vec3 vWorld;
in vec3 vNormal;
in vec3 vBase;
#endif
#if defined(TERRAIN) || defined(WATER)
in float vFog;
#endif
#ifdef LAMPS
const int kMaxLights = 4;
uniform int uLightCount;
uniform vec3 uLightPosition[kMaxLights];
uniform vec3 uLightColor[kMaxLights];
uniform vec3 uLightDirection[kMaxLights];
uniform float uLightRange[kMaxLights];
uniform float uLightCosOuter[kMaxLights];
uniform float uLightCosInner[kMaxLights];
#endif
#ifdef WATER
in float vFoam;
uniform vec3 uCameraPosition;
uniform vec3 uTowardsSun;
uniform vec4 uSun;
uniform float uTime;
#endif
#ifdef TERRAIN
in vec2 vDetailUv;
in vec4 vDetail;
// Detail texture: r grass, g dirt, b sand, a rock (grey levels around 0.5).
uniform sampler2D uDetail;
uniform int uDetailOn;
#endif
out vec4 fragColor;

void main() {
  vec3 c = vD.rgb;
  float alpha = vD.a;
#ifdef SHADOWS
  // Only where a shadow could take light away (facing the sun, near enough, a receiver) is the map read:
  // the lookup is the dearest thing a pixel does.
  if (vC.r + vC.g + vC.b > 0.003) {
#if SHADOWS == 2
    float t = uShadowTexel * 0.75;
    float s = 0.25 * (texture(uShadowMap, vShadow + vec3(-t, -t * 0.4, 0.0)) + texture(uShadowMap, vShadow + vec3(t, t * 0.4, 0.0)) +
                      texture(uShadowMap, vShadow + vec3(-t * 0.4, t, 0.0)) + texture(uShadowMap, vShadow + vec3(t * 0.4, -t, 0.0)));
#else
    float s = texture(uShadowMap, vShadow);
#endif
    c -= vC * (1.0 - s);
  }
#endif
#ifdef LAMPS
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 lamp = vec3(0.0);
  for (int i = 0; i < uLightCount; ++i) {
    vec3 d = uLightPosition[i] - vWorld;
    float dist = length(d);
    vec3 l = d / max(dist, 1e-4);
    float fade = clamp(1.0 - dist / uLightRange[i], 0.0, 1.0);
    float cone = 1.0;
    if (uLightCosOuter[i] > -1.5) cone = smoothstep(uLightCosOuter[i], uLightCosInner[i], dot(-l, uLightDirection[i]));
    // Wrapped so that lamps also light surfaces they graze (head lights on the road ahead).
    float facing = clamp(dot(n, l) * 0.6 + 0.4, 0.0, 1.0);
    lamp += uLightColor[i] * facing * fade * fade * cone;
  }
  c += vBase * lamp;
#endif
#ifdef TERRAIN
  if (uDetailOn == 1) c *= 1.0 + dot(texture(uDetail, vDetailUv) - 0.5, vDetail) * 1.0;
  c += uFogColor.rgb * vFog;
#endif
#ifdef WATER
  // Grazing views see the sky in the water; the sun glitters on the ripples; foam (the shore) comes and goes.
  vec3 wn = normalize(vNormal);
  vec3 toEye = normalize(uCameraPosition - vWorld);
  float mirror = 1.0 - clamp(dot(wn, toEye), 0.0, 1.0);
  mirror *= mirror;
  float h = max(dot(reflect(-uTowardsSun, wn), toEye), 0.0);
  h *= h; h *= h; h *= h; h *= h; h *= h;
  c = mix(c, uFogColor.rgb * 1.05 * (1.0 - vFog), mirror * 0.7) + uSun.rgb * h * 0.9 * (1.0 - vFog);
  float foam = clamp(vFoam * (0.65 + 0.35 * sin(uTime * 1.7 + vWorld.x * 0.9 + vWorld.z * 0.6)), 0.0, 1.0);
  c = mix(c, vec3(0.93, 0.95, 0.95) * (1.0 - vFog), foam) + uFogColor.rgb * vFog;
  alpha = mix(alpha, 1.0, max(mirror * 0.6, foam));
#endif
  fragColor = vec4(c, alpha);
}
)";

// Places casters as the main vertex text places plain meshes, so shadows line up with them. The
// attribute locations match as well, which lets the same vertex arrays serve both passes; normals,
// colours and tint are simply not read. Instanced copies take their matrix from locations 4 to 7,
// one column each, and other meshes from uModel.
const char* kDepthVertexBody = R"(
layout(location = 0) in vec3 aPosition;
#ifdef INSTANCED
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
#else
uniform mat4 uModel;
#endif
uniform mat4 uViewProjection;
void main() {
#ifdef INSTANCED
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
#else
  mat4 model = uModel;
#endif
  gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
}
)";

}  // namespace

// Most lighting is done in this stage. Fog comes from the vertex's distance, and the shadow's
// share vC is scaled by the same 1 - fog as the sunlight in vD; otherwise a distant shadow would
// take away more light than is there. Water raises the vertex by two sine waves and takes its
// normal from their derivatives, so the swell's numbers must change in both places. Terrain detail
// fades from 40 to 140 m and is at half strength at 90 m. Instanced copies turn normals by the
// model matrix itself, which keeps directions right for turning, moving and even scaling.
std::string MeshShaders::vertex(const MeshVariant& v) { return prelude(v) + kVertexBody; }

std::string MeshShaders::fragment(const MeshVariant& v) { return prelude(v) + kFragmentBody; }

// Needs no prelude(), since INSTANCED is the only switch its text tests. The std::string on the
// left makes each + join text; two character pointers can't be added.
std::string MeshShaders::depthVertex(bool instanced) {
  return std::string("#version 330 core\n") + (instanced ? "#define INSTANCED 1\n" : "") + kDepthVertexBody;
}

// An empty main is enough: the rasteriser writes depth from gl_Position by itself. No colour or
// alpha is looked at, so a see-through caster throws a solid shadow.
std::string MeshShaders::depthFragment() { return "#version 330 core\nvoid main() {}\n"; }

}  // namespace offroad
