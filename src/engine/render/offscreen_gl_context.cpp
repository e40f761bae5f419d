/*
 * Sets up OpenGL rendering without a visible window: SDL video, a hidden window, a 3.3 core
 * context, then a framebuffer with colour and depth-stencil storage of the requested size. Create
 * records each step in State as it succeeds, and the destructor undoes what is recorded in reverse
 * order, so a failure halfway needs no cleanup of its own.
 */
#include "engine/render/offscreen_gl_context.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace sky {

struct OffscreenGlContext::State {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  GLuint fbo = 0, color = 0, depth = 0;
  // Set once SDL video has started, so that the destructor gives back only an initialisation made
  // here.
  bool quitVideo = false;
};

std::unique_ptr<OffscreenGlContext> OffscreenGlContext::Create(glm::ivec2 size, std::string& error) {
  auto out = std::unique_ptr<OffscreenGlContext>(new OffscreenGlContext());
  out->size_ = size;
  out->state_ = std::make_unique<State>();
  State& s = *out->state_;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("SDL video: ") + SDL_GetError();
    return nullptr;
  }
  s.quitVideo = true;
  // SDL reads these attributes when it creates the window and context, so they must be set first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  s.window = SDL_CreateWindow("offscreen", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, size.x, size.y,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!s.window) {
    error = std::string("hidden window: ") + SDL_GetError();
    return nullptr;
  }
  s.context = SDL_GL_CreateContext(s.window);
  if (!s.context) {
    error = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(s.window, s.context);
  // Swaps do not wait for the display's refresh.
  SDL_GL_SetSwapInterval(0);

  glGenFramebuffers(1, &s.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
  glGenRenderbuffers(1, &s.color);
  glBindRenderbuffer(GL_RENDERBUFFER, s.color);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, s.color);
  glGenRenderbuffers(1, &s.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, s.depth);
  // Depth and stencil share one packed buffer, hence the single combined attachment below.
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, s.depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    error = "the offscreen framebuffer is incomplete";
    return nullptr;
  }
  return out;
}

OffscreenGlContext::~OffscreenGlContext() {
  if (!state_) return;
  State& s = *state_;
  if (s.context) {
    // GL deletes names in the current context, so this one is made current first, in case another
    // took its place.
    SDL_GL_MakeCurrent(s.window, s.context);
    if (s.fbo) glDeleteFramebuffers(1, &s.fbo);
    if (s.color) glDeleteRenderbuffers(1, &s.color);
    if (s.depth) glDeleteRenderbuffers(1, &s.depth);
    SDL_GL_DeleteContext(s.context);
  }
  if (s.window) SDL_DestroyWindow(s.window);
  if (s.quitVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void OffscreenGlContext::Bind() const {
  // The context comes first: a framebuffer binding belongs to the context that is current.
  SDL_GL_MakeCurrent(state_->window, state_->context);
  glBindFramebuffer(GL_FRAMEBUFFER, state_->fbo);
}

std::string OffscreenGlContext::rendererName() const {
  // Null when no context is current, hence the fallback.
  const GLubyte* name = glGetString(GL_RENDERER);
  return name ? reinterpret_cast<const char*>(name) : "unknown";
}

}  // namespace sky
