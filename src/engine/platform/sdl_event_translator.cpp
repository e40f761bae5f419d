/*
 * Sorts SDL events two ways: mouse, finger, key and text events go straight to Input, while events
 * that concern the window or the app come back as a WindowRequest for the caller to carry out.
 * Presses acquire a pointer id, motion looks it up and releases give it back, so one id follows a
 * pointer from down to up. Positions are scaled with the sizes last given to SetSizes, so those
 * must be kept current when the window changes.
 */
#include "engine/platform/sdl_event_translator.h"

#include <optional>

#include "engine/platform/input.h"

namespace sky {
namespace {

// SDL touch device ids are never negative, so this one cannot clash.
constexpr int64_t kMouseDevice = -1;

// Several codes may share one Key, as both Enter keys do; codes outside the table give nullopt and
// send no key call to Input.
std::optional<Key> KeyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_r: return Key::R;
    case SDLK_q: return Key::Q;
    case SDLK_u: return Key::U;
    case SDLK_l: return Key::L;
    case SDLK_p: return Key::P;
    case SDLK_d: return Key::D;
    case SDLK_m: return Key::M;
    case SDLK_a: return Key::A;
    case SDLK_f: return Key::F;
    case SDLK_t: return Key::T;
    case SDLK_b: return Key::B;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_AC_BACK: return Key::Escape;  // a phone's back key
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: return Key::Enter;
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_F11: return Key::F11;
    case SDLK_F2: return Key::F2;
    case SDLK_F3: return Key::F3;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    default: return std::nullopt;
  }
}

// Hidden counts as minimised, and shown or maximised as restored, so the caller has just one pair
// of states to track.
WindowRequest TranslateWindowEvent(const SDL_WindowEvent& w) {
  switch (w.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST: return WindowRequest::FocusLost;
    case SDL_WINDOWEVENT_FOCUS_GAINED: return WindowRequest::FocusGained;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: return WindowRequest::Minimized;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED: return WindowRequest::Restored;
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: return WindowRequest::Resized;
    case SDL_WINDOWEVENT_CLOSE: return WindowRequest::Quit;
    default: return WindowRequest::None;
  }
}

}  // namespace

// Fingers arrive as fractions of the window, so the window size is not needed: (0.25, 0.25) on a
// 540x960 drawable becomes (135, 720).
glm::vec2 FingerToPixelsYUp(glm::vec2 normalized, glm::ivec2 drawableSize) {
  return {normalized.x * float(drawableSize.x), (1.0f - normalized.y) * float(drawableSize.y)};
}

glm::vec2 SdlEventTranslator::MousePixels(int x, int y) const {
  // Integer mouse coordinates name a pixel; its centre is the point.
  return WindowPointToPixelsYUp(glm::vec2(float(x) + 0.5f, float(y) + 0.5f), windowSize_, drawableSize_);
}

// Cases that break out of the switch end in None, meaning that nothing is left for the caller to
// do.
WindowRequest SdlEventTranslator::Translate(const SDL_Event& e) {
  const PointerSlots::Source mouse{kMouseDevice, 0};
  switch (e.type) {
    case SDL_QUIT: return WindowRequest::Quit;
    case SDL_WINDOWEVENT: return TranslateWindowEvent(e.window);
    // A phone warns before the app goes: the game pauses then, while it still may draw.
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: return WindowRequest::Minimized;
    case SDL_APP_DIDENTERFOREGROUND: return WindowRequest::Restored;

    case SDL_MOUSEBUTTONDOWN:
      // Other mouse buttons are ignored here and on release, so they can neither start nor end the
      // left button's pointer.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      Input::PointerDown(pointers_.Acquire(mouse), MousePixels(e.button.x, e.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      // Release returns -1 when the press is no longer held, for example after ReleaseAll; the
      // late button-up is then dropped instead of ending a pointer that Input was already told to
      // cancel.
      if (int id = pointers_.Release(mouse); id >= 0) Input::PointerUp(id, MousePixels(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      // With the button held, motion is a drag of that pointer; otherwise it only updates the
      // hover position.
      if (int id = pointers_.Find(mouse); id >= 0)
        Input::PointerMove(id, MousePixels(e.motion.x, e.motion.y));
      else
        Input::SetMousePosition(MousePixels(e.motion.x, e.motion.y));
      break;

    case SDL_FINGERDOWN:
      Input::PointerDown(pointers_.Acquire({e.tfinger.touchId, e.tfinger.fingerId}),
                         FingerToPixelsYUp({e.tfinger.x, e.tfinger.y}, drawableSize_));
      break;
    case SDL_FINGERMOTION:
      // A finger without an id, such as one still down after ReleaseAll, stays ignored until its
      // next press, since only FINGERDOWN acquires one.
      if (int id = pointers_.Find({e.tfinger.touchId, e.tfinger.fingerId}); id >= 0)
        Input::PointerMove(id, FingerToPixelsYUp({e.tfinger.x, e.tfinger.y}, drawableSize_));
      break;
    case SDL_FINGERUP:
      if (int id = pointers_.Release({e.tfinger.touchId, e.tfinger.fingerId}); id >= 0)
        Input::PointerUp(id, FingerToPixelsYUp({e.tfinger.x, e.tfinger.y}, drawableSize_));
      break;

    case SDL_KEYDOWN: {
      // Dropping auto-repeat means a held key sends one KeyDown, and a held Backspace calls
      // Input::Backspace once.
      if (e.key.repeat) break;
      const SDL_Keycode code = e.key.keysym.sym;
      // This returns before the key table is consulted, so Ctrl+Q does not also press Key::Q.
      if (code == SDLK_q && (e.key.keysym.mod & KMOD_CTRL)) return WindowRequest::Quit;
      if (auto key = KeyOf(code)) Input::KeyDown(*key);
      if (code == SDLK_BACKSPACE) Input::Backspace();
      // Input has already received the key by now: F11 and Alt+Enter both press their Key and
      // toggle fullscreen.
      if (code == SDLK_F11 || ((code == SDLK_RETURN || code == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT)))
        return WindowRequest::ToggleFullscreen;
      break;
    }
    case SDL_TEXTINPUT:
      // Typed characters come from SDL's text events rather than key codes, so keyboard layout and
      // shift are already applied.
      Input::TextTyped(e.text.text);
      break;
    case SDL_KEYUP:
      if (auto key = KeyOf(e.key.keysym.sym)) Input::KeyUp(*key);
      break;
    default: break;
  }
  return WindowRequest::None;
}

}  // namespace sky

