/*
 * Chooses the program for a material and sets the GL state and uniforms a draw needs. Init comes
 * first, since TextureFor falls back on the textures it makes. Use must precede BindMaterial for
 * the same program, because glUniform calls write to whichever program is current.
 */
#include "engine/render/render_context.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/procedural_texture.h"

namespace sky {

bool RenderContext::Init(std::string& error) {
  if (!programs.Prepare(error)) return false;
  white = std::make_shared<Texture>(1, 1, kWhite);
  black = std::make_shared<Texture>(1, 1, kBlack);
  softDot = MakeSoftDotTexture(64);
  defaultParticleMaterial = Material::Create("ParticlesAdditive");
  return true;
}

namespace {

// Untextured forms: meshes make their whole colour per vertex ("flat"); other geometry keeps its
// vertex stage and skips the fetch.
enum class Untextured { No, Lit, Unlit };

Untextured UntexturedForm(const Material& m) {
  if (m.mainTexture()) return Untextured::No;
  const std::string& stage = m.shader().fragmentStage;
  // An emission map still has to be sampled, so it rules out the untextured form, but only when
  // the keyword is on and a map is set.
  if (stage == "lit" && !(m.IsKeywordEnabled("_EMISSION") && m.GetTexture("_EmissionMap"))) return Untextured::Lit;
  if (stage == "unlit") return Untextured::Unlit;
  return Untextured::No;
}

}  // namespace

// A lit material without textures gets mesh_flat with flat on the "mesh" stage, but strip with
// lit_untextured on "strip". The result is null when the program failed to build.
GlProgram* RenderContext::ProgramFor(const std::string& vertexStage, const Material& material) {
  // Kept static so that a lookup does not construct these strings again on each call.
  static const std::string kFlat = "flat", kMeshFlat = "mesh_flat";
  static const std::string kLitUntextured = "lit_untextured", kUnlitUntextured = "unlit_untextured";
  switch (UntexturedForm(material)) {
    case Untextured::Lit:
      return vertexStage == "mesh" ? programs.Get(kMeshFlat, kFlat) : programs.Get(vertexStage, kLitUntextured);
    case Untextured::Unlit:
      return vertexStage == "mesh" ? programs.Get(kMeshFlat, kFlat) : programs.Get(vertexStage, kUnlitUntextured);
    case Untextured::No: break;
  }
  return programs.Get(vertexStage, material.shader().fragmentStage);
}

void RenderContext::Use(const GlProgram& p) const {
  p.Use();
  const CameraFrame& c = camera;
  glUniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(c.viewProj));
  glUniform3fv(p.Uniform("uCameraPos"), 1, glm::value_ptr(c.position));
  glUniform3fv(p.Uniform("uCameraForward"), 1, glm::value_ptr(c.forward));
  glUniform3fv(p.Uniform("uCameraRight"), 1, glm::value_ptr(c.right));
  glUniform3fv(p.Uniform("uCameraUp"), 1, glm::value_ptr(c.up));
  glUniform3fv(p.Uniform("uLightDir"), 1, glm::value_ptr(c.lightDir));
  glUniform3fv(p.Uniform("uLightColor"), 1, glm::value_ptr(c.lightColor));
  glUniform3fv(p.Uniform("uAmbient"), 1, glm::value_ptr(c.ambient));
  glUniform4fv(p.Uniform("uFogColor"), 1, glm::value_ptr(c.fogColor));
  // x switches fog on (1) or off (0); y and z are its start and end.
  glUniform3f(p.Uniform("uFogParams"), c.fog ? 1.0f : 0.0f, c.fogStart, c.fogEnd);
}

GLuint RenderContext::TextureFor(const Texture* texture, DefaultTexture fallback) {
  if (texture) return textures.Get(*texture, frame);
  switch (fallback) {
    case DefaultTexture::Black: return textures.Get(*black, frame);
    case DefaultTexture::SoftDot: return textures.Get(*softDot, frame);
    case DefaultTexture::White:
    case DefaultTexture::None: break;
  }
  return textures.Get(*white, frame);
}

// Textures take consecutive units from `firstUnit` in the order of the shader's properties: two
// textures from unit 2 use 2 and 3.
void RenderContext::BindMaterial(const GlProgram& p, const Material& m, int firstUnit) {
  int unit = firstUnit;
  for (const ShaderProperty& prop : m.shader().properties) {
    switch (prop.type) {
      case ShaderPropertyType::Color: glUniform4fv(p.Uniform(prop.name), 1, glm::value_ptr(m.GetColor(prop.name))); break;
      case ShaderPropertyType::Float: glUniform1f(p.Uniform(prop.name), m.GetFloat(prop.name)); break;
      case ShaderPropertyType::Texture: {
        const Texture* t = m.GetTexture(prop.name);
        glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        glBindTexture(GL_TEXTURE_2D, TextureFor(t, prop.defaultTexture));
        glUniform1i(p.Uniform(prop.name), unit);
        // Lets the shader tell a texture of the material's own from the fallback bound in its
        // place.
        glUniform1i(p.Uniform("uHas" + prop.name), t ? 1 : 0);
        ++unit;
        break;
      }
    }
  }
  glm::vec2 s = m.mainTextureScale(), o = m.mainTextureOffset();
  glUniform4f(p.Uniform("_MainTex_ST"), s.x, s.y, o.x, o.y);
  // Keywords that are off are written too: a program keeps its uniform values between draws, so
  // another material's 1 would otherwise remain.
  for (const std::string& k : m.shader().keywords) glUniform1i(p.Uniform("uKw" + k), m.IsKeywordEnabled(k) ? 1 : 0);
  glUniform1i(p.Uniform("uAdditive"), m.blendMode() == BlendMode::Additive ? 1 : 0);
  glUniform1i(p.Uniform("uLit"), m.shader().fragmentStage == "lit" ? 1 : 0);  // the flat meshes' program serves both
  // Leaves unit 0 active, so that a later glBindTexture that picks no unit does not replace one of
  // the textures bound above.
  glActiveTexture(GL_TEXTURE0);
}

void RenderContext::ApplyState(const Material& m, bool allowCulling) const {
  switch (m.blendMode()) {
    case BlendMode::Opaque:
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
      break;
    case BlendMode::AlphaBlend:
      glEnable(GL_BLEND);
      // Alpha has its own factors so that coverage builds up: 0.5 drawn over 0.5 leaves 0.75,
      // where GL_SRC_ALPHA would leave 0.5.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      // Blended surfaces are still depth tested if the test is on, but do not hide what is drawn
      // behind them later.
      glDepthMask(GL_FALSE);
      break;
    case BlendMode::Additive:
      glEnable(GL_BLEND);
      // Adds the colour weighted by its alpha and leaves the target's alpha as it was.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      glDepthMask(GL_FALSE);
      break;
  }
  // Culling is set either way, so the previous draw's choice does not carry over.
  if (allowCulling && m.shader().cullBack) glEnable(GL_CULL_FACE);
  else glDisable(GL_CULL_FACE);
}

}  // namespace sky
