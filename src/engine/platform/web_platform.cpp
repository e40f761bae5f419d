/*
 * Runs the game on a canvas in a web page through Emscripten. Open makes a WebGL 2 context and
 * registers static callbacks that receive the object as their user data; they feed Input between
 * frames and note that something arrived, and PumpEvents collects those notes and checks the sizes
 * again. Pointer slots tie a browser touch or the mouse to a pointer id from press to release. The
 * one live object is also reached through Live(), by the hook that stores saves and by the
 * exported C functions. RunFramesInBrowser hands the frame function to the browser's loop.
 */
#include "engine/platform/web_platform.h"

#include <emscripten/emscripten.h>
#include <sys/stat.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "engine/log/log.h"
#include "engine/platform/device_language.h"
#include "engine/platform/dom_keys.h"
#include "engine/platform/file_io.h"
#include "engine/platform/input.h"
#include "engine/platform/utc_clock.h"
#include "engine/render/gl.h"

namespace sky {
namespace {

// Touch identifiers are never negative, so the mouse cannot clash with a finger.
constexpr int64_t kTouchDevice = 0;
constexpr int64_t kMouseDevice = -1;

// The page's own calls (see web/pre.js for syncSaves).
EM_JS(void, PageSyncSaves, (), {
  if (Module['syncSaves']) Module['syncSaves']();
});

// Writes two doubles at xy. The pointer is a byte address while HEAPF64 counts in 8-byte steps,
// hence the shift: address 64 means entries 8 and 9. A missing canvas gives 0, 0.
EM_JS(void, PageCanvasOrigin, (const char* selector, double* xy), {
  var canvas = document.querySelector(UTF8ToString(selector));
  var r = canvas ? canvas.getBoundingClientRect() : {left: 0, top: 0};
  HEAPF64[xy >> 3] = r.left;
  HEAPF64[(xy >> 3) + 1] = r.top;
});

// Full screen for the whole page (the canvas keeps filling it), then portrait where the
// browser allows locking it. Refusals are fine: the game plays in the page as it is.
EM_JS(void, PageRequestFullscreen, (), {
  var root = document.documentElement;
  var request = root.requestFullscreen || root.webkitRequestFullscreen;
  if (!request || document.fullscreenElement || document.webkitFullscreenElement) return;
  var done = request.call(root, {navigationUI: 'hide'});
  var lock = function() {
    if (screen.orientation && screen.orientation.lock) screen.orientation.lock('portrait').catch(function() {});
  };
  if (done && done.then) done.then(lock).catch(function() {});
});

EM_JS(void, PageExitFullscreen, (), {
  var exit = document.exitFullscreen || document.webkitExitFullscreen;
  if (exit && (document.fullscreenElement || document.webkitFullscreenElement)) {
    var done = exit.call(document);
    // Some browsers return no promise from the prefixed call, so the result is tested before a
    // refusal is swallowed.
    if (done && done.catch) done.catch(function() {});
  }
});

EM_JS(int, PageIsFullscreen, (), {
  return (document.fullscreenElement || document.webkitFullscreenElement) ? 1 : 0;
});

// The text is allocated on the program's heap, with one byte added for the terminator, and the
// caller must free it.
EM_JS(char*, PageLanguage, (), {
  var name = (navigator.languages && navigator.languages[0]) || navigator.language || "";
  var size = lengthBytesUTF8(name) + 1;
  var text = _malloc(size);
  stringToUTF8(name, text, size);
  return text;
});

EM_JS(int, PageCanVibrate, (), {
  return typeof navigator.vibrate === 'function' ? 1 : 0;
});

EM_JS(int, PageOpenUrl, (const char* url), {
  var opened = window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
  return opened === null ? 0 : 1;
});

// Saves written through WriteFileAtomic go on to the browser's storage at once.
void SyncSavesAfterWrite(const std::string& path) {
  // The hook is a plain function that is given only a path, so it finds the platform through
  // Live().
  WebPlatform* p = WebPlatform::Live();
  // The slash keeps sibling folders out: with "/save" as the data folder, "/save/a.json" matches
  // and "/saves/a.json" does not.
  if (p && path.rfind(p->DataDir() + "/", 0) == 0) PageSyncSaves();
}

}  // namespace

// Set near the end of a successful Open and cleared by the destructor of that same object.
WebPlatform* WebPlatform::live_ = nullptr;

std::unique_ptr<WebPlatform> WebPlatform::Create(const WebPlatformSettings& settings, std::string& error) {
  std::unique_ptr<WebPlatform> p(new WebPlatform());
  if (!p->Open(settings, error)) return nullptr;
  return p;
}

bool WebPlatform::Open(const WebPlatformSettings& settings, std::string& error) {
  canvas_ = settings.canvas;
  dataDir_ = settings.dataDir;
  while (dataDir_.size() > 1 && dataDir_.back() == '/') dataDir_.pop_back();
  // The page mounts the browser's storage there before the game starts; without it (storage
  // refused) the folder lives in memory for this visit only.
  ::mkdir(dataDir_.c_str(), 0755);

  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  // Without an alpha channel the page cannot show through where the game writes an alpha below 1.
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_TRUE;
  attributes.antialias = EM_TRUE;
  attributes.premultipliedAlpha = EM_FALSE;
  attributes.enableExtensionsByDefault = EM_TRUE;
  context_ = emscripten_webgl_create_context(canvas_.c_str(), &attributes);
  if (context_ <= 0) {
    error = "this browser offers no WebGL 2";
    // Failure may come back as a negative code; 0 stands for no context, so the destructor does
    // not try to destroy one.
    context_ = 0;
    return false;
  }
  emscripten_webgl_make_context_current(context_);

  const char* canvas = canvas_.c_str();
  // Each callback gets this pointer back as its last argument, so the object must stay at its
  // address until the destructor removes the listeners.
  emscripten_set_touchstart_callback(canvas, this, EM_TRUE, &WebPlatform::OnTouch);
  emscripten_set_touchmove_callback(canvas, this, EM_TRUE, &WebPlatform::OnTouch);
  emscripten_set_touchend_callback(canvas, this, EM_TRUE, &WebPlatform::OnTouch);
  emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, &WebPlatform::OnTouch);
  // Pressed on the canvas, followed anywhere: a drag that leaves the canvas still ends.
  emscripten_set_mousedown_callback(canvas, this, EM_TRUE, &WebPlatform::OnMouse);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, &WebPlatform::OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, &WebPlatform::OnMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebPlatform::OnKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebPlatform::OnKey);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, &WebPlatform::OnResize);
  emscripten_set_orientationchange_callback(this, EM_FALSE, &WebPlatform::OnOrientation);
  emscripten_set_visibilitychange_callback(this, EM_FALSE, &WebPlatform::OnVisibility);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, &WebPlatform::OnFocus);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, &WebPlatform::OnFocus);

  EmscriptenVisibilityChangeEvent visibility;
  // The page may have been opened in a background tab, and the visibility event reports only later
  // changes.
  if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS && visibility.hidden)
    SetMinimized(true);
  // Set after the context and the listeners exist; until then skyswarm_status answers "{}".
  live_ = this;
  SetFileWrittenHook(&SyncSavesAfterWrite);
  RefreshSizes();
  Log::Info(std::string("WebGL 2 (") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ") on " +
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return true;
}

WebPlatform::~WebPlatform() {
  // An object whose Open failed never became live_, so it must leave the hook of another one
  // alone.
  if (live_ == this) {
    live_ = nullptr;
    SetFileWrittenHook(nullptr);
  }
  // Removes every listener registered through Emscripten's HTML5 calls, as the ones above hold a
  // pointer to this object.
  emscripten_html5_remove_all_event_listeners();
  if (context_) emscripten_webgl_destroy_context(context_);
}

void WebPlatform::RefreshSizes() {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(canvas_.c_str(), &cssWidth, &cssHeight);
  pixelRatio_ = emscripten_get_device_pixel_ratio();
  // Written as a negation so that NaN is replaced by 1 as well as zero and negative ratios.
  if (!(pixelRatio_ > 0)) pixelRatio_ = 1;
  double origin[2] = {0, 0};
  PageCanvasOrigin(canvas_.c_str(), origin);
  canvasOrigin_ = {float(origin[0]), float(origin[1])};
  // Kept at 1 or more, so a canvas that is collapsed or not laid out yet never yields a zero size.
  cssSize_ = glm::max(glm::ivec2(int(std::lround(cssWidth)), int(std::lround(cssHeight))), glm::ivec2(1));
  // Worked out from the unrounded CSS size: 360x640 at a ratio of 3 gives 1080x1920, and a width
  // of 411 at 1.5 gives 616.5, rounded to 617.
  const glm::ivec2 drawable = glm::max(
      glm::ivec2(int(std::lround(cssWidth * pixelRatio_)), int(std::lround(cssHeight * pixelRatio_))), glm::ivec2(1));
  // The origin and CSS size are already updated by this point, because the canvas can move on the
  // page while its pixel count stays the same.
  if (drawable == drawable_) return;
  // Setting a canvas's size clears its contents even when the numbers are equal, so this is
  // reached only on a real change.
  emscripten_set_canvas_element_size(canvas_.c_str(), drawable.x, drawable.y);
  drawable_ = drawable;
  NotifyResized(drawable);
}

glm::vec2 WebPlatform::PagePointToPixels(long clientX, long clientY) const {
  // Browser coordinates count from the corner of the visible page: with the canvas at 10, 0 a tap
  // at 110, 50 becomes 100, 50.
  const glm::vec2 point = glm::vec2(float(clientX), float(clientY)) - canvasOrigin_;
  return WindowPointToPixelsYUp(point, cssSize_, drawable_);
}

bool WebPlatform::PumpEvents() {
  // Events arrive through the callbacks between frames, which note them; a size change
  // without a resize event (a page zoom, a late layout) is caught here.
  TakeNotedEvents();
  RefreshSizes();
  // Counts pumps, while drawn_ counts calls of BeginDraw; StatusJson reports both, so a frame that
  // was not drawn shows as a difference.
  ++frames_;
  return true;
}

void WebPlatform::BeginDraw() {
  ++drawn_;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, drawable_.x, drawable_.y);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void WebPlatform::Gesture(bool touch) {
  // The first tap also asks for full screen; a browser grants it only inside the tap's handler.
  if (touch && !tapped_) {
    // Set whether or not the browser agrees, so a player who refuses or leaves full screen is not
    // asked again at the next tap.
    tapped_ = true;
    PageRequestFullscreen();
  }
  userGesture.Raise();
}

EM_BOOL WebPlatform::OnTouch(int type, const EmscriptenTouchEvent* e, void* self) {
  auto& p = *static_cast<WebPlatform*>(self);
  p.NoteEventArrived();
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    // The event also lists fingers that did nothing: when one of two is lifted, both may appear
    // but only the lifted one is marked as changed.
    if (!t.isChanged) continue;
    const PointerSlots::Source source{kTouchDevice, int64_t(t.identifier)};
    const glm::vec2 at = p.PagePointToPixels(t.clientX, t.clientY);
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART: Input::PointerDown(p.pointers_.Acquire(source), at); break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE:
        // A negative id means that the finger holds no slot, for instance because a blur cleared
        // it while the finger stayed down; its moves are then ignored.
        if (int id = p.pointers_.Find(source); id >= 0) Input::PointerMove(id, at);
        break;
      default:
        // An end and a cancel both land here, so the slot is freed either way.
        if (int id = p.pointers_.Release(source); id >= 0) Input::PointerUp(id, at);
        break;
    }
  }
  // Raised after the pointers have gone up, and not for a cancelled touch, which is no tap by the
  // player.
  if (type == EMSCRIPTEN_EVENT_TOUCHEND) p.Gesture(true);
  return EM_TRUE;  // no scrolling, zooming or made-up mouse events
}

EM_BOOL WebPlatform::OnMouse(int type, const EmscriptenMouseEvent* e, void* self) {
  auto& p = *static_cast<WebPlatform*>(self);
  p.NoteEventArrived();
  const PointerSlots::Source mouse{kMouseDevice, 0};
  const glm::vec2 at = p.PagePointToPixels(e->clientX, e->clientY);
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      // Only the main button acts as a pointer; the others are left to the browser.
      if (e->button != 0) return EM_FALSE;
      Input::PointerDown(p.pointers_.Acquire(mouse), at);
      return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEUP:
      if (e->button != 0) return EM_FALSE;
      // Releases are heard from the whole document, so one whose press began outside the canvas
      // finds no slot and is neither a pointer event nor a gesture.
      if (int id = p.pointers_.Release(mouse); id >= 0) {
        Input::PointerUp(id, at);
        p.Gesture(false);
      }
      return EM_FALSE;
    default:
      // With the button held this is a drag of that pointer; otherwise just the hover position
      // changes.
      if (int id = p.pointers_.Find(mouse); id >= 0)
        Input::PointerMove(id, at);
      else
        Input::SetMousePosition(at);
      return EM_FALSE;
  }
}

EM_BOOL WebPlatform::OnKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
  auto& p = *static_cast<WebPlatform*>(self);
  p.NoteEventArrived();
  const std::optional<Key> key = KeyFromDom(e->key, e->code);
  if (type == EMSCRIPTEN_EVENT_KEYUP) {
    // Handled before the Ctrl and Meta test below, so a key pressed alone and released while Ctrl
    // is down does not stay held.
    if (key) Input::KeyUp(*key);
    return key.has_value();
  }
  if (e->ctrlKey || e->metaKey) return EM_FALSE;  // the browser's own shortcuts
  const std::string_view code(e->code);
  const bool toggleFullscreen = code == "F11" || ((code == "Enter" || code == "NumpadEnter") && e->altKey);
  // Auto-repeat of a held key sends no new input, but the return value below still claims it, so
  // the browser does not act on the repeats either.
  if (!e->repeat) {
    if (key) Input::KeyDown(*key);
    if (code == "Backspace") Input::Backspace();
    if (std::string_view typed = TypedTextOfDomKey(e->key); !typed.empty()) Input::TextTyped(typed);
    p.Gesture(false);
    if (toggleFullscreen) p.SetFullscreen(!p.isFullscreen());
  }
  // True stops the browser's own response, such as scrolling on a key the game uses or its own
  // full screen on F11.
  return key.has_value() || toggleFullscreen || code == "Backspace";
}

EM_BOOL WebPlatform::OnResize(int, const EmscriptenUiEvent*, void* self) {
  static_cast<WebPlatform*>(self)->NoteEventArrived();
  // Resized at once instead of at the next PumpEvents, which would find the same change.
  static_cast<WebPlatform*>(self)->RefreshSizes();
  return EM_FALSE;
}

EM_BOOL WebPlatform::OnOrientation(int, const EmscriptenOrientationChangeEvent*, void* self) {
  static_cast<WebPlatform*>(self)->NoteEventArrived();
  static_cast<WebPlatform*>(self)->RefreshSizes();
  return EM_FALSE;
}

EM_BOOL WebPlatform::OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
  auto& p = *static_cast<WebPlatform*>(self);
  p.NoteEventArrived();
  // A hidden page may be frozen or closed without notice: the fingers held now are let go.
  if (e->hidden) p.pointers_.Clear();
  p.SetMinimized(e->hidden);
  return EM_FALSE;
}

EM_BOOL WebPlatform::OnFocus(int type, const EmscriptenFocusEvent*, void* self) {
  auto& p = *static_cast<WebPlatform*>(self);
  p.NoteEventArrived();
  if (type == EMSCRIPTEN_EVENT_BLUR) {
    // The release may happen outside the page and never be reported. Later moves and ups of these
    // pointers find no slot and are dropped.
    p.pointers_.Clear();
    p.SetFocused(false);
  } else {
    p.SetFocused(true);
  }
  return EM_FALSE;
}

// The browser acts on this later and may refuse, so isFullscreen asks the page each time instead
// of remembering the request.
void WebPlatform::SetFullscreen(bool fullscreen) {
  if (fullscreen)
    PageRequestFullscreen();
  else
    PageExitFullscreen();
}

bool WebPlatform::isFullscreen() const { return PageIsFullscreen() != 0; }

int64_t WebPlatform::UtcNowTicks() const { return SystemUtcNowTicks(); }

std::string WebPlatform::DeviceLanguage() const {
  char* name = PageLanguage();
  std::string code = LanguageFromLocaleName(name ? name : "");
  // PageLanguage allocated the text, and code no longer needs it.
  std::free(name);
  // A locale name that yields no language counts as English.
  return code.empty() ? "en" : code;
}

void WebPlatform::Vibrate(int milliseconds, int /*amplitude*/) {
  // A length of 0 would stop a vibration already running, which is CancelVibration's job. The
  // browser's call takes no strength, so the amplitude goes unused.
  if (milliseconds > 0) emscripten_vibrate(milliseconds);
}

void WebPlatform::CancelVibration() { emscripten_vibrate(0); }

bool WebPlatform::HasVibrator() { return PageCanVibrate() != 0; }

bool WebPlatform::OpenUrl(const std::string& url) {
  if (PageOpenUrl(url.c_str())) return true;
  Log::Warning("cannot open " + url + ": the browser blocked the new page");
  return false;
}

std::string WebPlatform::StatusJson() const {
  nlohmann::json s;
  s["frames"] = frames_;
  s["drawn"] = drawn_;
  s["drawable"] = {drawable_.x, drawable_.y};
  s["css"] = {cssSize_.x, cssSize_.y};
  s["pixelRatio"] = pixelRatio_;
  s["focused"] = focused();
  s["hidden"] = minimized();
  s["paused"] = paused();
  s["fullscreen"] = isFullscreen();
  s["touches"] = Input::touchCount();
  // "firstTouch" is present only while a touch exists, so readers must allow for its absence.
  if (Input::touchCount() > 0) {
    const glm::vec2 at = Input::GetTouch(0).position;
    s["firstTouch"] = {at.x, at.y};
  }
  // describeState is optional; without it the state is an empty string.
  s["state"] = describeState ? describeState() : std::string();
  return s.dump();
}

namespace {

struct BrowserLoop {
  std::function<bool()> frame;
  std::function<void()> finish;
};

void BrowserFrame(void* arg) {
  auto* loop = static_cast<BrowserLoop*>(arg);
  if (loop->frame()) return;
  // The loop is cancelled before finish runs, so no further frame is scheduled on what finish may
  // tear down.
  emscripten_cancel_main_loop();
  loop->finish();
}

// A data-folder file name from outside (the page's test hooks): plain names only, nothing
// that could lead out of the folder.
bool PlainFileName(const char* name) {
  // Refusing a leading dot rules out "." and "..", and the loop below admits no slash:
  // "save_1.json" passes, "../x" and "a/b" do not.
  if (!name || !*name || *name == '.') return false;
  for (const char* c = name; *c; ++c)
    if (!std::isalnum(static_cast<unsigned char>(*c)) && *c != '.' && *c != '_' && *c != '-') return false;
  return true;
}

}  // namespace

void RunFramesInBrowser(std::function<bool()> frame, std::function<void()> finish) {
  // Static because the main-loop call below leaves this function by throwing, while the browser
  // goes on using the pointer to loop. A local would be gone by the first frame.
  static BrowserLoop loop;
  loop = {std::move(frame), std::move(finish)};
  // 0 frames per second: the display's own rate (requestAnimationFrame).
  emscripten_set_main_loop_arg(&BrowserFrame, &loop, 0, EM_TRUE);
  // With its last argument true the call above does not return, so nothing may be placed after it.
  __builtin_unreachable();
}

}  // namespace sky

// Calls for the page and for tools that drive it (the browser tests). Reading the status is
// always possible; the data-folder calls work with the developer mode only.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* skyswarm_status() {
  // Static so that the returned pointer outlives the call; it holds until the next call replaces
  // the text.
  static std::string status;
  sky::WebPlatform* p = sky::WebPlatform::Live();
  status = p ? p->StatusJson() : std::string("{}");
  return status.c_str();
}

EMSCRIPTEN_KEEPALIVE int skyswarm_write_data_file(const char* name, const char* contents) {
  sky::WebPlatform* p = sky::WebPlatform::Live();
  // Returns 0 for a refusal just as for a failed write, but only the failed write is logged.
  if (!p || !p->developerMode() || !sky::PlainFileName(name) || !contents) return 0;
  std::string error;
  if (sky::WriteFileAtomic(p->DataDir() + "/" + name, contents, error)) return 1;
  sky::Log::Warning(error);
  return 0;
}

EMSCRIPTEN_KEEPALIVE const char* skyswarm_read_data_file(const char* name) {
  static std::string contents;
  contents.clear();
  sky::WebPlatform* p = sky::WebPlatform::Live();
  std::string error;
  // Every refusal or failure ends in an empty text, and a partly read file is dropped too. The
  // caller cannot tell these from a file that is empty.
  if (!p || !p->developerMode() || !sky::PlainFileName(name) || !sky::ReadFile(p->DataDir() + "/" + name, contents, error))
    contents.clear();
  return contents.c_str();
}

}  // extern "C"
