#pragma once
#include <memory>

#include "engine/render/renderer.h"
#include "engine/ui/ui_draw_list.h"

namespace sky {

// Draws the interface canvases over the 3D scene, as a post pass of the Renderer
// (renderer.AddPostPass(&pass)). Builds the draw list on the CPU, then draws it with a small
// GL 3.3 program of its own, one draw call per batch; textures are uploaded on first use and
// again when they change. Needs a current GL context in Draw, nothing before.
class UiRenderPass final : public RenderPass {
 public:
  // `binaries`, when given, keeps the pass's program between runs; it must outlive the pass.
  explicit UiRenderPass(const ProgramBinaries* binaries = nullptr);
  ~UiRenderPass() override;

  void Draw(World& world, glm::ivec2 viewportPixels) override;

  const UiDrawList& lastDrawList() const { return list_; }
  int lastDrawCalls() const { return drawCalls_; }

 private:
  struct Gl;
  std::unique_ptr<Gl> gl_;
  UiDrawList list_;
  int drawCalls_ = 0;
};

}  // namespace sky
