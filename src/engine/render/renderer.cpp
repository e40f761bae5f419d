/*
 * Draws a world once per frame: Render sets the shared GL state, sorts the cameras, picks settings
 * and a light, and runs the same sequence of passes for each camera before the screen-space post
 * passes. The passes share one RenderContext, whose camera part is rewritten for each camera, so
 * its values hold only while that camera is drawn. Init must succeed first; until then Render
 * returns without touching GL.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include "engine/render/gl.h"
#include <memory>

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/live_list.h"
#include "engine/render/mesh_batcher.h"
#include "engine/render/mesh_pass.h"
#include "engine/render/particle_pass.h"
#include "engine/render/render_context.h"
#include "engine/render/render_settings.h"
#include "engine/render/shadow_pass.h"
#include "engine/render/sky_pass.h"
#include "engine/render/text_pass.h"
#include "engine/render/trail_pass.h"

namespace sky {
namespace {
constexpr int64_t kCacheSweepFrames = 300;  // GPU copies unused this long are dropped
}

struct Renderer::Impl {
  // Declared before the passes, so it is destroyed after them.
  RenderContext ctx;
  MeshBatcher batcher;
  std::unique_ptr<SkyPass> sky;
  std::unique_ptr<MeshPass> meshes;
  std::unique_ptr<ShadowPass> shadows;
  std::unique_ptr<ParticlePass> particles;
  std::unique_ptr<TrailPass> trails;
  std::unique_ptr<TextPass> texts;

  void SetupCamera(const Camera& cam, const RenderSettings* settings, const Light* light) {
    CameraFrame& f = ctx.camera;
    const Transform& t = cam.transform();
    f.view = cam.worldToCameraMatrix();
    f.projection = cam.projectionMatrix();
    f.viewProj = f.projection * f.view;
    f.position = t.position();
    f.forward = t.forward();
    f.right = t.right();
    f.up = t.up();
    if (light) {
      // Must be unit length: the vertex stage takes its dot product with the normal and maps -1..1
      // to 0..1 without normalising it again.
      f.lightDir = glm::normalize(light->direction());
      f.lightColor = glm::vec3(light->color) * light->intensity;
    } else {
      f.lightDir = glm::vec3(0, -1, 0);
      // Black light cancels the directional term, leaving ambient alone to light the scene.
      f.lightColor = glm::vec3(0);
    }
    if (settings) {
      f.ambient = glm::vec3(settings->ambientLight);
      f.fog = settings->fog;
      f.fogColor = settings->fogColor;
      f.fogStart = settings->fogStartDistance;
      f.fogEnd = settings->fogEndDistance;
      f.shadowColor = settings->shadowColor;
    } else {
      f.ambient = glm::vec3(0.5f);
      f.fog = false;
      f.shadowColor = Color(0, 0, 0, 0.3f);
    }
  }

  // `skyBelow`: the colour of a sky that is one colour below the horizon, which the clear paints.
  void Clear(const Camera& cam, const Color* skyBelow) {
    // Stays 0 for Nothing, which skips the clear and keeps the picture and depth already there.
    GLbitfield mask = 0;
    switch (cam.clearFlags) {
      case CameraClearFlags::Skybox:
      case CameraClearFlags::SolidColor: mask = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT; break;
      case CameraClearFlags::DepthOnly: mask = GL_DEPTH_BUFFER_BIT; break;
      case CameraClearFlags::Nothing: break;
    }
    const Color& c = skyBelow ? *skyBelow : cam.backgroundColor;
    glClearColor(c.r, c.g, c.b, c.a);
    // glClear leaves depth untouched while depth writes are off, as blended drawing may have left
    // them.
    glDepthMask(GL_TRUE);
    if (mask) glClear(mask);
  }

  // SetupCamera comes first because the sky test, the frustum and the passes all read the matrices
  // it stores. Collect then fills the batches that both mesh draws use, opaque before the shadows
  // and transparent after them.
  void DrawCamera(const World& world, Camera& cam, const RenderSettings* settings, const Light* light) {
    SetupCamera(cam, settings, light);
    const Material* skyMaterial = settings ? settings->skybox.get() : nullptr;
    // A non-null sky material implies non-null settings, so groundCover can be read in the last
    // test.
    const bool drawSky = cam.clearFlags == CameraClearFlags::Skybox && skyMaterial &&
                         !GroundHidesWholeView(ctx.camera.viewProj, settings->groundCover);
    Color skyBelow;
    const bool skyBelowCleared = drawSky && SkyIsOneColourBelowHorizon(*skyMaterial, skyBelow);
    Clear(cam, skyBelowCleared ? &skyBelow : nullptr);
    const Frustum frustum = Frustum::FromMatrix(ctx.camera.viewProj);
    batcher.Collect(world, frustum, ctx.camera.position, ctx.camera.forward);
    meshes->Draw(ctx, batcher.batches(), false);
    // After the opaque geometry, on the far plane: only the pixels nothing covers are shaded.
    if (drawSky) sky->Draw(ctx, *skyMaterial, skyBelowCleared);
    shadows->Draw(ctx, world, frustum);
    meshes->Draw(ctx, batcher.batches(), true);
    particles->Draw(ctx, world);
    trails->Draw(ctx, world);
    texts->Draw(ctx, world);
  }
};

Renderer::Renderer() = default;

// Defined here, where Impl is a complete type; deleting null after a failed or absent Init does
// nothing.
Renderer::~Renderer() { delete impl_; }

// Stores the new Impl only once everything has succeeded, so a failed call leaves the renderer
// uninitialised and can be repeated. After a success, further calls return true and ignore their
// binaries.
bool Renderer::Init(std::string& error, const ProgramBinaries* binaries) {
  if (impl_) return true;
  auto impl = std::make_unique<Impl>();
  impl->ctx.programs.SetBinaries(binaries);
  if (!impl->ctx.Init(error)) return false;
  impl->sky = std::make_unique<SkyPass>();
  impl->meshes = std::make_unique<MeshPass>();
  impl->shadows = std::make_unique<ShadowPass>();
  impl->particles = std::make_unique<ParticlePass>();
  impl->trails = std::make_unique<TrailPass>();
  impl->texts = std::make_unique<TextPass>();
  impl_ = impl.release();
  return true;
}

// Passes are not owned and draw in the order they were added; null and repeated passes are
// ignored. Remove a pass before destroying it.
void Renderer::AddPostPass(RenderPass* pass) {
  if (pass && std::find(postPasses_.begin(), postPasses_.end(), pass) == postPasses_.end()) postPasses_.push_back(pass);
}

void Renderer::RemovePostPass(RenderPass* pass) {
  postPasses_.erase(std::remove(postPasses_.begin(), postPasses_.end(), pass), postPasses_.end());
}

void Renderer::Render(World& world) {
  // Returning before the counter moves means that undrawn frames do not age the GPU caches.
  if (!impl_ || !drawing_) return;
  stats_ = Stats{};
  RenderContext& ctx = impl_->ctx;
  ctx.stats = &stats_;
  ctx.viewport = viewport_;
  ++ctx.frame;

  glViewport(0, 0, viewport_.x, viewport_.y);
  glEnable(GL_DEPTH_TEST);
  // The sky is drawn at depth 1, equal to the cleared depth, so GL_LESS would reject it.
  glDepthFunc(GL_LEQUAL);
  // Meshes wind so that cross(b - a, c - a) points outward in a left-handed world; through the
  // mirrored view that shows on screen as clockwise.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);

  std::vector<Camera*> cameras = Camera::AllCameras(world);
  // Lower depth draws first, so higher cameras land on top; cameras of equal depth keep their
  // listed order.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  if (cameras.empty()) {
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  const RenderSettings* settings = RenderSettings::Of(world);
  const Light* light = nullptr;
  // The list can hold lights of other worlds; the first one belonging to this world lights every
  // camera.
  for (Light* l : LiveList<Light>::Get().items())
    if (&l->world() == &world) {
      light = l;
      break;
    }

  for (Camera* cam : cameras) {
    // A pre-render handler may destroy the camera, so it is checked again before drawing.
    Ref<Camera> alive(cam);
    cam->SetPixelSize(viewport_);
    Camera::onPreRender.Raise(*cam);
    if (!alive) continue;
    impl_->DrawCamera(world, *cam, settings, light);
    Camera::onPostRender.Raise(*cam);
  }

  // Post passes start with blending, culling and bindings reset; the depth test is not switched
  // off here.
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  glUseProgram(0);
  // Iterates over a copy, so a pass may add or remove passes while drawing; the change shows next
  // frame.
  for (RenderPass* pass : std::vector<RenderPass*>(postPasses_)) pass->Draw(world, viewport_);

  // Runs at frames 300, 600 and so on. A copy last used at frame 301 is only 299 frames old at
  // 600, so it can stay until 900.
  if (ctx.frame % kCacheSweepFrames == 0) {
    ctx.meshes.DropUnused(ctx.frame, kCacheSweepFrames);
    ctx.textures.DropUnused(ctx.frame, kCacheSweepFrames);
  }
}

std::vector<uint8_t> Renderer::ReadPixels() const {
  const int w = viewport_.x, h = viewport_.y;
  std::vector<uint8_t> rows(size_t(w) * size_t(h) * 4);
  if (w <= 0 || h <= 0) return rows;
  // Rows must be packed tightly: with an alignment of 8, a 3-pixel row of 12 bytes would be padded
  // to 16.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // GL reads bottom row first; callers want the top row first.
  std::vector<uint8_t> out(rows.size());
  const size_t stride = size_t(w) * 4;
  // With h = 960, output row 0 comes from GL row 959.
  for (int y = 0; y < h; ++y)
    std::copy_n(rows.begin() + ptrdiff_t(size_t(h - 1 - y) * stride), stride, out.begin() + ptrdiff_t(size_t(y) * stride));
  return out;
}

}  // namespace sky
