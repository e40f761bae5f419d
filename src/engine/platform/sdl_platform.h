#pragma once
#include <memory>

#include "engine/platform/controller_rumble.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/platform.h"
#include "engine/platform/sdl_event_translator.h"

namespace sky {

struct SdlPlatformSettings {
  glm::ivec2 windowSize{540, 960};  // window points
  bool fullscreen = false;
  bool vsync = true;
  std::string title = "Skyswarm";
  std::string dataDir;  // empty: SDL's per-user preference folder
  bool withoutDisplay = false;  // may render with no display at all (screenshots)
  int msaaSamples = -1;  // 0, 2, 4 or 8 forces a count; below 0: chosen by the driver (multisampling.h)
};

// A resizable high-DPI aware SDL2 window with a current OpenGL 3.3 core context (through
// libepoxy), vsync, a frame-rate target, F11 / Alt+Enter for full screen, mouse, fingers and
// keys fed to Input, and focus or minimising reported as application pause.
class SdlPlatform final : public Platform {
 public:
  // Null with the reason when the window or the GL context cannot be made.
  static std::unique_ptr<SdlPlatform> Create(const SdlPlatformSettings& settings, std::string& error);
  ~SdlPlatform() override;

  bool hasGraphics() const override { return true; }
  bool PumpEvents() override;
  bool eventsArrived() const override { return eventsArrived_; }
  void WaitForEvents(int milliseconds) override;
  void BeginDraw() override;
  void Present() override;
  void WaitForNextFrame() override;
  glm::ivec2 drawableSize() const override { return drawable_; }
  void SetFullscreen(bool fullscreen) override;
  bool isFullscreen() const override;

  const std::string& DataDir() override { return dataDir_; }
  int64_t UtcNowTicks() const override;
  std::string DeviceLanguage() const override;
  void Vibrate(int milliseconds, int amplitude) override { rumble_.Play(milliseconds, amplitude); }
  void CancelVibration() override { rumble_.Stop(); }
  bool HasVibrator() override { return rumble_.Available(); }
  bool OpenUrl(const std::string& url) override;

  // Turns vsync off or on again (screenshots render as fast as they can).
  void SetVsync(bool on);
  // Samples per pixel of the window's framebuffer (0: no multisampling).
  int msaaSamples() const { return samples_; }

  SDL_Window* window() const { return window_; }

 protected:
  void OnTargetFrameRateChanged(int fps) override;

 private:
  SdlPlatform() = default;
  bool Open(const SdlPlatformSettings& settings, std::string& error);
  // A hidden window with a current context of `samples`, or of none when the driver refuses them.
  bool OpenWindow(const SdlPlatformSettings& settings, Uint32 flags, int samples, std::string& error);
  void CloseWindow();
  bool Handle(const SDL_Event& e);  // false on quit
  // Reads the window and drawable sizes; the viewport follows the drawable.
  void RefreshSizes();
  SDL_Rect DisplayBounds() const;
  void UpdateSwapPacing();

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  ControllerRumble rumble_;
  bool vsync_ = false;
  bool eventsArrived_ = false;
  int samples_ = 0;
  glm::ivec2 drawable_{0};
  SDL_Rect windowed_{0, 0, 0, 0};  // the window's place before full screen
  std::string dataDir_;
  SdlEventTranslator translator_;
  FramePacer pacer_;
};

}  // namespace sky
