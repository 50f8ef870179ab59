#pragma once

#include <cstdint>

// A wait of one frame owned by a component: asked now, due at the component's first
// update in a later frame. Keeping it in the component means it dies with it.
class FrameWait {
 public:
  void Ask();
  void Cancel() { _pending = false; }
  bool IsPending() const { return _pending; }
  // True once, at the first call in a later frame than the ask.
  bool Due();

 private:
  bool _pending = false;
  uint64_t _askedInFrame = 0;
};
