/*
 * Opens a second connection to the X server, so that it acts as a foreign client towards a window
 * made by SDL. SDL windows are translated to X window ids, which hold across connections, and the
 * queries and requests then go through this client's own display. TakeFocus makes the client's
 * window on first use, and IsAboveMine needs that window.
 */
#include "support/other_x_client.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace sky::test {
namespace {

Window XWindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL reads from the struct which version the caller was built with, so it must be filled in
  // before the query.
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
  return info.info.x11.window;
}

}  // namespace

struct OtherXClient::State {
  Display* display = nullptr;
  Window window = 0;
};

std::unique_ptr<OtherXClient> OtherXClient::Connect() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return nullptr;
  // The constructor is private, which rules out make_unique here.
  std::unique_ptr<OtherXClient> client(new OtherXClient());
  client->state_ = std::make_unique<State>();
  client->state_->display = display;
  return client;
}

OtherXClient::~OtherXClient() {
  if (!state_) return;
  if (state_->window) XDestroyWindow(state_->display, state_->window);
  XCloseDisplay(state_->display);
}

void OtherXClient::TakeFocus() {
  Display* d = state_->display;
  if (!state_->window) {
    state_->window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 200, 200, 0, 0, 0);
    // Selected before mapping, or the MapNotify awaited below could be missed and the wait never
    // end.
    XSelectInput(d, state_->window, StructureNotifyMask);
    XMapRaised(d, state_->window);
    // Focus can only go to a window the server shows.
    XEvent e;
    do XWindowEvent(d, state_->window, StructureNotifyMask, &e);
    while (e.type != MapNotify);
  }
  XSetInputFocus(d, state_->window, RevertToParent, CurrentTime);
  XSync(d, False);
}

void OtherXClient::RequestClose(SDL_Window* window) {
  Display* d = state_->display;
  const Window target = XWindowOf(window);
  if (!target) return;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = target;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created the window.
  XSendEvent(d, target, False, NoEventMask, &e);
  XSync(d, False);
}

glm::ivec2 OtherXClient::RealSize(SDL_Window* window) {
  const Window target = XWindowOf(window);
  XWindowAttributes a{};
  if (!target || !XGetWindowAttributes(state_->display, target, &a)) return {0, 0};
  return {a.width, a.height};
}

bool OtherXClient::IsAboveMine(SDL_Window* window) {
  const Window target = XWindowOf(window);
  Display* d = state_->display;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!target || !state_->window || !XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) return false;
  // The root's children come bottom first.
  int mine = -1, theirs = -1;
  for (unsigned i = 0; i < count; ++i) {
    if (children[i] == state_->window) mine = int(i);
    if (children[i] == target) theirs = int(i);
  }
  if (children) XFree(children);
  // A window missing from the root's direct children, say one reparented into a frame, stays -1
  // and gives false.
  return mine >= 0 && theirs > mine;
}

}  // namespace sky::test
