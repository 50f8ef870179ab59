/*
 * Moves a normalised time between 0 and 1 on clock ticks and, for tweens, passes the eased value
 * to an output. Beginning puts a listener on the clock; each tick then steps the time, calls
 * UpdateTween and ends the transition when the playback mode allows it. Ending runs clean-up,
 * which takes the listener off again. Clock, easer and output are held as references that may
 * resolve to null later, so they are tested at each use.
 */
#include "lib/utility/runtime/transitions/time_based_transition.h"

#include <exception>

#include "host/errors/exceptions.h"
#include "host/loc/format.h"
#include "host/log/log.h"
#include "host/math/scalar.h"
#include "lib/utility/runtime/components/type_names.h"

namespace Kovra::Utils::X7782::Trans {

using G7782::TweenClock;
using G7782::TweenOutput;

TimeBasedTransition::TimeBasedTransition(TweenClock* clock, float duration, PlaybackMode playbackMode)
    : m_clock(clock), m_playbackMode(playbackMode) {
  if (clock == nullptr) throw System::ArgumentNullException("A timed transition needs a clock", "clock");
  SetDuration(duration);
}

TimeBasedTransition::~TimeBasedTransition() = default;

// The inverse is cached so that a tick needs only a multiplication: a duration of 0.25 gives 4,
// and a tick of 0.1 then moves the time by 0.4. A change during a run keeps the time reached and
// alters only the speed.
void TimeBasedTransition::SetDuration(float duration) {
  m_duration = duration;
  m_iDuration = 1.0f / duration;
}

// Builds a new handler on each call; the pair of this and the tag's address identifies it, so that
// RemoveTicked can find what AddTicked stored.
TweenClock::TickHandler TimeBasedTransition::TickListener() {
  static constexpr char kTag = 0;
  // The clock's list owns a running transition: whoever began it may let it go.
  std::shared_ptr<Transition> self = weak_from_this().lock();
  return TweenClock::TickHandler::FromCallable(this, &kTag, [this, self](float dt) { HandleClockTicked(dt); });
}

void TimeBasedTransition::OnBegan() {
  Transition::OnBegan();
  if (TweenClock* clock = m_clock.Get()) clock->AddTicked(TickListener());
  // Without a positive duration there is nothing to tick: the output gets one update at time 1 and
  // the transition ends inside Begin, whatever the mode. Clean-up removes the listener added just
  // above.
  if (m_duration <= 0.0f) {
    m_normalizedTime = 1.0f;
    UpdateTween();
    Finish();
    return;
  }
  m_normalizedTime = m_playbackMode == PlaybackMode::Pong || m_playbackMode == PlaybackMode::Reverse ? 1.0f : 0.0f;
}

void TimeBasedTransition::HandleClockTicked(float deltaTime) {
  if (IsCleanedUp()) {
    // A transition that has ended must not move or end again.
    host::Log::Warning("Tick listener cleaned up, but HandleClockTicked still called.");
    return;
  }
  const float step = deltaTime * m_iDuration;
  const bool backwards = m_playbackMode == PlaybackMode::Pong || m_playbackMode == PlaybackMode::Reverse;
  // Clamping yields exactly 0 or 1 at the ends, which is what makes the equality tests below
  // reliable. With duration 2 and ticks of 0.5 the time goes 0.25, 0.5, 0.75, 1.
  m_normalizedTime = host::Scalar::Clamp01(backwards ? m_normalizedTime - step : m_normalizedTime + step);
  UpdateTween();
  // UpdateTween runs output code that may end this transition; going on would end it a second
  // time.
  if (IsCleanedUp()) return;
  if (m_normalizedTime == 1.0f) {
    // Ping and Pong turn into each other at the ends and Cycle restarts at 0, so these three run
    // until interrupted from outside. Overshoot past an end is dropped.
    if (m_playbackMode == PlaybackMode::Ping) {
      m_playbackMode = PlaybackMode::Pong;
    } else if (m_playbackMode == PlaybackMode::Cycle) {
      m_normalizedTime = 0.0f;
    } else if (m_playbackMode == PlaybackMode::Once) {
      Finish();
    }
  } else if (m_normalizedTime == 0.0f) {
    if (m_playbackMode == PlaybackMode::Reverse) {
      Finish();
    } else if (m_playbackMode == PlaybackMode::Pong) {
      m_playbackMode = PlaybackMode::Ping;
    }
  }
}

// Taking the listener off also drops the clock's ownership, so a caller that wants to resume must
// hold the transition meanwhile. The flag keeps a repeated Resume from adding the listener twice.
void TimeBasedTransition::Pause() {
  if (!m_paused) {
    if (TweenClock* clock = m_clock.Get()) clock->RemoveTicked(TickListener());
  }
  m_paused = true;
}

void TimeBasedTransition::Resume() {
  if (m_paused) {
    if (TweenClock* clock = m_clock.Get()) clock->AddTicked(TickListener());
  }
  m_paused = false;
}

void TimeBasedTransition::OnCleanedUp() {
  try {
    if (TweenClock* clock = m_clock.Get()) clock->RemoveTicked(TickListener());
  } catch (const std::exception& error) {
    host::Log::Error(std::string("Exception: ") + error.what());
  }
}

std::string TimeBasedTransition::ToString() const {
  return host::Format("Duration: {0}, Normalized Time: {1}", m_duration, m_normalizedTime);
}

TweenTransition::TweenTransition(TweenClock* clock, float duration, G7782::TweenEaser* easer, TweenOutput* output,
                                 PlaybackMode playbackMode)
    : TimeBasedTransition(clock, duration, playbackMode), m_tweenEaser(easer), m_tweenOutput(output) {}

TweenOutput::DestroyedEvent::Handler TweenTransition::DestroyedListener() {
  static constexpr char kTag = 0;
  // Held weakly, unlike in TickListener: the output's event must not keep the transition alive,
  // and this is touched only once the lock succeeds.
  std::weak_ptr<Transition> weak = weak_from_this();
  return TweenOutput::DestroyedEvent::Handler::FromCallable(
      this, &kTag, [this, weak](TweenOutput&, const TweenOutput::DestroyedEventArgs&) {
        if (const auto self = weak.lock()) HandleOutputDestroyed();
      });
}

void TweenTransition::OnBegan() {
  if (TweenOutput* output = m_tweenOutput.Get()) {
    // The output must be ready before the base call, because a duration of zero or less updates
    // and finishes the tween in there.
    output->Destroyed().Add(DestroyedListener());
    output->Init(*this);
    output->DestroyConflictingTweenOutputs();
  }
  TimeBasedTransition::OnBegan();
}

void TweenTransition::UpdateTween() {
  G7782::TweenEaser* easer = m_tweenEaser.Get();
  m_easedTime = easer != nullptr ? easer->Ease(NormalizedTime()) : NormalizedTime();
  TweenOutput* output = m_tweenOutput.Get();
  if (output == nullptr) return;
  // A throwing output is logged and the tick carries on, so the transition still reaches its end.
  try {
    output->Output(m_easedTime);
  } catch (const std::exception& error) {
    host::Log::Error("Exception caught from TweenOutput:");
    host::Log::Error(std::string("Exception: ") + error.what());
  }
}

void TweenTransition::OnCleanedUp() {
  TimeBasedTransition::OnCleanedUp();
  if (TweenOutput* output = m_tweenOutput.Get()) {
    // Unsubscribe before destroying, or the tween's own Destroy would come back as
    // HandleOutputDestroyed and interrupt a transition that is already ending.
    output->Destroyed().Remove(DestroyedListener());
    output->Destroy();
  }
}

void TweenTransition::HandleOutputDestroyed() {
  if (TweenOutput* output = m_tweenOutput.Get()) output->Destroyed().Remove(DestroyedListener());
  Interrupt();
}

std::string TweenTransition::ToString() const {
  const TweenOutput* output = m_tweenOutput.Get();
  const G7782::TweenEaser* easer = m_tweenEaser.Get();
  return host::Format("Duration: {0}, Normalized Time: {1}, Output: {2}, Easer: {3}", Duration(), NormalizedTime(),
                      output != nullptr ? output->ToString() : std::string("null"),
                      easer != nullptr ? G7782::ComponentText(*easer) : std::string("null"));
}

}  // namespace Kovra::Utils::X7782::Trans
