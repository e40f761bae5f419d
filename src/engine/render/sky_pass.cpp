#include "engine/render/sky_pass.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>
#include <vector>

namespace sky {
namespace {

// Rotation only: the sky is infinitely far, so the camera's position must not move it.
glm::mat4 SkyInverseViewProjection(const glm::mat4& projection, glm::mat4 view) {
  view[3] = glm::vec4(0, 0, 0, 1);
  return glm::inverse(projection * view);
}

// The corners of the full-screen triangle the vertex stage makes (see kSkyVert).
constexpr glm::vec2 kTriangle[3] = {{-1, -1}, {3, -1}, {-1, 3}};

}  // namespace

SkyPass::SkyPass() { glGenVertexArrays(1, &vao_); }
SkyPass::~SkyPass() { glDeleteVertexArrays(1, &vao_); }

bool SkyIsOneColourBelowHorizon(const Material& sky, Color& colour) {
  if (sky.shader().fragmentStage != "sky" || sky.GetTexture("_MainTex")) return false;
  const Color horizon = sky.GetColor("_SkyColor2"), bottom = sky.GetColor("_SkyColor3");
  for (int i = 0; i < 3; ++i)
    if (std::fabs(horizon[i] - bottom[i]) > 0.5f / 255.0f) return false;
  colour = Color(horizon.r, horizon.g, horizon.b, 1.0f);
  return true;
}

bool SkyAboveHorizonRect(const glm::mat4& projection, const glm::mat4& view, glm::ivec2 viewport, glm::ivec4& rect) {
  // The ray's height is worked out at the triangle's corners and interpolated across the
  // screen, so it is an affine function h = a x + b y + c of the normalised screen position.
  const glm::mat4 inv = SkyInverseViewProjection(projection, view);
  float h[3];
  for (int i = 0; i < 3; ++i) {
    const glm::vec4 far = inv * glm::vec4(kTriangle[i], 1, 1);
    h[i] = far.y / far.w;
  }
  const float a = (h[1] - h[0]) / 4.0f, b = (h[2] - h[0]) / 4.0f, c = h[0] + a + b;
  auto height = [&](glm::vec2 p) { return a * p.x + b * p.y + c; };
  // The screen square cut down to where the ray points up (h >= 0).
  const glm::vec2 square[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  std::vector<glm::vec2> kept;
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 p = square[i], q = square[(i + 1) % 4];
    const float hp = height(p), hq = height(q);
    if (hp >= 0) kept.push_back(p);
    if ((hp >= 0) != (hq >= 0)) kept.push_back(p + (q - p) * (hp / (hp - hq)));
  }
  if (kept.empty()) return false;
  glm::vec2 lo(1), hi(-1);
  for (const glm::vec2& p : kept) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // To pixels, a pixel wider on every side for the rounding of the interpolation.
  const glm::vec2 size(viewport);
  const glm::ivec2 from = glm::max(glm::ivec2(glm::floor((lo * 0.5f + 0.5f) * size)) - 1, glm::ivec2(0));
  const glm::ivec2 to = glm::min(glm::ivec2(glm::ceil((hi * 0.5f + 0.5f) * size)) + 1, viewport);
  if (to.x <= from.x || to.y <= from.y) return false;
  rect = {from.x, from.y, to.x - from.x, to.y - from.y};
  return true;
}

bool GroundHidesWholeView(const glm::mat4& viewProj, const GroundCover& cover) {
  if (!(cover.radius > 0) || !(cover.lowest <= cover.highest)) return false;
  // The view's volume is convex and its section by a level plane that cuts its four side edges
  // is the quadrilateral of those cuts; the disc is convex too. So it is enough that each edge
  // starts above the ground and ends below it, and crosses both bounding heights in the disc:
  // then every line of sight crosses the surface between them, in the disc.
  const glm::mat4 inv = glm::inverse(viewProj);
  for (const glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
    const glm::vec4 n = inv * glm::vec4(corner, -1, 1), f = inv * glm::vec4(corner, 1, 1);
    const glm::vec3 near = glm::vec3(n) / n.w, far = glm::vec3(f) / f.w;
    if (!(near.y > cover.highest && far.y < cover.lowest)) return false;
    for (const float h : {cover.highest, cover.lowest}) {
      const glm::vec3 p = near + (far - near) * ((near.y - h) / (near.y - far.y));
      const glm::vec2 d = glm::vec2(p.x, p.z) - cover.centre;
      if (!(glm::dot(d, d) <= cover.radius * cover.radius)) return false;
    }
  }
  return true;
}

void SkyPass::Draw(RenderContext& ctx, const Material& sky, bool belowIsCleared) {
  if (sky.shader().fragmentStage != "sky") return;
  glm::ivec4 rect(0);
  if (belowIsCleared && !SkyAboveHorizonRect(ctx.camera.projection, ctx.camera.view, ctx.viewport, rect)) return;
  GlProgram* program = ctx.programs.Get("sky", sky.GetTexture("_MainTex") ? "sky_panorama" : "sky_gradient");
  if (!program) return;
  ctx.Use(*program);
  const glm::mat4 inv = SkyInverseViewProjection(ctx.camera.projection, ctx.camera.view);
  glUniformMatrix4fv(program->Uniform("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
  glUniform3f(program->Uniform("uCameraPos"), 0, 0, 0);
  ctx.BindMaterial(*program, sky);
  glDisable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  if (belowIsCleared) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(rect.x, rect.y, rect.z, rect.w);
  }
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  ctx.stats->drawCalls++;
}

}  // namespace sky
