#include "host/backend/x_window_watch.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

namespace host {

namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);

// SDL loads Xlib itself; its functions are looked up in the copy already loaded, so a
// build or a machine without X needs none.
struct Xlib {
  ErrorHandler (*setErrorHandler)(ErrorHandler) = nullptr;
  int (*sync)(Display*, Bool) = nullptr;
};

const Xlib& LoadedXlib() {
  static const Xlib xlib = [] {
    Xlib found;
    void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (library == nullptr) return found;
    found.setErrorHandler = reinterpret_cast<ErrorHandler (*)(ErrorHandler)>(dlsym(library, "XSetErrorHandler"));
    found.sync = reinterpret_cast<int (*)(Display*, Bool)>(dlsym(library, "XSync"));
    if (found.setErrorHandler == nullptr || found.sync == nullptr) found = {};
    return found;
  }();
  return xlib;
}

XID watched = 0;
bool lost = false;
ErrorHandler before = nullptr;

int OnError(Display* display, XErrorEvent* error) {
  // Once the window has gone, the errors about what hung on it (its picture, its
  // graphics context) follow.
  if (lost || error->resourceid == watched) {
    lost = true;
    return 0;
  }
  return before != nullptr ? before(display, error) : 0;
}

}  // namespace

void XWindowWatch::Start(SDL_Window* window) {
  Stop();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  const Xlib& xlib = LoadedXlib();
  if (xlib.setErrorHandler == nullptr) return;
  display_ = info.info.x11.display;
  watched = info.info.x11.window;
  lost = false;
  before = xlib.setErrorHandler(&OnError);
}

void XWindowWatch::Stop() {
  if (display_ == nullptr) return;
  const Xlib& xlib = LoadedXlib();
  xlib.sync(static_cast<Display*>(display_), False);
  xlib.setErrorHandler(before);
  display_ = nullptr;
  watched = 0;
  before = nullptr;
}

bool XWindowWatch::Lost() const { return display_ != nullptr && lost; }

}  // namespace host
