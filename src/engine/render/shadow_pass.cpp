/*
 * Draw walks the live mesh renderers, projects each caster of the given world along the camera's
 * light and packs four floats per shadow into staging_. That list is rebuilt on every call and
 * streamed to the instance buffer, whose layout the constructor fixes. With no caster left after
 * the tests, Draw returns before it touches any GL state.
 */
#include "engine/render/shadow_pass.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/render/live_list.h"
#include "engine/render/mesh_renderer.h"

namespace sky {
namespace {
constexpr float kGroundY = 0.04f;
constexpr float kFadeHeight = 40.0f;  // casters this high cast the faintest shadow
}  // namespace

ShadowPass::ShadowPass() {
  // No vertex array is bound here, so attribute 4 is recorded in whichever one is bound once quad_
  // has been constructed. Divisor 1 advances it once per quad.
  glBindBuffer(GL_ARRAY_BUFFER, quad_.instances);
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
  glVertexAttribDivisor(4, 1);
  glBindVertexArray(0);
  material_ = Material::Create("ParticlesAlpha");
}

ShadowPass::~ShadowPass() {
}

void ShadowPass::Draw(RenderContext& ctx, const World& world, const Frustum& frustum) {
  staging_.clear();
  glm::vec3 light = ctx.camera.lightDir;
  // A light skimming the horizon would throw shadows to infinity: keep it steep enough.
  if (light.y > -0.3f) light = glm::normalize(glm::vec3(light.x, -0.3f, light.z));
  for (MeshRenderer* r : LiveList<MeshRenderer>::Get().items()) {
    if (!r->castShadow || &r->world() != &world) continue;
    const Transform& t = r->transform();
    const glm::vec3 p = t.position();
    if (p.y < -0.5f) continue;
    // light.y is negative by now, so the division holds. A caster at height 3 under light (0.8,
    // -0.6, 0) moves by 5 times the light and lands 4 further along x; one slightly below the
    // ground is not moved.
    const glm::vec3 ground = p + light * (-std::max(p.y, 0.0f) / light.y);
    const glm::vec3 s = t.lossyScale();
    const float size = r->shadowSize * std::max(std::fabs(s.x), std::fabs(s.z));
    if (!frustum.IntersectsSphere(ground, size)) continue;
    // Height 10 gives 0.75, and from height 26 up the alpha stays at 0.35.
    const float alpha = Clamp(1.0f - p.y / kFadeHeight, 0.35f, 1.0f);
    staging_.insert(staging_.end(), {ground.x, ground.z, size, alpha});
  }
  if (staging_.empty()) return;
  // The particles' soft-dot program, told to lay its quads on the ground.
  GlProgram* program = ctx.programs.Get("particle_round", "particle_dot");
  if (!program) return;
  material_->SetColor("_TintColor", ctx.camera.shadowColor);
  ctx.Use(*program);
  glUniform1i(program->Uniform("uOnGround"), 1);
  glUniform1f(program->Uniform("uGroundY"), kGroundY);
  ctx.BindMaterial(*program, *material_);
  ctx.ApplyState(*material_);
  // Negative offsets pull the quads nearer in depth, so they do not flicker against ground at
  // almost the same depth.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -4.0f);
  glBindVertexArray(quad_.vao);
  glBindBuffer(GL_ARRAY_BUFFER, quad_.instances);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(staging_.size() * sizeof(float)), staging_.data(), GL_STREAM_DRAW);
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, GLsizei(staging_.size() / 4));
  glBindVertexArray(0);
  glDisable(GL_POLYGON_OFFSET_FILL);
  ctx.stats->drawCalls++;
}

}  // namespace sky
