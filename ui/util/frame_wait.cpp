/*
 * Remembers the frame of an ask and reports it due once, in a later frame.
 */
#include "ui/util/frame_wait.h"

#include "host/engine/engine.h"

namespace {

uint64_t CurrentFrame() {
  host::Engine* engine = host::Engine::TryCurrent();
  // Without an engine the frame reads 0, so a pending wait is not due.
  return engine != nullptr ? engine->Time().FrameCount() : 0;
}

}  // namespace

void FrameWait::Ask() {
  _pending = true;
  _askedInFrame = CurrentFrame();
}

bool FrameWait::Due() {
  if (!_pending || CurrentFrame() <= _askedInFrame) return false;
  _pending = false;
  return true;
}
