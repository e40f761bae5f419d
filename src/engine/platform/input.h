#pragma once
#include <glm/glm.hpp>
#include <string>
#include <string_view>

namespace sky {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0};       // pixels, origin bottom-left, y up
  glm::vec2 deltaPosition{0};  // since the last frame
  TouchPhase phase = TouchPhase::Began;
};

// Developer keys and the few keys the window itself uses.
enum class Key { R, Q, U, L, P, D, M, A, F, T, B, Escape, Space, Enter, F11, LeftAlt, RightAlt, F2, F3, Count };

// The pointer and keys as seen by this frame. Platform layers (SDL events, scripted headless
// touches) feed raw pointer state; BeginFrame turns it into this frame's touches. The mouse
// acts as the first touch. A touch that ends still counts in the frame it ends. A finger begins
// or ends at most once per frame: a tap shorter than a frame shows as Began, then Ended. Mouse
// button 0 is held while any touch is down; GetTouch out of range gives fingerId -1, Canceled.
class Input {
 public:
  static int touchCount();
  static Touch GetTouch(int index);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static glm::vec2 mousePosition();
  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);
  static glm::ivec2 screenSize();
  // Text typed since the last frame (UTF-8); each backspace is a '\b'.
  static const std::string& inputString();

  // Feeding.
  static void SetScreenSize(glm::ivec2 pixels);
  static void PointerDown(int fingerId, glm::vec2 pixelsYUp);
  static void PointerMove(int fingerId, glm::vec2 pixelsYUp);
  static void PointerUp(int fingerId, glm::vec2 pixelsYUp);
  // The pointer moved with no finger down (a hovering mouse).
  static void SetMousePosition(glm::vec2 pixelsYUp);
  static void CancelAll();  // focus lost: every touch ends as canceled
  static void KeyDown(Key key);
  static void KeyUp(Key key);
  static void TextTyped(std::string_view utf8);
  static void Backspace();
  static void BeginFrame();
  static void Reset();
};

}  // namespace sky
