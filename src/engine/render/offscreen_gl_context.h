#pragma once
#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace sky {

// A hidden SDL window with an OpenGL 3.3 core context, drawing into a framebuffer object of
// its own size, for tests, benchmarks and tools that render without showing anything.
// Needs a display (Xvfb will do); Create fails with the reason when there is none.
class OffscreenGlContext {
 public:
  static std::unique_ptr<OffscreenGlContext> Create(glm::ivec2 size, std::string& error);
  ~OffscreenGlContext();
  OffscreenGlContext(const OffscreenGlContext&) = delete;
  OffscreenGlContext& operator=(const OffscreenGlContext&) = delete;

  glm::ivec2 size() const { return size_; }
  // Binds the framebuffer for drawing and reading (done by Create).
  void Bind() const;
  // The GL renderer string ("llvmpipe ..." under Mesa's software rasteriser).
  std::string rendererName() const;

 private:
  OffscreenGlContext() = default;
  struct State;
  std::unique_ptr<State> state_;
  glm::ivec2 size_{0};
};

}  // namespace sky
