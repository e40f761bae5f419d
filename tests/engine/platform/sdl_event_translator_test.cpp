/*
 * Feeds hand-built SDL events to an SdlEventTranslator and checks both of its results: pointer and
 * key events land in the global Input, while window-level ones come back as a WindowRequest for
 * the caller. Input holds what it is given until the next frame, so a test calls BeginFrame before
 * it looks at touches or keys. The fixture resets Input before and after each test and sets up a
 * window with two pixels per point.
 */
#include "engine/platform/sdl_event_translator.h"

#include <gtest/gtest.h>

#include "engine/platform/input.h"

namespace sky {
namespace {

// The which field tells the mouse: 0 passes for a real one here, while SDL_TOUCH_MOUSEID marks a
// click made from a finger. x and y are window points counted from the top left.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window, from 0 to 1 with y down, unlike the
// mouse's points. One touchId serves for all, so fingers differ by fingerId alone.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 3;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

class SdlTranslation : public ::testing::Test {
 protected:
  SdlTranslation() {
    Input::Reset();
    translator.SetSizes({540, 960}, {1080, 1920});  // a high-DPI window: two pixels per point
  }
  ~SdlTranslation() override { Input::Reset(); }

  SdlEventTranslator translator;
};

TEST_F(SdlTranslation, MouseActsAsTheFirstTouchInDrawablePixelsWithYUp) {
  translator.Translate(MouseMotion(5, 5));
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0) << "a hovering mouse is no touch";
  // A point is taken at its middle, then scaled and flipped: (5 + 0.5) * 2 = 11 and 1920 - 11 =
  // 1909. In the same way (10, 20) further down gives 21 and 1920 - 41 = 1879.
  EXPECT_EQ(Input::mousePosition(), glm::vec2(11, 1909));

  translator.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(21, 1879));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));

  translator.Translate(MouseMotion(110, 20));
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // 100 points to the right make 200 pixels; the half-point shift cancels out of a difference.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(200, 0));

  translator.Translate(MouseButton(SDL_MOUSEBUTTONUP, 110, 20));
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlTranslation, OnlyTheLeftButtonOfARealMouseTouches) {
  translator.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT));
  translator.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0) << "a mouse click SDL made up from a finger must not count twice";
}

TEST_F(SdlTranslation, FingersTakeTheLowestFreeIdAfterTheMouse) {
  translator.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 0, 0));
  translator.Translate(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f));
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  // Fractions get no half-point shift: 0.25 * 1080 = 270 and (1 - 0.75) * 1920 = 480.
  EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(270, 480));

  translator.Translate(MouseButton(SDL_MOUSEBUTTONUP, 0, 0));
  translator.Translate(Finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f));
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(540, 960));

  translator.Translate(Finger(SDL_FINGERDOWN, 78, 0.1f, 0.1f));
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 2);
  // Finger 78 sits at index 1 because it began last, although its id 0 is lower than the 1 of
  // finger 77: the index follows the beginning, not the id.
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0) << "the id the mouse gave back is reused";

  // Both sides have to be cleared: ReleaseAll drops the fingers the translator holds, CancelAll
  // the touches in Input. The late lift of finger 77 then does not turn Canceled into Ended.
  translator.ReleaseAll();  // focus lost: the held fingers are forgotten
  Input::CancelAll();
  translator.Translate(Finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
}

TEST_F(SdlTranslation, KeysAndWindowRequests) {
  EXPECT_EQ(translator.Translate(KeyEvent(SDL_KEYDOWN, SDLK_F11)), WindowRequest::ToggleFullscreen);
  // Enter toggles together with Alt; alone, as two lines down, it asks for nothing.
  EXPECT_EQ(translator.Translate(KeyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT)), WindowRequest::ToggleFullscreen);
  EXPECT_EQ(translator.Translate(KeyEvent(SDL_KEYUP, SDLK_RETURN)), WindowRequest::None);
  EXPECT_EQ(translator.Translate(KeyEvent(SDL_KEYDOWN, SDLK_RETURN)), WindowRequest::None);
  translator.Translate(KeyEvent(SDL_KEYDOWN, SDLK_d));
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyDown(Key::D));
  translator.Translate(KeyEvent(SDL_KEYDOWN, SDLK_d, KMOD_NONE, 1));  // auto-repeat
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKey(Key::D));
  EXPECT_FALSE(Input::GetKeyDown(Key::D));

  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  EXPECT_EQ(translator.Translate(focus), WindowRequest::FocusLost);
  focus.window.event = SDL_WINDOWEVENT_MINIMIZED;
  EXPECT_EQ(translator.Translate(focus), WindowRequest::Minimized);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(translator.Translate(quit), WindowRequest::Quit);
}

TEST_F(SdlTranslation, AppAndWindowEventsBecomeRequests) {
  auto window = [](Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
  };
  auto app = [](Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
  };
  struct Case {
    const char* name;
    SDL_Event event;
    WindowRequest request;
  };
  // Several events may lead to one request: going to the background counts as minimised and coming
  // back as restored, so the caller needs no separate handling for apps and windows.
  const Case cases[] = {
      {"focus lost", window(SDL_WINDOWEVENT_FOCUS_LOST), WindowRequest::FocusLost},
      {"focus gained", window(SDL_WINDOWEVENT_FOCUS_GAINED), WindowRequest::FocusGained},
      {"minimised", window(SDL_WINDOWEVENT_MINIMIZED), WindowRequest::Minimized},
      {"restored", window(SDL_WINDOWEVENT_RESTORED), WindowRequest::Restored},
      {"app about to go to the background", app(SDL_APP_WILLENTERBACKGROUND), WindowRequest::Minimized},
      {"app in the background", app(SDL_APP_DIDENTERBACKGROUND), WindowRequest::Minimized},
      {"app back in front", app(SDL_APP_DIDENTERFOREGROUND), WindowRequest::Restored},
      {"resized by the user", window(SDL_WINDOWEVENT_RESIZED), WindowRequest::Resized},
      {"size changed", window(SDL_WINDOWEVENT_SIZE_CHANGED), WindowRequest::Resized},
      {"close button", window(SDL_WINDOWEVENT_CLOSE), WindowRequest::Quit},
      {"quit", app(SDL_QUIT), WindowRequest::Quit},
      {"Ctrl+Q", KeyEvent(SDL_KEYDOWN, SDLK_q, KMOD_LCTRL), WindowRequest::Quit},
      {"right Ctrl+Q", KeyEvent(SDL_KEYDOWN, SDLK_q, KMOD_RCTRL), WindowRequest::Quit},
      {"Q alone", KeyEvent(SDL_KEYDOWN, SDLK_q), WindowRequest::None},
  };
  // The cases share one translator and one frame, so the key presses they queue are looked at
  // once, after the loop.
  for (const Case& c : cases) EXPECT_EQ(translator.Translate(c.event), c.request) << c.name;
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyDown(Key::Q)) << "Q alone is the developer key";
}

// Needs a test of its own: in the table above, Q alone is pressed in the same frame and would hide
// a press leaking from Ctrl+Q.
TEST_F(SdlTranslation, CtrlQQuitsWithoutPressingTheDeveloperKey) {
  translator.Translate(KeyEvent(SDL_KEYDOWN, SDLK_q, KMOD_LCTRL));
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetKey(Key::Q));
}

}  // namespace
}  // namespace sky
