#pragma once
#include <SDL.h>

namespace sky {

// Full screen on an X server that no window manager runs: nobody acts on the full-screen
// request, so the window keeps its size while SDL already reports the display's. These tell
// that case apart and place the window directly in it. Elsewhere (a window manager, another
// video driver, a build without X11) they do nothing.

// True when `window` is an X11 window and no window manager announces itself on its screen.
bool IsUnmanagedX11Window(SDL_Window* window);

// Moves and resizes the X window at once, then lets SDL read the resulting configure event
// so that SDL_GetWindowSize and SDL_GL_GetDrawableSize answer with the new size on return.
// With `onTop` the window also goes above every other window of the display: nobody else
// restacks it, and full screen must not leave another program's window over the game.
void PlaceX11Window(SDL_Window* window, const SDL_Rect& rect, bool onTop);

}  // namespace sky
