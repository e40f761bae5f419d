#include "engine/render/shader_sources.h"

namespace sky {
namespace {

const char* kDesktopHeader = "#version 330 core\n";
const char* kGlesHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";

// Uniforms every stage may read. uFogParams: x = 1 with fog, y = start, z = end distance.
const char* kCommon = R"(
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec3 uCameraForward;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uFogColor;
uniform vec3 uFogParams;
)";

// Light and fog are worked out per vertex: the art is flat-shaded, so a face's normal is the
// same at its three corners and per-pixel lighting would only repeat the same sum. vFog is the
// fog's linear factor before clamping (1 in front of the fog, 0 inside it): interpolated across
// a face and clamped per pixel it is exactly the per-pixel fog. vLight is half-Lambert, so the
// dark side keeps its shape.
const char* kVaryingsOut = R"(
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec3 vLight;
out float vFog;
void Finish(vec3 world) {
  float depth = dot(world - uCameraPos, uCameraForward);
  vFog = uFogParams.x < 0.5 ? 1.0 : (uFogParams.z - depth) / max(uFogParams.z - uFogParams.y, 1e-4);
  float wrap = dot(normalize(vNormal), -uLightDir) * 0.5 + 0.5;
  vLight = uAmbient + uLightColor * (wrap * wrap);
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

const char* kVaryingsIn = R"(
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec3 vLight;
in float vFog;
out vec4 fragColor;
float FogFactor() { return clamp(vFog, 0.0, 1.0); }
vec3 ApplyFog(vec3 rgb) { return mix(uFogColor.rgb, rgb, FogFactor()); }
)";

const char* kMeshInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec3 iNormal0;
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;
void Mesh() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
  vColor = aColor;
  vUv = aUv;
  Finish((model * vec4(aPosition, 1.0)).xyz);
}
)";

const char* kMeshVert = R"(
void main() { Mesh(); }
)";

// Untextured "Lit" (uLit set) and "Unlit" meshes: the whole colour is made per vertex, material
// included, and handed on flat. A face of our meshes has one colour and one normal at its three
// corners, so nothing is lost and the pixels only add fog. One program serves both: the choice
// is per vertex, and a program fewer is a driver's worth of memory less.
const char* kMeshFlatVert = R"(
uniform vec4 _Color;
uniform vec4 _ColorAdd;
uniform vec4 _EmissionColor;
uniform int uKw_EMISSION;
uniform int uLit;
flat out vec4 vFlatColor;
void main() {
  Mesh();
  vec4 c = _Color * aColor;
  vec3 rgb = c.rgb;
  if (uLit != 0) {
    rgb *= vLight;
    if (uKw_EMISSION != 0) rgb += _EmissionColor.rgb;
  }
  vFlatColor = vec4(rgb + _ColorAdd.rgb, c.a);
}
)";

// Camera-facing quads; with uOnGround set, blob shadows: quads lying on y = uGroundY with
// iCenterSize read as (x, z, size, alpha). One program draws both: the soft dot they share.
// ROUND_SPRITE (the soft dot's form of the stage) trims the quad to the square inside which the
// dot has any ink: past 85 % of its radius the dot is under 1/255 of its alpha, and 28 % of
// the quad's pixels lie out there. Blended pixels are most of what a software rasteriser pays.
const char* kRoundSpritePrelude = "#define ROUND_SPRITE 1\n";
const char* kParticleVert = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 4) in vec4 iCenterSize;
layout(location = 5) in vec4 iColor;
layout(location = 6) in float iRotation;
uniform int uOnGround;
uniform float uGroundY;
#ifdef ROUND_SPRITE
const float kExtent = 0.85;
#else
const float kExtent = 1.0;
#endif
void main() {
  vec2 corner = aCorner * kExtent;
  vUv = corner + 0.5;
  // One call of Finish after the branch: a software rasteriser runs both sides of it.
  vec3 world;
  if (uOnGround != 0) {
    vNormal = vec3(0.0, 1.0, 0.0);
    vColor = vec4(1.0, 1.0, 1.0, iCenterSize.w);
    world = vec3(iCenterSize.x + corner.x * iCenterSize.z, uGroundY, iCenterSize.y + corner.y * iCenterSize.z);
  } else {
    float c = cos(iRotation), s = sin(iRotation);
    vec2 r = vec2(corner.x * c - corner.y * s, corner.x * s + corner.y * c) * iCenterSize.w;
    vNormal = -uCameraForward;
    vColor = iColor;
    world = iCenterSize.xyz + uCameraRight * r.x + uCameraUp * r.y;
  }
  Finish(world);
}
)";

const char* kStripVert = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
void main() {
  vNormal = aNormal;
  vColor = aColor;
  vUv = aUv;
  Finish(aPosition);
}
)";

const char* kSkyVert = R"(
uniform mat4 uInvViewProj;
out vec3 vRay;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
  vRay = far.xyz / far.w - uCameraPos;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kLitFrag = R"(
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _ColorAdd;
uniform vec4 _EmissionColor;
uniform sampler2D _EmissionMap;
uniform int uKw_EMISSION;
void main() {
  vec2 uv = vUv * _MainTex_ST.xy + _MainTex_ST.zw;
  vec4 albedo = texture(_MainTex, uv) * _Color * vColor;
  vec3 rgb = albedo.rgb * vLight + _ColorAdd.rgb;
  if (uKw_EMISSION != 0) rgb += _EmissionColor.rgb * texture(_EmissionMap, uv).rgb;
  fragColor = vec4(ApplyFog(rgb), albedo.a);
}
)";

// "Lit" without textures (neither a main texture nor an emission map set): no fetch at all.
const char* kLitUntexturedFrag = R"(
uniform vec4 _Color;
uniform vec4 _ColorAdd;
uniform vec4 _EmissionColor;
uniform int uKw_EMISSION;
void main() {
  vec4 albedo = _Color * vColor;
  vec3 rgb = albedo.rgb * vLight + _ColorAdd.rgb;
  if (uKw_EMISSION != 0) rgb += _EmissionColor.rgb;
  fragColor = vec4(ApplyFog(rgb), albedo.a);
}
)";

const char* kFlatFrag = R"(
flat in vec4 vFlatColor;
void main() { fragColor = vec4(ApplyFog(vFlatColor.rgb), vFlatColor.a); }
)";

const char* kUnlitFrag = R"(
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _ColorAdd;
void main() {
  vec4 c = texture(_MainTex, vUv * _MainTex_ST.xy + _MainTex_ST.zw) * _Color * vColor;
  fragColor = vec4(ApplyFog(c.rgb + _ColorAdd.rgb), c.a);
}
)";

const char* kUnlitUntexturedFrag = R"(
uniform vec4 _Color;
uniform vec4 _ColorAdd;
void main() {
  vec4 c = _Color * vColor;
  fragColor = vec4(ApplyFog(c.rgb + _ColorAdd.rgb), c.a);
}
)";

// The ending of every particle-like stage (particles, trails): additive light fades to nothing
// in the fog; blended particles fade to the fog colour.
const char* kParticleOut = R"(
uniform int uAdditive;
void ParticleOut(vec4 c) {
  if (uAdditive != 0) fragColor = vec4(c.rgb * FogFactor(), c.a);
  else fragColor = vec4(ApplyFog(c.rgb), c.a);
}
)";

const char* kParticleFrag = R"(
uniform vec4 _TintColor;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
void main() {
  vec4 c = texture(_MainTex, vUv * _MainTex_ST.xy + _MainTex_ST.zw) * _TintColor * vColor;
  ParticleOut(c);
}
)";

// Particles on the default soft dot: the dot worked out as the texture was made, (1 -
// smoothstep(r))^2, rather than fetched and filtered.
const char* kParticleDotFrag = R"(
uniform vec4 _TintColor;
void main() {
  float a = 1.0 - smoothstep(0.0, 1.0, 2.0 * length(vUv - 0.5));
  vec4 c = _TintColor * vColor * vec4(1.0, 1.0, 1.0, a * a);
  ParticleOut(c);
}
)";

// The soft ribbon of "ParticlesSoftRibbon": the profile of assets/textures/trail_soft (alpha 0
// at either edge, 1 from 0.35 to 0.65 across, in 32 rows) worked out as the linear filter reads it.
// With w the distance to the nearer edge: the ramp w / 0.35, held at its first row's value
// within half a row (1/64) of the edge, and cut short by the straight line (2w + 0.28125) that
// joins the two rows either side of its knee.
const char* kTrailSoftFrag = R"(
uniform vec4 _TintColor;
void main() {
  float w = max(min(vUv.y, 1.0 - vUv.y), 0.015625);
  float a = clamp(min(w * 2.857143, 2.0 * w + 0.28125), 0.0, 1.0);
  vec4 c = _TintColor * vColor * vec4(1.0, 1.0, 1.0, a);
  ParticleOut(c);
}
)";

const char* kUiFrag = R"(
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
void main() {
  fragColor = texture(_MainTex, vUv * _MainTex_ST.xy + _MainTex_ST.zw) * _Color * vColor;
}
)";

// A signed-distance glyph atlas: 0.5 on the outline.
const char* kTextFrag = R"(
uniform sampler2D uAtlas;
uniform vec4 uOutlineColor;
uniform float uOutline;
void main() {
  float d = texture(uAtlas, vUv).r;
  float w = max(fwidth(d) * 0.75, 1e-3);
  float fill = smoothstep(0.5 - w, 0.5 + w, d);
  float edge = smoothstep(0.5 - uOutline - w, 0.5 - uOutline + w, d);
  vec4 c = mix(uOutlineColor, vColor, fill);
  fragColor = vec4(c.rgb, c.a * edge);
}
)";

// The sky is drawn behind everything, so most of its pixels are hidden; a software rasteriser
// still runs the whole stage for them, and runs both sides of every branch. Hence one stage per
// kind of sky, each as short as it can be.
const char* kSkyGradientFrag = R"(
in vec3 vRay;
out vec4 fragColor;
uniform vec4 _SkyColor1;
uniform vec4 _SkyColor2;
uniform vec4 _SkyColor3;
uniform float _SkyExponent;
void main() {
  float y = vRay.y * inversesqrt(dot(vRay, vRay));
  vec3 toward = y >= 0.0 ? _SkyColor1.rgb : _SkyColor3.rgb;
  fragColor = vec4(mix(_SkyColor2.rgb, toward, pow(abs(y), max(_SkyExponent, 1e-3))), 1.0);
}
)";

const char* kSkyPanoramaFrag = R"(
in vec3 vRay;
out vec4 fragColor;
uniform sampler2D _MainTex;
void main() {
  vec3 d = normalize(vRay);
  float u = atan(d.x, d.z) / 6.2831853 + 0.5;
  float v = acos(clamp(d.y, -1.0, 1.0)) / 3.1415927;
  fragColor = vec4(texture(_MainTex, vec2(u, v)).rgb, 1.0);
}
)";

struct StageEntry {
  const char* name;
  const char* body;
  const char* prelude = "";  // right after the version line
  const char* shared = "";   // between the common declarations and the body
};

const StageEntry kVertexStages[] = {{"mesh", kMeshVert, "", kMeshInputs},
                                    {"mesh_flat", kMeshFlatVert, "", kMeshInputs},
                                    {"particle", kParticleVert},
                                    {"particle_round", kParticleVert, kRoundSpritePrelude},
                                    {"strip", kStripVert},
                                    {"sky", kSkyVert}};
const StageEntry kFragmentStages[] = {{"lit", kLitFrag},
                                      {"lit_untextured", kLitUntexturedFrag},
                                      {"unlit", kUnlitFrag},
                                      {"unlit_untextured", kUnlitUntexturedFrag},
                                      {"flat", kFlatFrag},
                                      {"particle", kParticleFrag, "", kParticleOut},
                                      {"particle_dot", kParticleDotFrag, "", kParticleOut},
                                      {"trail_soft", kTrailSoftFrag, "", kParticleOut},
                                      {"ui", kUiFrag},
                                      {"text", kTextFrag},
                                      {"sky_gradient", kSkyGradientFrag},
                                      {"sky_panorama", kSkyPanoramaFrag}};

}  // namespace

ShaderStage VertexStage(std::string_view name, bool gles) {
  for (const StageEntry& e : kVertexStages)
    if (name == e.name) {
      std::string body = std::string(gles ? kGlesHeader : kDesktopHeader) + e.prelude + kCommon;
      if (name != "sky") body += kVaryingsOut;
      return {std::string(e.name) + ".vert", body + e.shared + e.body};
    }
  return {};
}

ShaderStage FragmentStage(std::string_view name, bool gles) {
  for (const StageEntry& e : kFragmentStages)
    if (name == e.name) {
      std::string body = std::string(gles ? kGlesHeader : kDesktopHeader) + e.prelude + kCommon;
      if (!name.starts_with("sky")) body += kVaryingsIn;
      return {std::string(e.name) + ".frag", body + e.shared + e.body};
    }
  return {};
}

}  // namespace sky
