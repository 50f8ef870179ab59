#pragma once

#include <cstdint>

#include "host/math/vec2.h"

namespace host {

enum class TouchPhase : uint8_t { Began, Moved, Ended, Canceled };

// What the window reports, already in the terms of a phone: fingers on the logical canvas,
// the back key, the application being closed. Positions are canvas pixels with the origin
// at the top-left corner and y down, like the draw list. Called on the main thread from
// SdlBackend::PollEvents.
class BackendEvents {
 public:
  virtual ~BackendEvents() = default;
  // Finger ids are small and reused: the lowest id not held by another finger. The mouse
  // with its left button down is a finger too.
  virtual void OnTouch(int fingerId, TouchPhase phase, Vec2 canvasPosition) = 0;
  virtual void OnBackKey() = 0;
  virtual void OnQuit() = 0;
  virtual void OnFocusChanged(bool focused) { (void)focused; }
  // The mouse as itself: its pointer, its buttons (0 primary, 1 secondary, 2 middle) and
  // its wheel in notches (y away from the user, x right).
  virtual void OnPointerMoved(Vec2 canvasPosition) { (void)canvasPosition; }
  virtual void OnMouseButton(int button, bool down) { (void)button, (void)down; }
  virtual void OnWheel(Vec2 notches) { (void)notches; }
};

}  // namespace host
