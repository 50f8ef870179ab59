#pragma once

#include <array>
#include <cstdint>

#include "host/backend/backend_events.h"

namespace host {

// A pointer as the platform names it: the mouse, or a touch finger by its device id.
struct PointerKey {
  bool mouse = false;
  int64_t id = 0;
  friend constexpr bool operator==(PointerKey, PointerKey) = default;
};

// Turns platform pointers into phone fingers: gives each pressed pointer the lowest free
// finger id and keeps it until release, so the game sees ids the way a phone numbers them.
// A press that starts outside the canvas (on a letterbox bar) is no touch at all, and its
// moves and release are dropped with it.
class TouchTracker {
 public:
  static constexpr int kMaxFingers = 10;

  explicit TouchTracker(BackendEvents* events = nullptr) : events_(events) {}
  void SetEvents(BackendEvents* events) { events_ = events; }

  void Down(PointerKey key, Vec2 canvasPosition, bool insideCanvas);
  void Move(PointerKey key, Vec2 canvasPosition);
  void Up(PointerKey key, Vec2 canvasPosition);
  // Ends every held finger as canceled, e.g. when the window loses focus mid-gesture.
  void CancelAll();
  int ActiveCount() const;

 private:
  struct Finger {
    bool active = false;
    PointerKey key;
    Vec2 last;
  };
  int Find(PointerKey key) const;
  void Send(int finger, TouchPhase phase, Vec2 position);

  BackendEvents* events_;
  std::array<Finger, kMaxFingers> fingers_{};
};

}  // namespace host
