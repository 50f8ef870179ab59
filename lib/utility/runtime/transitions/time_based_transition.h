#pragma once

#include <cstdint>
#include <string>

#include "host/scene/ref.h"
#include "lib/utility/runtime/transitions/transition.h"
#include "lib/utility/runtime/tween/tween_clock.h"
#include "lib/utility/runtime/tween/tween_easer.h"
#include "lib/utility/runtime/tween/tween_output.h"

namespace Kovra::Utils::X7782::Trans {

// Advances a normalised time 0..1 by a clock's steps in one of five playback modes and
// finishes when the mode says so; on its own it is a wait. While it listens to its clock
// the clock keeps it alive.
class TimeBasedTransition : public Transition {
 public:
  enum class PlaybackMode : int32_t { Once = 0, Cycle = 1, Ping = 2, Pong = 3, Reverse = 4 };

  // A clock is required (System::ArgumentNullException otherwise).
  TimeBasedTransition(Utils::G7782::TweenClock* clock, float duration, PlaybackMode playbackMode);
  ~TimeBasedTransition() override;

  float NormalizedTime() const { return m_normalizedTime; }
  void SetNormalizedTime(float time) { m_normalizedTime = time; }
  float Duration() const { return m_duration; }
  void SetDuration(float duration);
  PlaybackMode CurrentPlaybackMode() const { return m_playbackMode; }
  void SetCurrentPlaybackMode(PlaybackMode mode) { m_playbackMode = mode; }
  Utils::G7782::TweenClock* Clock() const { return m_clock.Get(); }
  bool IsPaused() const { return m_paused; }

  void Pause();
  void Resume();

  std::string ToString() const override;

 protected:
  void OnBegan() override;
  void OnCleanedUp() override;
  virtual void UpdateTween() {}

 private:
  Utils::G7782::TweenClock::TickHandler TickListener();
  void HandleClockTicked(float deltaTime);

  host::Ref<Utils::G7782::TweenClock> m_clock;
  float m_normalizedTime = 0.0f;
  float m_duration = 1.0f;
  float m_iDuration = 1.0f;
  PlaybackMode m_playbackMode = PlaybackMode::Once;
  bool m_paused = false;
};

// Eases the normalised time every step and hands it to an output. The output is set up
// when the transition begins and destroyed when it ends; when someone else destroys it
// (a newer tween of the same kind on the object), the transition ends interrupted.
class TweenTransition : public TimeBasedTransition {
 public:
  TweenTransition(Utils::G7782::TweenClock* clock, float duration, Utils::G7782::TweenEaser* easer,
                  Utils::G7782::TweenOutput* output, PlaybackMode playbackMode);

  float EasedTime() const { return m_easedTime; }
  Utils::G7782::TweenOutput* Output() const { return m_tweenOutput.Get(); }
  Utils::G7782::TweenEaser* Easer() const { return m_tweenEaser.Get(); }

  std::string ToString() const override;

 protected:
  void OnBegan() override;
  void OnCleanedUp() override;
  void UpdateTween() override;

 private:
  Utils::G7782::TweenOutput::DestroyedEvent::Handler DestroyedListener();
  void HandleOutputDestroyed();

  host::Ref<Utils::G7782::TweenEaser> m_tweenEaser;
  host::Ref<Utils::G7782::TweenOutput> m_tweenOutput;
  float m_easedTime = 0.0f;
};

}  // namespace Kovra::Utils::X7782::Trans
