/*
 * Collects raw pointer, key and text events and turns them into a picture of the input that holds
 * for one frame. The feeding calls queue into one static state, BeginFrame applies the queues, and
 * the getters read the result. SetScreenSize and SetMousePosition are the exceptions and show at
 * once. The state has no lock, so feeding, BeginFrame and reading belong on one thread.
 */
#include "engine/platform/input.h"

#include <algorithm>
#include <array>
#include <unordered_set>
#include <vector>

namespace sky {
namespace {

enum class PointerAction { Down, Move, Up };

struct PointerEvent {
  PointerAction action;
  int fingerId;
  glm::vec2 position;
};

struct KeyEvent {
  Key key;
  bool down;
};

// A finger as tracked between frames; `touch` is what this frame reports.
struct LiveTouch {
  Touch touch;
  // Where the finger was when the frame began; deltaPosition is measured from here.
  glm::vec2 lastFramePosition{0};
  // False as soon as the finger lifts or is cancelled, though the entry stays until its last phase
  // has been reported.
  bool down = true;
  // Set by CancelAll and turned into the Canceled phase by the next BeginFrame.
  bool cancelRequested = false;
};

constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);

struct InputState {
  glm::ivec2 screen{540, 960};
  std::vector<PointerEvent> pointerQueue;
  std::vector<KeyEvent> keyQueue;
  std::string pendingText;  // typed since the last BeginFrame
  std::string frameText;    // this frame's
  std::vector<LiveTouch> live;  // in the order the touches began
  std::vector<Touch> frameTouches;
  std::array<bool, kKeyCount> keyHeld{};
  std::array<bool, kKeyCount> keyPressed{};
  std::array<bool, kKeyCount> keyReleased{};
  glm::vec2 mouse{0};
  bool mouseHeld = false;
  bool mousePressed = false;
  bool mouseReleased = false;
};

InputState& State() {
  static InputState state;
  return state;
}

size_t KeyIndex(Key key) { return static_cast<size_t>(key); }
bool ValidKey(Key key) { return KeyIndex(key) < kKeyCount; }

// The result points into `live`, so it is valid only until that vector grows or shrinks.
LiveTouch* FindDown(InputState& s, int fingerId) {
  for (LiveTouch& t : s.live)
    if (t.down && t.touch.fingerId == fingerId) return &t;
  return nullptr;
}

bool Finished(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

// Applies queued pointer events. A finger changes state (begins, ends) at most once per frame, so
// a tap that starts and ends between two frames still shows as Began, then Ended; whatever
// follows such a change for that finger waits for the next frame, in order.
void ApplyPointerQueue(InputState& s, std::unordered_set<int>& changed) {
  // Down, Up, Down from one finger between two frames takes three frames to play out: Began, then
  // Ended, then Began as a new touch. Other fingers are not held up.
  std::vector<PointerEvent> deferred;
  for (const PointerEvent& e : s.pointerQueue) {
    if (changed.count(e.fingerId)) {
      deferred.push_back(e);
      continue;
    }
    LiveTouch* t = FindDown(s, e.fingerId);
    switch (e.action) {
      case PointerAction::Down:
        if (t) {
          t->touch.position = e.position;  // a repeated down is only a move
        } else {
          LiveTouch fresh;
          fresh.touch.fingerId = e.fingerId;
          fresh.touch.position = e.position;
          fresh.touch.phase = TouchPhase::Began;
          fresh.lastFramePosition = e.position;
          s.live.push_back(fresh);
          // Marking the finger here also defers moves that follow the press, so Began reports the
          // place where it landed.
          changed.insert(e.fingerId);
        }
        break;
      case PointerAction::Move:
        // Moves and lifts of a finger that is not down are dropped, such as the real lift that
        // arrives after CancelAll.
        if (t) t->touch.position = e.position;
        break;
      case PointerAction::Up:
        if (t) {
          t->touch.position = e.position;
          t->touch.phase = TouchPhase::Ended;
          t->down = false;
          changed.insert(e.fingerId);
        }
        break;
    }
  }
  s.pointerQueue = std::move(deferred);
}

void ApplyKeyQueue(InputState& s) {
  // Pressed and released flags last one frame; keyHeld carries over.
  s.keyPressed.fill(false);
  s.keyReleased.fill(false);
  std::vector<KeyEvent> deferred;
  std::unordered_set<size_t> changed;
  for (const KeyEvent& e : s.keyQueue) {
    const size_t k = KeyIndex(e.key);
    if (changed.count(k)) {
      deferred.push_back(e);
      continue;
    }
    // Only a real change counts: a repeated down for a held key matches neither branch, so
    // auto-repeat gives no second press. Down and Up within one frame show as pressed now and
    // released in the next.
    if (e.down && !s.keyHeld[k]) {
      s.keyHeld[k] = true;
      s.keyPressed[k] = true;
      changed.insert(k);
    } else if (!e.down && s.keyHeld[k]) {
      s.keyHeld[k] = false;
      s.keyReleased[k] = true;
      changed.insert(k);
    }
  }
  s.keyQueue = std::move(deferred);
}

}  // namespace

int Input::touchCount() { return static_cast<int>(State().frameTouches.size()); }

Touch Input::GetTouch(int index) {
  const auto& touches = State().frameTouches;
  if (index < 0 || index >= static_cast<int>(touches.size())) {
    Touch none;
    none.fingerId = -1;
    none.phase = TouchPhase::Canceled;
    return none;
  }
  return touches[index];
}

bool Input::GetMouseButton(int button) { return button == 0 && State().mouseHeld; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && State().mousePressed; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && State().mouseReleased; }
glm::vec2 Input::mousePosition() { return State().mouse; }

bool Input::GetKey(Key key) { return ValidKey(key) && State().keyHeld[KeyIndex(key)]; }
bool Input::GetKeyDown(Key key) { return ValidKey(key) && State().keyPressed[KeyIndex(key)]; }
bool Input::GetKeyUp(Key key) { return ValidKey(key) && State().keyReleased[KeyIndex(key)]; }

glm::ivec2 Input::screenSize() { return State().screen; }
void Input::SetScreenSize(glm::ivec2 pixels) { State().screen = pixels; }

void Input::PointerDown(int fingerId, glm::vec2 pixelsYUp) {
  State().pointerQueue.push_back({PointerAction::Down, fingerId, pixelsYUp});
}
void Input::PointerMove(int fingerId, glm::vec2 pixelsYUp) {
  State().pointerQueue.push_back({PointerAction::Move, fingerId, pixelsYUp});
}
void Input::PointerUp(int fingerId, glm::vec2 pixelsYUp) {
  State().pointerQueue.push_back({PointerAction::Up, fingerId, pixelsYUp});
}
void Input::SetMousePosition(glm::vec2 pixelsYUp) { State().mouse = pixelsYUp; }

void Input::CancelAll() {
  InputState& s = State();
  // Events not yet seen belong to the gesture that is being taken away.
  s.pointerQueue.clear();
  // The phase is left for BeginFrame to change, so the current frame's touches stay as they were.
  for (LiveTouch& t : s.live)
    if (t.down) {
      t.down = false;
      t.cancelRequested = true;
    }
}

void Input::KeyDown(Key key) {
  // Checked here because ApplyKeyQueue indexes the key arrays without a test of its own.
  if (ValidKey(key)) State().keyQueue.push_back({key, true});
}
void Input::KeyUp(Key key) {
  if (ValidKey(key)) State().keyQueue.push_back({key, false});
}

void Input::TextTyped(std::string_view utf8) { State().pendingText.append(utf8); }
// Kept in line with the typed text, so a reader can apply letters and deletions in the order they
// came.
void Input::Backspace() { State().pendingText.push_back('\b'); }
const std::string& Input::inputString() { return State().frameText; }

void Input::BeginFrame() {
  InputState& s = State();
  s.frameText.swap(s.pendingText);
  s.pendingText.clear();
  // Touches that ended or were canceled last frame are gone now.
  s.live.erase(std::remove_if(s.live.begin(), s.live.end(),
                              [](const LiveTouch& t) { return Finished(t.touch.phase) && !t.cancelRequested; }),
               s.live.end());

  std::unordered_set<int> changed;
  // Has to run before the queue is applied: it saves the old position and assumes a still finger,
  // which the events then override. A cancelled finger counts as changed, so a new press by it
  // waits one frame behind the Canceled report.
  for (LiveTouch& t : s.live) {
    t.lastFramePosition = t.touch.position;
    t.touch.phase = TouchPhase::Stationary;
    if (t.cancelRequested) {
      t.cancelRequested = false;
      t.touch.phase = TouchPhase::Canceled;
      changed.insert(t.touch.fingerId);
    }
  }
  ApplyPointerQueue(s, changed);

  s.frameTouches.clear();
  bool anyDown = false;
  for (LiveTouch& t : s.live) {
    Touch& touch = t.touch;
    if (touch.phase == TouchPhase::Began) {
      touch.deltaPosition = glm::vec2(0);
    } else {
      // Covers all the frame's moves together: x from 100 to 110 to 125 gives 25. An ended touch
      // keeps its phase but still reports its last movement.
      touch.deltaPosition = touch.position - t.lastFramePosition;
      if (touch.phase == TouchPhase::Stationary && touch.deltaPosition != glm::vec2(0))
        touch.phase = TouchPhase::Moved;
    }
    // A touch ending in this frame is reported, yet no longer holds the mouse button.
    anyDown = anyDown || t.down;
    s.frameTouches.push_back(touch);
  }

  // Mouse button 0 mirrors the touches: held while any finger is down.
  s.mousePressed = anyDown && !s.mouseHeld;
  // If one finger lifts while another is down, the button stays held with neither a release nor a
  // press. mouseHeld must be updated after both comparisons, as it still holds the last frame's
  // value here.
  s.mouseReleased = !anyDown && s.mouseHeld;
  s.mouseHeld = anyDown;
  // The oldest touch leads; with none, the mouse keeps its last position.
  if (!s.frameTouches.empty()) s.mouse = s.frameTouches.front().position;

  ApplyKeyQueue(s);
}

// Also drops queued events and puts the screen size back to 540x960.
void Input::Reset() { State() = InputState(); }

}  // namespace sky
