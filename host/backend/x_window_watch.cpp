#include "host/backend/x_window_watch.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

namespace host {

namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using IoErrorHandler = int (*)(Display*);
using IoErrorExitHandler = void (*)(Display*, void*);

// SDL loads Xlib itself; its functions are looked up in the copy already loaded, so a
// build or a machine without X needs none.
struct Xlib {
  ErrorHandler (*setErrorHandler)(ErrorHandler) = nullptr;
  IoErrorHandler (*setIoErrorHandler)(IoErrorHandler) = nullptr;
  int (*sync)(Display*, Bool) = nullptr;
  int (*putBackEvent)(Display*, XEvent*) = nullptr;
  // Only in Xlib 1.7 and later; without it a broken connection still ends the process.
  void (*setIoErrorExitHandler)(Display*, IoErrorExitHandler, void*) = nullptr;
};

const Xlib& LoadedXlib() {
  static const Xlib xlib = [] {
    Xlib found;
    void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (library == nullptr) return found;
    found.setErrorHandler = reinterpret_cast<ErrorHandler (*)(ErrorHandler)>(dlsym(library, "XSetErrorHandler"));
    found.setIoErrorHandler =
        reinterpret_cast<IoErrorHandler (*)(IoErrorHandler)>(dlsym(library, "XSetIOErrorHandler"));
    found.sync = reinterpret_cast<int (*)(Display*, Bool)>(dlsym(library, "XSync"));
    found.putBackEvent = reinterpret_cast<int (*)(Display*, XEvent*)>(dlsym(library, "XPutBackEvent"));
    found.setIoErrorExitHandler = reinterpret_cast<void (*)(Display*, IoErrorExitHandler, void*)>(
        dlsym(library, "XSetIOErrorExitHandler"));
    if (found.setErrorHandler == nullptr || found.setIoErrorHandler == nullptr || found.sync == nullptr ||
        found.putBackEvent == nullptr) {
      found = {};
    }
    return found;
  }();
  return xlib;
}

XID watched = 0;
bool lost = false;
bool displayLost = false;
ErrorHandler before = nullptr;
IoErrorHandler ioBefore = nullptr;

int OnError(Display* display, XErrorEvent* error) {
  // Once the window has gone, the errors about what hung on it (its picture, its
  // graphics context) follow.
  if (lost || error->resourceid == watched) {
    lost = true;
    return 0;
  }
  return before != nullptr ? before(display, error) : 0;
}

// Xlib's own handler prints a line for every call that meets the broken connection;
// one warning, from the back end, says it instead.
int OnIoError(Display*) {
  lost = true;
  displayLost = true;
  return 0;
}

// Returning, instead of exiting, is what lets the run end the usual way: from here on
// every call on the display fails at once.
void OnIoErrorExit(Display*, void*) {}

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
  displayLost = false;
  before = xlib.setErrorHandler(&OnError);
  if (xlib.setIoErrorExitHandler != nullptr) {
    ioBefore = xlib.setIoErrorHandler(&OnIoError);
    xlib.setIoErrorExitHandler(static_cast<Display*>(display_), &OnIoErrorExit, nullptr);
  }
}

void XWindowWatch::BeforeDestroy() {
  if (display_ == nullptr || !lost) return;
  XEvent unmapped{};
  unmapped.xunmap.type = UnmapNotify;
  unmapped.xunmap.display = static_cast<Display*>(display_);
  unmapped.xunmap.event = watched;
  unmapped.xunmap.window = watched;
  LoadedXlib().putBackEvent(static_cast<Display*>(display_), &unmapped);
}

void XWindowWatch::Stop() {
  if (display_ == nullptr) return;
  const Xlib& xlib = LoadedXlib();
  auto* display = static_cast<Display*>(display_);
  if (!displayLost) xlib.sync(display, False);
  xlib.setErrorHandler(before);
  if (xlib.setIoErrorExitHandler != nullptr) {
    xlib.setIoErrorHandler(ioBefore);
    // A null handler puts Xlib's own back; a lost display has been closed already.
    if (!displayLost) xlib.setIoErrorExitHandler(display, nullptr, nullptr);
  }
  display_ = nullptr;
  watched = 0;
  before = nullptr;
  ioBefore = nullptr;
}

bool XWindowWatch::Lost() const { return display_ != nullptr && lost; }
bool XWindowWatch::DisplayLost() const { return display_ != nullptr && displayLost; }

}  // namespace host
