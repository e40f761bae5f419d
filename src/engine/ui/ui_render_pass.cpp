/*
 * Draws the interface of a world over whatever the framebuffer holds. Draw brings the layouts up
 * to date, builds the draw list, uploads it into one vertex and one index buffer, and issues one
 * draw call per non-empty batch. GL objects are created on the first frame that has something to
 * draw, and textures are uploaded when first bound or when their revision changes, then dropped
 * after long disuse. Calls need a current GL context.
 */
#include "engine/ui/ui_render_pass.h"

#include "engine/render/gl.h"

#include <cstddef>
#include <string>
#include <unordered_map>

#include "engine/log/log.h"
#include "engine/render/gl_program.h"
#include "engine/platform/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_texture.h"

namespace sky {
namespace {

// Both stages without their version line, which depends on the GL in use (Stage).
const char* kVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The mix picks one of two readings of the texel: at 0 it is used as it is, at 1 its red channel
// becomes the alpha of pure white. Multiplying by the vertex colour then tints either kind.
const char* kFragmentShader = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uAlphaTexture;  // 1 for a one-channel texture: white ink, the channel is alpha
out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  fragColor = mix(t, vec4(1.0, 1.0, 1.0, t.r), uAlphaTexture) * vColor;
}
)";

// Textures that were not drawn for this many frames are released.
constexpr int64_t kTextureIdleFrames = 600;

ShaderStage Stage(const char* name, const char* body) {
  // The version directive has to come before everything else in the source, hence the prefix.
  return {name, std::string(kGlEs ? "#version 300 es\n" : "#version 330 core\n") + body};
}

}  // namespace

struct UiRenderPass::Gl {
  struct Texture {
    GLuint name = 0;
    uint64_t revision = 0;
    int64_t lastUsed = 0;
  };
  // Set by the first Init, so a shader that fails to build is not compiled again each frame.
  bool tried = false;
  const ProgramBinaries* binaries = nullptr;
  std::unique_ptr<GlProgram> program;
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLint screenLocation = -1, textureLocation = -1, alphaLocation = -1;
  // Keyed by the texture's id, so no pointer to a UiTexture is held between frames.
  std::unordered_map<uint64_t, Texture> textures;
  // Counts only draws that had batches, so textures do not age while the interface is empty.
  int64_t frame = 0;

  bool Init() {
    if (tried) return program != nullptr;
    tried = true;
    std::string error;
    program = GlProgram::Build(Stage("ui.vert", kVertexShader), Stage("ui.frag", kFragmentShader), error, binaries);
    if (!program) {
      Log::Error("UI shader: " + error);
      return false;
    }
    screenLocation = program->Uniform("uScreen");
    textureLocation = program->Uniform("uTexture");
    alphaLocation = program->Uniform("uAlphaTexture");
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ebo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // The vertex array object records this binding, so it must be made while `vao` is bound. The
    // vertex buffer is recorded by the glVertexAttribPointer calls instead, which read the current
    // GL_ARRAY_BUFFER.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
    return true;
  }

  void Bind(const UiTexture& t) {
    Texture& entry = textures[t.id()];
    entry.lastUsed = frame;
    if (!entry.name) glGenTextures(1, &entry.name);
    glBindTexture(GL_TEXTURE_2D, entry.name);
    // This is state of the program, not of the texture, so it is set on each bind, ahead of the
    // early return for textures already uploaded.
    glUniform1f(alphaLocation, t.format() == UiTextureFormat::Alpha8 ? 1.0f : 0.0f);
    if (entry.revision == t.revision()) return;
    entry.revision = t.revision();
    // Rows are tightly packed. With GL's default alignment of 4, a one-channel row of 5 pixels
    // would be read as 8 bytes and the image would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool alpha = t.format() == UiTextureFormat::Alpha8;
    const GLint internal = alpha ? GL_R8 : GL_RGBA8;
    const GLenum layout = alpha ? GL_RED : GL_RGBA;
    glTexImage2D(GL_TEXTURE_2D, 0, internal, t.width(), t.height(), 0, layout, GL_UNSIGNED_BYTE, t.pixels().data());
    if (t.mipmaps) {
      // Made here rather than by glGenerateMipmap, which a software driver runs as a draw with
      // a shader of its own to compile (a few megabytes for one atlas).
      std::vector<uint8_t> level = t.pixels();
      int w = t.width(), h = t.height();
      // The chain has to go down to 1 by 1: a mipmapped filter on an incomplete chain makes the
      // texture unusable for sampling.
      for (GLint n = 1; w > 1 || h > 1; ++n) {
        level = HalveImage(level, w, h, t.bytesPerPixel(), w, h);
        glTexImage2D(GL_TEXTURE_2D, n, internal, w, h, 0, layout, GL_UNSIGNED_BYTE, level.data());
      }
    }
    // The GPU has its copy: a painted texture can make its pixels again if they are asked for.
    t.ReleasePixels();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, t.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  }

  void ReleaseIdle() {
    for (auto it = textures.begin(); it != textures.end();) {
      // A texture last used in frame 100 survives frame 700 and is deleted in frame 701.
      if (frame - it->second.lastUsed > kTextureIdleFrames) {
        glDeleteTextures(1, &it->second.name);
        it = textures.erase(it);
      } else {
        ++it;
      }
    }
  }

  // Once Init has succeeded, the context must still be current here, because the names are deleted
  // through GL.
  ~Gl() {
    // Only when a context was ever used: the pass may die after (or without) one.
    if (!tried || !program) return;
    for (auto& [id, t] : textures) glDeleteTextures(1, &t.name);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ebo);
    glDeleteVertexArrays(1, &vao);
  }
};

UiRenderPass::UiRenderPass(const ProgramBinaries* binaries) : gl_(std::make_unique<Gl>()) { gl_->binaries = binaries; }
UiRenderPass::~UiRenderPass() = default;

void UiRenderPass::Draw(World& world, glm::ivec2 viewportPixels) {
  // Reset before the early return, so a frame without interface reports zero calls.
  drawCalls_ = 0;
  // BuildUiDrawList uses the layout as it stands, so this must run first.
  Canvas::UpdateAllLayouts(world);
  BuildUiDrawList(world, list_);
  if (list_.batches.empty() || !gl_->Init()) return;
  Gl& gl = *gl_;
  ++gl.frame;

  // These three switches are put back at the end; the viewport and the blend function keep the
  // values set here.
  const GLboolean depth = glIsEnabled(GL_DEPTH_TEST), cull = glIsEnabled(GL_CULL_FACE), blend = glIsEnabled(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own source factor so that coverage adds up correctly: 0.5 over an opaque target
  // gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would leave 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glViewport(0, 0, viewportPixels.x, viewportPixels.y);

  gl.program->Use();
  // The layout works in input pixels; the viewport may have another size (high-DPI windows).
  const glm::vec2 screen(Input::screenSize());
  // With an input width of 800 and a viewport of 1600, x = 400 maps to 400 / 800 * 2 - 1 = 0, the
  // centre. The viewport size stands in when no input size is known, which also avoids a division
  // by zero in the shader.
  glUniform2f(gl.screenLocation, screen.x > 0 ? screen.x : float(viewportPixels.x), screen.y > 0 ? screen.y : float(viewportPixels.y));
  glUniform1i(gl.textureLocation, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(gl.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list_.vertices.size() * sizeof(UiVertex)), list_.vertices.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list_.indices.size() * sizeof(uint32_t)), list_.indices.data(),
               GL_STREAM_DRAW);
  for (const UiDrawList::Batch& b : list_.batches) {
    if (!b.indexCount) continue;
    gl.Bind(*b.texture);
    // With an index buffer bound, the last argument is a byte offset: first index 6 becomes 24.
    glDrawElements(GL_TRIANGLES, GLsizei(b.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(size_t(b.firstIndex) * sizeof(uint32_t)));
    ++drawCalls_;
  }
  // Unbound so that later index buffer bindings elsewhere cannot change what `vao` recorded.
  glBindVertexArray(0);
  glUseProgram(0);
  // Runs after the batches have refreshed lastUsed, so nothing drawn in this frame is released.
  gl.ReleaseIdle();

  if (depth) glEnable(GL_DEPTH_TEST);
  if (cull) glEnable(GL_CULL_FACE);
  if (!blend) glDisable(GL_BLEND);
}

}  // namespace sky
