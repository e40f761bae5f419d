#pragma once
#include <SDL.h>

#include <glm/vec2.hpp>
#include <memory>

namespace sky::test {

// Another program on the same X display, for window tests that need a second window to take
// the focus away, or the close request a window manager sends for its close button.
class OtherXClient {
 public:
  // Null when there is no X display to talk to.
  static std::unique_ptr<OtherXClient> Connect();
  ~OtherXClient();
  OtherXClient(const OtherXClient&) = delete;
  OtherXClient& operator=(const OtherXClient&) = delete;

  // Maps a small window of this client (once) and gives it the input focus.
  void TakeFocus();
  // Sends `window` the close request of a window manager's close button.
  void RequestClose(SDL_Window* window);
  // The size the X server gives `window`, whatever SDL believes.
  glm::ivec2 RealSize(SDL_Window* window);
  // True when `window` is stacked above this client's window (false before TakeFocus made it).
  bool IsAboveMine(SDL_Window* window);

 private:
  OtherXClient() = default;
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace sky::test
