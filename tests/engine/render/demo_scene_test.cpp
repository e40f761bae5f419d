// The shipped demo scene: its render assets load cleanly, and off screen it draws a full frame
// (skipped without a display). Set SKYSWARM_DEMO_PNG=path to keep the frame as a picture.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/object/world.h"
#include "engine/platform/png_writer.h"
#include "engine/render/offscreen_gl_context.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "support/test_world.h"

namespace sky {
namespace {

bool IsRenderAsset(const std::string& file) {
  for (const char* folder : {"/scenes/demo", "/meshes/units/", "/meshes/props/", "/meshes/tiles/", "/materials/", "/textures/"})
    if (file.find(folder) != std::string::npos) return true;
  return false;
}

TEST(DemoScene, RenderAssetsLoadWithoutFaults) {
  AssetDatabase& db = test::ShippedAssets();
  for (const AssetError& e : db.errors()) EXPECT_FALSE(IsRenderAsset(e.file)) << e.ToString();
  EXPECT_NE(db.Template("scenes/demo"), nullptr);
}

TEST(RenderPixelsDemo, DemoSceneDrawsAFullFrame) {
  const glm::ivec2 size{540, 960};
  std::string error;
  auto gl = OffscreenGlContext::Create(size, error);
  if (!gl) GTEST_SKIP() << "no display: " << error;
  AssetDatabase& db = test::ShippedAssets();
  GameObject* scene = db.Template("scenes/demo");
  ASSERT_NE(scene, nullptr);
  {
    Renderer renderer;
    ASSERT_TRUE(renderer.Init(error)) << error;
    renderer.SetViewport(size);
    World world;
    world.SetAssets(&db);
    world.AddSystem(&renderer);
    world.Instantiate(*scene);
    for (int i = 0; i < 90; ++i) world.Step(1.0f / 60.0f);
    std::vector<uint8_t> pixels = renderer.ReadPixels();
    if (const char* path = std::getenv("SKYSWARM_DEMO_PNG")) {
      EXPECT_TRUE(WritePng(path, size.x, size.y, pixels));
    }

    const Renderer::Stats& s = renderer.lastFrameStats();
    EXPECT_GT(s.instances, 20);
    EXPECT_GT(s.particles, 0) << "the burst loops";
    // The far ground melts into the fog at the top; the middle is the scene itself.
    const Color fog = RenderSettings::Of(world)->fogColor;
    auto at = [&](int x, int y) {
      const uint8_t* p = &pixels[(size_t(y) * size_t(size.x) + size_t(x)) * 4];
      return Color(p[0], p[1], p[2], 255) / 255.0f;
    };
    EXPECT_LT(glm::length(glm::vec3(at(270, 2) - fog)), 0.12f);
    int unlikeFog = 0;
    for (int y = 300; y < 900; y += 20)
      for (int x = 20; x < 520; x += 20) unlikeFog += glm::length(glm::vec3(at(x, y) - fog)) > 0.2f;
    EXPECT_GT(unlikeFog, 500);
  }
}

}  // namespace
}  // namespace sky
