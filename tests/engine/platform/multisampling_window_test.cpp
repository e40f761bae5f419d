// Windows asking for multisampling on the X display (skipped without one).
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/platform/multisampling.h"
#include "engine/platform/sdl_platform.h"

namespace sky {
namespace {

TEST(MultisamplingWindow, ForcedCountsAreGrantedOrRefusedWithOneLine) {
  struct Case {
    const char* name;
    int requested;
  } cases[] = {{"by the renderer", -1}, {"off", 0}, {"4 forced", 4}, {"8 forced", 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Has to exist before Create, so that a refusal logged while the window is made is caught.
    LogCapture log;
    SdlPlatformSettings settings;
    settings.windowSize = {64, 64};
    settings.msaaSamples = c.requested;
    settings.dataDir = "/tmp";
    std::string error;
    auto window = SdlPlatform::Create(settings, error);
    // Skipping leaves the whole test, so the remaining cases are not tried either.
    if (!window) GTEST_SKIP() << "no display: " << error;
    // GL strings can be read only while a context is current, so the window comes first.
    const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const int samples = window->msaaSamples();
    const std::vector<std::string> warnings = log.Texts(LogLevel::Warning);
    if (c.requested < 0) {
      EXPECT_EQ(samples == 0, IsSoftwareRenderer(renderer)) << renderer << " gave " << samples;
      EXPECT_TRUE(warnings.empty());
    } else if (samples == 0 && c.requested > 0) {
      EXPECT_EQ(warnings, std::vector<std::string>{MsaaRefusedMessage(c.requested)}) << renderer;
    } else {
      // The driver may grant more samples than asked, so this is a lower bound; the "off" case
      // lands here too, where 0 samples pass.
      EXPECT_GE(samples, c.requested);
      EXPECT_TRUE(warnings.empty());
    }
  }
}

}  // namespace
}  // namespace sky
