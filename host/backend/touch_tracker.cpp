/*
 * Gives each pressed pointer a numbered finger slot and reports its touch to events_ when that is
 * set. Down takes the lowest free slot, Move and Up find it by key, and Up or CancelAll frees it.
 */
#include "host/backend/touch_tracker.h"

namespace host {

int TouchTracker::Find(PointerKey key) const {
  for (int i = 0; i < kMaxFingers; ++i) {
    if (fingers_[i].active && fingers_[i].key == key) return i;
  }
  return -1;
}

void TouchTracker::Send(int finger, TouchPhase phase, Vec2 position) {
  fingers_[finger].last = position;
  if (events_ != nullptr) events_->OnTouch(finger, phase, position);
}

void TouchTracker::Down(PointerKey key, Vec2 canvasPosition, bool insideCanvas) {
  // A second press without a release means the release was lost (focus change, grab):
  // close the old touch so the game never holds a finger that is gone.
  if (const int stale = Find(key); stale >= 0) {
    Send(stale, TouchPhase::Ended, fingers_[stale].last);
    fingers_[stale].active = false;
  }
  // Tested after the stale touch is closed, so a press outside the canvas still ends the old one.
  if (!insideCanvas) return;
  // With every slot taken the press is dropped, and its later moves and release find no finger.
  for (int i = 0; i < kMaxFingers; ++i) {
    if (!fingers_[i].active) {
      fingers_[i] = {true, key, canvasPosition};
      Send(i, TouchPhase::Began, canvasPosition);
      return;
    }
  }
}

void TouchTracker::Move(PointerKey key, Vec2 canvasPosition) {
  if (const int finger = Find(key); finger >= 0) Send(finger, TouchPhase::Moved, canvasPosition);
}

void TouchTracker::Up(PointerKey key, Vec2 canvasPosition) {
  if (const int finger = Find(key); finger >= 0) {
    // Freed before the event goes out, so a listener asking for ActiveCount no longer counts this
    // finger.
    fingers_[finger].active = false;
    Send(finger, TouchPhase::Ended, canvasPosition);
  }
}

void TouchTracker::CancelAll() {
  for (int i = 0; i < kMaxFingers; ++i) {
    if (fingers_[i].active) {
      fingers_[i].active = false;
      Send(i, TouchPhase::Canceled, fingers_[i].last);
    }
  }
}

int TouchTracker::ActiveCount() const {
  int count = 0;
  for (const Finger& finger : fingers_) count += finger.active ? 1 : 0;
  return count;
}

}  // namespace host
