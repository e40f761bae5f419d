/*
 * Draws the particles of one world, each system as one instanced draw of a quad. Draw first
 * gathers the particles of all matching systems into one float array and notes each system's
 * slice, then sorts the slices by depth, uploads the array once and draws them. Sorting moves only
 * the slices, never the particle data.
 */
#include "engine/render/particle_pass.h"

#include <algorithm>

#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/render/live_list.h"
#include "engine/render/particle_system.h"

namespace sky {
namespace {
// 3 + 1 + 4 + 1 floats; the order written in Draw must match the attribute offsets there.
constexpr int kFloatsPerParticle = 9;  // centre, size, colour, rotation
}

ParticlePass::ParticlePass() {
  for (GLuint a : {4u, 5u, 6u}) {
    glEnableVertexAttribArray(a);
    // Divisor 1 advances the attribute once per particle instead of once per vertex.
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
}

ParticlePass::~ParticlePass() {
}

void ParticlePass::Draw(RenderContext& ctx, const World& world) {
  struct Item {
    const ParticleSystem* system;
    float distance;
    size_t first, count;
  };
  std::vector<Item> items;
  staging_.clear();
  for (ParticleSystem* ps : LiveList<ParticleSystem>::Get().items()) {
    // The live list is not split by world, so systems of other worlds are passed over here.
    if (&ps->world() != &world || ps->particles().empty()) continue;
    // Distance is the depth of the system's origin along the view direction. The slice start
    // counts particles, not floats: 27 floats already staged give 3.
    Item item{ps, glm::dot(ps->transform().position() - ctx.camera.position, ctx.camera.forward),
              staging_.size() / kFloatsPerParticle, ps->particles().size()};
    for (const Particle& p : ps->particles()) {
      const glm::vec3 w = ps->WorldPosition(p);
      const Color c = ps->CurrentColor(p);
      staging_.insert(staging_.end(), {w.x, w.y, w.z, ps->CurrentSize(p), c.r, c.g, c.b, c.a, p.rotation * kDeg2Rad});
    }
    items.push_back(item);
  }
  if (items.empty()) return;
  // Farthest first, so nearer systems blend over those behind. Particles within one system keep
  // their list order.
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.distance > b.distance; });

  glBindVertexArray(quad_.vao);
  glBindBuffer(GL_ARRAY_BUFFER, quad_.instances);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(staging_.size() * sizeof(float)), staging_.data(), GL_STREAM_DRAW);
  const GLsizei stride = kFloatsPerParticle * sizeof(float);
  for (const Item& item : items) {
    const Material* m = item.system->sharedMaterial();
    if (!m) m = ctx.defaultParticleMaterial.get();
    if (m->shader().fragmentStage == "sky") continue;
    // The default soft dot, untransformed, is worked out in the shader: under a software
    // rasteriser the texture fetch is most of a particle pixel's cost.
    const bool dot = m->shader().fragmentStage == "particle" && !m->mainTexture() &&
                     m->mainTextureScale() == glm::vec2(1) && m->mainTextureOffset() == glm::vec2(0);
    GlProgram* program = dot ? ctx.programs.Get("particle_round", "particle_dot") : ctx.ProgramFor("particle", *m);
    if (!program) continue;
    ctx.Use(*program);
    glUniform1i(program->Uniform("uOnGround"), 0);  // the shadows share the dot's program
    ctx.BindMaterial(*program, *m);
    ctx.ApplyState(*m, false);
    // A slice starting at particle 3 begins at byte 3 * 36 = 108, with its first rotation at 108 +
    // 32 = 140.
    const size_t base = item.first * size_t(stride);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, (void*)base);
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, (void*)(base + 4 * sizeof(float)));
    glVertexAttribPointer(6, 1, GL_FLOAT, GL_FALSE, stride, (void*)(base + 8 * sizeof(float)));
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, GLsizei(item.count));
    ctx.stats->drawCalls++;
    ctx.stats->particles += int(item.count);
  }
  glBindVertexArray(0);
}

}  // namespace sky
