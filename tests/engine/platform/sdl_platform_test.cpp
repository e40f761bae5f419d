#include "engine/platform/sdl_platform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "support/scoped_env.h"

namespace sky {
namespace {

// Without a display SDL would fall back to drawing nowhere, and a window run would play unseen.
TEST(SdlPlatformStart, WithoutADisplayAWindowRunIsRefusedWithAHint) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) GTEST_SKIP() << "SDL video already runs in this process";
  test::ScopedEnv display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr), driver("SDL_VIDEODRIVER", nullptr);
  SdlPlatformSettings settings;
  settings.dataDir = (std::filesystem::temp_directory_path() / "skyswarm-sdl-no-display").string();
  std::string error;
  EXPECT_EQ(SdlPlatform::Create(settings, error), nullptr);
  EXPECT_EQ(error, "cannot open a window: no display is available (use --headless to run without a window)");
  std::filesystem::remove_all(settings.dataDir);
}

}  // namespace
}  // namespace sky
