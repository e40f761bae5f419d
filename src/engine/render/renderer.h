#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/object/world_system.h"

namespace sky {

class ProgramBinaries;


class World;

// Something drawn after the 3D scene in screen space (the interface canvas, overlays).
class RenderPass {
 public:
  virtual ~RenderPass() = default;
  virtual void Draw(World& world, glm::ivec2 viewportPixels) = 0;
};

// Forward OpenGL 3.3 renderer of a World: every enabled Camera draws the scene into the
// current framebuffer (opaque, sky behind it, blob shadows, transparent, particles, trails,
// world text), then the post passes run. Needs a current GL context when initialised, when
// rendering and when destroyed (it frees its GL objects).
class Renderer final : public WorldSystem {
 public:
  Renderer();
  ~Renderer() override;

  // Compiles shaders (taking those `binaries` keeps, when given; it must outlive the renderer)
  // and creates shared GL objects; false with a reason on failure.
  bool Init(std::string& error, const ProgramBinaries* binaries = nullptr);
  void SetViewport(glm::ivec2 pixels) { viewport_ = pixels; }
  glm::ivec2 viewport() const { return viewport_; }
  // Off: Render draws nothing, and the framebuffer keeps what it holds (a screen held still).
  void SetDrawing(bool on) { drawing_ = on; }
  bool drawing() const { return drawing_; }
  void AddPostPass(RenderPass* pass);
  void RemovePostPass(RenderPass* pass);

  // WorldSystem: draws during the frame's render phase.
  void Render(World& world) override;

  // Reads the current framebuffer as tightly packed RGBA rows, top row first.
  std::vector<uint8_t> ReadPixels() const;

  struct Stats {
    int drawCalls = 0;
    int instances = 0;
    int particles = 0;
    int64_t meshTriangles = 0;  // of the instanced meshes
  };
  const Stats& lastFrameStats() const { return stats_; }

 private:
  struct Impl;
  Impl* impl_ = nullptr;
  glm::ivec2 viewport_{540, 960};
  bool drawing_ = true;
  std::vector<RenderPass*> postPasses_;
  Stats stats_;
};

}  // namespace sky
