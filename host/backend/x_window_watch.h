#pragma once

// Internal to the SDL back end: includes SDL, so only the back end's sources include it.

#include <SDL.h>

namespace host {

// Keeps an X window that another client destroys (a window manager's kill, xdotool's
// windowclose) from ending the process: every later request on it fails, and Xlib's answer
// to an error is to print it and exit with status 1, with nothing saved. While a watch is
// on, errors about the window are taken as the word that it has gone; any other error goes
// on to the handler that was there before. One window at a time; main thread only. On
// other video drivers a watch does nothing.
class XWindowWatch {
 public:
  XWindowWatch() = default;
  ~XWindowWatch() { Stop(); }
  XWindowWatch(const XWindowWatch&) = delete;
  XWindowWatch& operator=(const XWindowWatch&) = delete;

  void Start(SDL_Window* window);
  // Waits for the errors the window's last requests may still bring, then hands errors
  // back to the handler before. Called after the window is destroyed, before the video
  // subsystem closes its display.
  void Stop();
  // Whether an error said the window is gone.
  bool Lost() const;

 private:
  void* display_ = nullptr;
};

}  // namespace host
