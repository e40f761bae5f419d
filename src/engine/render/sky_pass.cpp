#include "engine/render/sky_pass.h"

#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

namespace sky {

SkyPass::SkyPass() { glGenVertexArrays(1, &vao_); }
SkyPass::~SkyPass() { glDeleteVertexArrays(1, &vao_); }

void SkyPass::Draw(RenderContext& ctx, const Material& sky) {
  if (sky.shader().fragmentStage != "sky") return;
  GlProgram* program = ctx.programs.Get("sky", "sky");
  if (!program) return;
  ctx.Use(*program);
  // Rotation only: the sky is infinitely far, so the camera's position must not move it.
  glm::mat4 view = ctx.camera.view;
  view[3] = glm::vec4(0, 0, 0, 1);
  glm::mat4 inv = glm::inverse(ctx.camera.projection * view);
  glUniformMatrix4fv(program->Uniform("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
  glUniform3f(program->Uniform("uCameraPos"), 0, 0, 0);
  ctx.BindMaterial(*program, sky);
  glDisable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  ctx.stats->drawCalls++;
}

}  // namespace sky
