/*
 * Collects the object's children once at creation and plays them as frames by switching their
 * active state from a timed sequence. Children added later are not part of the animation.
 */
#include "navigation/anim/frame_animation.h"

#include "host/log/log.h"
#include "host/tween/tween_service.h"

void FrameAnimation::OnCreate() {
  _animationFrame.clear();
  for (size_t i = 0; i < Object().ChildCount(); ++i) _animationFrame.push_back(&Object().Child(i));
  // Four children over 1 s give 0.25 s each; the empty case avoids dividing by zero.
  _timeBetweenFrame = _animationFrame.empty() ? 0 : AnimDuration / static_cast<float>(_animationFrame.size());
}

void FrameAnimation::Play() {
  if (_animationFrame.empty()) {
    host::Log::Warning("Frame animation without frames has nothing to play.", Object().Name());
    return;
  }
  _animationFrame[0]->SetActive(true);
  host::Sequence sequence = host::TweenService::Current().CreateSequence();
  const size_t count = _animationFrame.size();
  // Running up to count adds a last step with no next frame: with four frames, the one at 1 s only
  // switches the fourth off.
  for (size_t i = 1; i <= count; ++i) {
    host::Ref<host::SceneObject> previous = _animationFrame[i - 1];
    host::Ref<host::SceneObject> next = i < count ? _animationFrame[i] : nullptr;
    sequence.InsertCallback(_timeBetweenFrame * static_cast<float>(i), [previous, next] {
      if (previous != nullptr) previous->SetActive(false);
      if (next != nullptr) next->SetActive(true);
    });
  }
  sequence.SetLink(*this);
  // The handle of an earlier run is replaced here, so Kill reaches only the latest one.
  _currentAnim = sequence;
}

void FrameAnimation::Kill() { _currentAnim.Kill(); }
