#pragma once
#include <emscripten/html5.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/platform.h"
#include "engine/platform/pointer_mapping.h"

namespace sky {

struct WebPlatformSettings {
  std::string canvas = "#canvas";  // CSS selector of the page's canvas
  std::string dataDir = "/save";   // kept in the browser's storage by the page (IDBFS)
};

// The game in a browser page: a WebGL 2 context on the page's canvas, sized in device pixels
// (CSS size times the device pixel ratio); touches and the mouse (as the first touch) in those
// pixels with y up; keys; the page hidden or the window blurred as focus loss; full screen on
// the first tap; vibration, language and links through the browser. Frames come from the
// browser's own loop (RunFramesInBrowser), so nothing here sleeps.
class WebPlatform final : public Platform {
 public:
  // Null with the reason when the page offers no WebGL 2.
  static std::unique_ptr<WebPlatform> Create(const WebPlatformSettings& settings, std::string& error);
  ~WebPlatform() override;

  bool hasGraphics() const override { return true; }
  bool PumpEvents() override;
  void BeginDraw() override;
  glm::ivec2 drawableSize() const override { return drawable_; }
  void SetFullscreen(bool fullscreen) override;
  bool isFullscreen() const override;

  const std::string& DataDir() override { return dataDir_; }
  int64_t UtcNowTicks() const override;
  std::string DeviceLanguage() const override;
  // The browser's vibration has no strength: every amplitude vibrates alike.
  void Vibrate(int milliseconds, int amplitude) override;
  void CancelVibration() override;
  bool HasVibrator() override;
  bool OpenUrl(const std::string& url) override;

  // What a watching tool reads (skyswarm_status in the page): frames run and drawn, sizes,
  // focus, the app's own summary; JSON.
  std::string StatusJson() const;
  static WebPlatform* Live() { return live_; }

 private:
  WebPlatform() = default;
  bool Open(const WebPlatformSettings& settings, std::string& error);
  void RefreshSizes();
  glm::vec2 PagePointToPixels(long clientX, long clientY) const;
  void Gesture(bool touch);

  static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* self);
  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* self);
  static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* self);
  static EM_BOOL OnResize(int type, const EmscriptenUiEvent* e, void* self);
  static EM_BOOL OnOrientation(int type, const EmscriptenOrientationChangeEvent* e, void* self);
  static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* e, void* self);
  static EM_BOOL OnFocus(int type, const EmscriptenFocusEvent* e, void* self);

  static WebPlatform* live_;

  std::string canvas_;
  std::string dataDir_;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  glm::ivec2 drawable_{0};
  glm::ivec2 cssSize_{0};
  glm::vec2 canvasOrigin_{0};  // the canvas's top-left corner in the page's client area
  double pixelRatio_ = 1;
  PointerSlots pointers_;
  bool tapped_ = false;
  int64_t frames_ = 0;
  int64_t drawn_ = 0;  // frames drawn: fewer than frames while the screen is held still
};

// Hands the frame loop to the browser: `frame` runs once per display frame until it returns
// false, then `finish` runs once. Does not return (the page keeps running).
[[noreturn]] void RunFramesInBrowser(std::function<bool()> frame, std::function<void()> finish);

}  // namespace sky
