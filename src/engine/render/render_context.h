#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>

#include "engine/math/color.h"
#include "engine/render/gpu_mesh_cache.h"
#include "engine/render/gpu_texture_cache.h"
#include "engine/render/material.h"
#include "engine/render/program_cache.h"
#include "engine/render/renderer.h"

namespace sky {

// What one camera's drawing knows about the frame: its matrices and basis, the light, fog.
struct CameraFrame {
  glm::mat4 view{1}, projection{1}, viewProj{1};
  glm::vec3 position{0}, forward{0, 0, 1}, right{1, 0, 0}, up{0, 1, 0};
  glm::vec3 lightDir{0, -1, 0};
  glm::vec3 lightColor{1};
  glm::vec3 ambient{0.4f};
  Color fogColor{1};
  bool fog = false;
  float fogStart = 0, fogEnd = 1;
  Color shadowColor{0, 0, 0, 0.3f};
};

// GL resources and state shared by the renderer's passes.
class RenderContext {
 public:
  bool Init(std::string& error);

  ProgramCache programs;
  GpuMeshCache meshes;
  GpuTextureCache textures;
  std::shared_ptr<Texture> white, black, softDot;
  std::shared_ptr<Material> defaultParticleMaterial;  // for particle systems and trails without one
  Renderer::Stats* stats = nullptr;
  CameraFrame camera;
  glm::ivec2 viewport{0};  // pixels
  int64_t frame = 0;

  // The program drawing `material` from a pass's vertex stage: the material's fragment stage,
  // or its untextured form when the material samples no texture (most of the flat-coloured art).
  GlProgram* ProgramFor(const std::string& vertexStage, const Material& material);
  // Makes the program current with the camera's uniforms set.
  void Use(const GlProgram& program) const;
  // Sets the material's properties (declared by its shader) on the current program, textures
  // from unit `firstUnit` on.
  void BindMaterial(const GlProgram& program, const Material& material, int firstUnit = 0);
  // Blending, depth writes and culling for a material.
  void ApplyState(const Material& material, bool allowCulling = true) const;
  GLuint TextureFor(const Texture* texture, DefaultTexture fallback);
};

}  // namespace sky
