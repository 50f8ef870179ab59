#pragma once

// Internal to the SDL back end: includes SDL, so only the back end's sources include it.

#include <SDL.h>

namespace host {

// Keeps an X window that another client destroys (a window manager's kill, xdotool's
// windowclose) from ending the process: every later request on it fails, and Xlib's answer
// to an error is to print it and exit with status 1, with nothing saved. While a watch is
// on, errors about the window are taken as the word that it has gone; any other error goes
// on to the handler that was there before. A connection to the display that breaks (the
// client killed by the server, the server gone) is taken the same way, where Xlib would
// exit with status 1; that needs an Xlib that lets the program live on after it (1.7 and
// later), and with an older one the process still ends there. One window at a time; main
// thread only. On other video drivers a watch does nothing.
class XWindowWatch {
 public:
  XWindowWatch() = default;
  ~XWindowWatch() { Stop(); }
  XWindowWatch(const XWindowWatch&) = delete;
  XWindowWatch& operator=(const XWindowWatch&) = delete;

  void Start(SDL_Window* window);
  // Called just before the window is destroyed. SDL hides a window before it destroys it
  // and waits, with no time limit, for the server's word that it is unmapped; a server
  // whose window is already gone never sends it, so for a lost window the word is queued
  // here, at once, and the teardown never waits on the server.
  void BeforeDestroy();
  // Hands errors back to the handlers before, having waited for the errors the window's
  // last requests may still bring while the connection holds. Called after the window is
  // destroyed, before the video subsystem closes its display; after a lost display, once
  // it is closed, since closing it meets the broken connection once more.
  void Stop();
  // Whether an error said the window is gone.
  bool Lost() const;
  // Whether the connection to the display broke; the window is lost with it.
  bool DisplayLost() const;

 private:
  void* display_ = nullptr;
};

}  // namespace host
