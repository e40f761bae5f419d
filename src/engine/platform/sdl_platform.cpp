/*
 * Runs the game in an SDL2 window with an OpenGL context. Create calls Open, which starts SDL,
 * settles the data folder, makes a hidden window and shows it once its multisampling is decided.
 * After that PumpEvents hands SDL's events to the translator, and Handle carries out the window
 * requests that come back. BeginDraw, Present and WaitForNextFrame serve the drawing side. Changes
 * of size pass through RefreshSizes, which keeps drawable_, the translator and the resize
 * listeners in step, while UpdateSwapPacing decides whether the swap or the pacer holds the frame
 * rate.
 */
#include "engine/platform/sdl_platform.h"

#include <epoxy/gl.h>

#include <chrono>
#include <thread>

#include "engine/log/log.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/device_language.h"
#include "engine/platform/input.h"
#include "engine/platform/multisampling.h"
#include "engine/platform/utc_clock.h"
#include "engine/platform/x11_window_placement.h"

namespace sky {
namespace {

// The steady clock does not jump when the system time is set. Its starting point is arbitrary, so
// only differences between two results mean something.
double NowSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// SDL keeps just its latest message, so call this right after the failed call, before another SDL
// call can replace it.
std::string SdlError(const std::string& what) { return what + ": " + SDL_GetError(); }

// With no display to reach SDL falls back to a video driver that shows nothing, unless one was
// asked for by name.
bool NoDisplay() {
  // Null until SDL video has started, so this test belongs after SDL_InitSubSystem; earlier it
  // would answer false.
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string name = driver ? driver : "";
  return (name == "offscreen" || name == "dummy") && !SDL_getenv("SDL_VIDEODRIVER");
}

// SDL reads these values when a window and its context are created; changing them later does
// nothing to an existing window.
void SetContextAttributes(int samples) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  // Set for 0 samples too: attributes persist between attempts, and a retry without multisampling
  // must undo the earlier request.
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

}  // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const SdlPlatformSettings& settings, std::string& error) {
  std::unique_ptr<SdlPlatform> p(new SdlPlatform());
  // On failure p is destroyed here, and its destructor releases whatever Open had already made.
  if (!p->Open(settings, error)) return nullptr;
  return p;
}

bool SdlPlatform::Open(const SdlPlatformSettings& settings, std::string& error) {
  // Mouse and fingers are read separately; SDL must not turn one into the other.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SdlError("cannot start SDL video");
    return false;
  }
  if (!settings.withoutDisplay && NoDisplay()) {
    error = "cannot open a window: no display is available (use --headless to run without a window)";
    return false;
  }

  if (!settings.dataDir.empty()) {
    dataDir_ = settings.dataDir;
  } else if (char* pref = SDL_GetPrefPath("Skyswarm", "Skyswarm")) {
    // SDL allocated the path, so it is copied and then given back with SDL_free.
    dataDir_ = pref;
    SDL_free(pref);
  } else {
    error = SdlError("cannot find a folder for saves (pass --data-dir DIR)");
    return false;
  }
  while (dataDir_.size() > 1 && dataDir_.back() == '/') dataDir_.pop_back();
  // Trailing slashes are gone by now: "saves//" has become "saves", while a lone "/" is kept as
  // the root.
  if (!MakeDataFolder(dataDir_, error)) return false;

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Multisampling depends on the driver, which is known only once a context exists; the
  // window stays hidden until the right one is made. Software drivers start without it.
  const int first = settings.msaaSamples >= 0 ? settings.msaaSamples : 0;
  if (!OpenWindow(settings, flags, first, error)) return false;
  // The renderer's name can be read only with a current context, which is why a first window must
  // exist before the choice.
  const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const int wanted = ChooseMsaaSamples(settings.msaaSamples, renderer);
  // Only a negative setting may lead to a second window. With -1 the first opens with 0 samples;
  // if 4 are then wanted, the window is made again, because its pixel format is fixed at creation.
  // A forced count stays as the driver granted it.
  if (wanted != samples_ && settings.msaaSamples < 0) {
    CloseWindow();
    if (!OpenWindow(settings, flags, wanted, error)) return false;
  }
  SDL_ShowWindow(window_);
  SetVsync(settings.vsync);
  // Where the window goes back to when it leaves full screen.
  SDL_Rect bounds = DisplayBounds();
  // Centred on the display: 540x960 on a 1920x1080 display at 0,0 gives x = (1920 - 540) / 2 = 690
  // and y = (1080 - 960) / 2 = 60.
  windowed_ = {bounds.x + (bounds.w - settings.windowSize.x) / 2, bounds.y + (bounds.h - settings.windowSize.y) / 2,
               settings.windowSize.x, settings.windowSize.y};
  if (settings.fullscreen && IsUnmanagedX11Window(window_)) PlaceX11Window(window_, bounds, true);
  // drawable_ starts at 0 by 0, so this first read also sends the first resize notice.
  RefreshSizes();
  Log::Info(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " + std::to_string(samples_) +
            "x multisampling");
  return true;
}

bool SdlPlatform::OpenWindow(const SdlPlatformSettings& settings, Uint32 flags, int samples, std::string& error) {
  // A request for 4 tries 4, then 0. A request for 0 stops after one failure, as the second pass
  // would only repeat it.
  for (int attempt : {samples, 0}) {
    SetContextAttributes(attempt);
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               settings.windowSize.x, settings.windowSize.y, flags | SDL_WINDOW_HIDDEN);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    if (context_) break;
    CloseWindow();
    if (attempt == 0) break;
  }
  if (!window_ || !context_) {
    error = SdlError("cannot open a window with an OpenGL 3.3 core context");
    return false;
  }
  if (SDL_GL_MakeCurrent(window_, context_) != 0) {
    error = SdlError("cannot make the OpenGL context current");
    return false;
  }
  // The version is major times ten plus minor, so 3.3 is 33 and 31 is reported as "3.1". It needs
  // the context made current above.
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is needed, the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
            std::to_string(epoxy_gl_version() % 10);
    return false;
  }
  GLint granted = 0;
  glGetIntegerv(GL_SAMPLES, &granted);
  samples_ = granted;
  // Compares with the original request, so it warns both after a retry without samples and when
  // the driver quietly granted none.
  if (samples > 0 && granted == 0) Log::Warning(MsaaRefusedMessage(samples));
  return true;
}

void SdlPlatform::CloseWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  // Nulled so that a further call does nothing and OpenWindow can test the handles of its next
  // attempt.
  context_ = nullptr;
  window_ = nullptr;
}

SdlPlatform::~SdlPlatform() {
  // Closed by hand because members are destroyed only after this body, when SDL may already have
  // shut down.
  rumble_.Close();
  CloseWindow();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (SDL_WasInit(0) == 0) SDL_Quit();  // the last SDL user also releases SDL's own state
}

void SdlPlatform::SetVsync(bool on) {
  // vsync_ records what the driver accepted, not what was asked for.
  vsync_ = on && SDL_GL_SetSwapInterval(1) == 0;
  if (!vsync_) SDL_GL_SetSwapInterval(0);
  UpdateSwapPacing();
}

void SdlPlatform::OnTargetFrameRateChanged(int fps) {
  pacer_.SetTargetFrameRate(fps);
  UpdateSwapPacing();
}

void SdlPlatform::UpdateSwapPacing() {
  // The swap keeps the target only when the display refreshes at about that rate.
  SDL_DisplayMode mode;
  const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
  const bool known = SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0;
  const int target = targetFrameRate();
  // Integer arithmetic allows about 5% above the target: for 60 the limit is 60 + 3 = 63, so a 60
  // Hz display passes and a 75 Hz one does not. An unknown refresh rate never counts as pacing.
  pacer_.SetSwapPaces(vsync_ && known && target > 0 && mode.refresh_rate <= target + target / 20);
  pacer_.Restart();
}

void SdlPlatform::RefreshSizes() {
  glm::ivec2 window{0}, drawable{0};
  SDL_GetWindowSize(window_, &window.x, &window.y);
  SDL_GL_GetDrawableSize(window_, &drawable.x, &drawable.y);
  // Passed on every time, since the window's size can change while the drawable's does not.
  translator_.SetSizes(window, drawable);
  if (drawable != drawable_) {
    // Stored before the notice, so listeners that ask for drawableSize() get the new size.
    drawable_ = drawable;
    NotifyResized(drawable);
  }
}

bool SdlPlatform::PumpEvents() {
  bool keepRunning = true;
  eventsArrived_ = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    eventsArrived_ = true;
    // Handle comes first so that it still runs for events queued after a quit; the result stays
    // false once one has been seen.
    keepRunning = Handle(e) && keepRunning;
  }
  return keepRunning;
}

void SdlPlatform::WaitForEvents(int milliseconds) {
  SDL_WaitEventTimeout(nullptr, milliseconds);  // leaves the event queued for PumpEvents
}

bool SdlPlatform::Handle(const SDL_Event& e) {
  switch (translator_.Translate(e)) {
    case WindowRequest::Quit: return false;
    case WindowRequest::ToggleFullscreen: SetFullscreen(!isFullscreen()); break;
    case WindowRequest::FocusLost:
      // The matching key and button releases may go to another window, so held input is let go
      // here.
      translator_.ReleaseAll();
      SetFocused(false);
      break;
    case WindowRequest::FocusGained: SetFocused(true); break;
    case WindowRequest::Minimized:
      translator_.ReleaseAll();
      SetMinimized(true);
      break;
    case WindowRequest::Restored: SetMinimized(false); break;
    case WindowRequest::Resized:
      RefreshSizes();
      UpdateSwapPacing();  // the window may now be on another display
      break;
    case WindowRequest::None: break;
  }
  return true;
}

void SdlPlatform::BeginDraw() {
  // Framebuffer 0 is the window itself; earlier drawing may have left another one bound.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, drawable_.x, drawable_.y);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void SdlPlatform::Present() { SDL_GL_SwapWindow(window_); }

void SdlPlatform::WaitForNextFrame() {
  const double sleep = pacer_.SleepBeforeNextFrame(NowSeconds());
  if (sleep > 0) std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
}

SDL_Rect SdlPlatform::DisplayBounds() const {
  const int display = SDL_GetWindowDisplayIndex(window_);
  // This rectangle stands as the answer when SDL cannot give the display's bounds.
  SDL_Rect bounds{0, 0, drawable_.x, drawable_.y};
  SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds);
  return bounds;
}

void SdlPlatform::SetFullscreen(bool fullscreen) {
  const bool was = isFullscreen();
  // Saved only on the way in from a window; a repeated request would otherwise overwrite the old
  // place with the full screen one.
  if (fullscreen && !was) {
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
  }
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(SdlError("cannot switch full screen"));
  } else if (fullscreen != was && IsUnmanagedX11Window(window_)) {
    // No window manager acts on the switch; SDL reports the new size all the same.
    PlaceX11Window(window_, fullscreen ? DisplayBounds() : windowed_, fullscreen);
  }
  RefreshSizes();
}

bool SdlPlatform::isFullscreen() const {
  // The desktop flag contains the plain full screen bit, so either kind of full screen counts.
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

int64_t SdlPlatform::UtcNowTicks() const { return SystemUtcNowTicks(); }

std::string SdlPlatform::DeviceLanguage() const { return SystemDeviceLanguage(); }

bool SdlPlatform::OpenUrl(const std::string& url) {
  // Zero means that the system accepted the request, not that a page has loaded.
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  Log::Warning(SdlError("cannot open " + url));
  return false;
}

}  // namespace sky
