/*
 * Talks to the X server behind an SDL window, to learn whether a window manager runs there and to
 * move the window without one. Both public functions first go through X11Handles, which turns the
 * SDL window into Xlib handles or refuses, and they then share SDL's own display connection.
 * Without SKYSWARM_HAVE_X11 they are stubs that answer false and do nothing.
 */
#include "engine/platform/x11_window_placement.h"

#include <cstring>

#ifdef SKYSWARM_HAVE_X11
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace sky {

#ifdef SKYSWARM_HAVE_X11
namespace {

bool X11Handles(SDL_Window* window, Display*& display, Window& xwindow) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!window || !driver || std::strcmp(driver, "x11") != 0) return false;
  SDL_SysWMinfo info;
  // SDL reads this version to know the struct's layout, so it must be filled before the call.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display;
  xwindow = info.info.x11.window;
  return display != nullptr;
}

}  // namespace

bool IsUnmanagedX11Window(SDL_Window* window) {
  Display* display = nullptr;
  Window xwindow = 0;
  if (!X11Handles(window, display, xwindow)) return false;
  // Window managers that handle full-screen requests announce themselves on the root window.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  // With True the atom is looked up and not created, so None means that no client has named it so
  // far.
  if (check == None) return true;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &count, &remaining, &data);
  const bool announced = status == Success && type == XA_WINDOW && count == 1;
  if (data) XFree(data);
  return !announced;
}

void PlaceX11Window(SDL_Window* window, const SDL_Rect& rect, bool onTop) {
  Display* display = nullptr;
  Window xwindow = 0;
  if (!X11Handles(window, display, xwindow) || rect.w <= 0 || rect.h <= 0) return;
  XMoveResizeWindow(display, xwindow, rect.x, rect.y, static_cast<unsigned>(rect.w), static_cast<unsigned>(rect.h));
  if (onTop) XRaiseWindow(display, xwindow);
  // Waits until the server has handled the requests, so their events have arrived when SDL pumps;
  // False keeps them queued.
  XSync(display, False);
  SDL_PumpEvents();
}

#else

bool IsUnmanagedX11Window(SDL_Window*) { return false; }
void PlaceX11Window(SDL_Window*, const SDL_Rect&, bool) {}

#endif

}  // namespace sky
