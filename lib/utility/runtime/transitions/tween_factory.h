#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/render/animation_clip.h"
#include "lib/utility/runtime/components/singletons.h"
#include "lib/utility/runtime/transitions/composite_transition.h"
#include "lib/utility/runtime/transitions/time_based_transition.h"

namespace Kovra::Utils::X7782::Trans {

// The scene's tween builder: the default clock, easer and duration, the named clocks and
// easers found on its object and children when it is created, and the operations that
// build tween, wait, stagger and priority transitions. Nothing it builds is begun. The
// instance comes from the template "Prefabs/Singletons/TweenFactory" when none exists.
class TweenFactory : public Utils::G7782::MonoSingleton<TweenFactory> {
 public:
  using PlaybackMode = TimeBasedTransition::PlaybackMode;
  using TweenClock = Utils::G7782::TweenClock;
  using TweenEaser = Utils::G7782::TweenEaser;

  void SetDefaultTweenClock(TweenClock* clock) { defaultTweenClock = clock; }
  void SetDefaultTweenEaser(TweenEaser* easer) { defaultTweenEaser = easer; }
  void SetDefaultDuration(float duration) { defaultDuration = duration; }

  static TweenClock* DefaultTweenClock();
  // A name without an entry raises System::KeyNotFoundException.
  static TweenEaser* GetEaserByName(const std::string& name);
  static TweenClock* GetClockByName(const std::string& name);

  // A missing clock or easer is replaced by the default one, a negative duration by the
  // default duration.
  static std::shared_ptr<TweenTransition> CreateTweenTransition(Utils::G7782::TweenOutput& output, TweenClock* clock,
                                                                float duration, TweenEaser* easer,
                                                                PlaybackMode playbackMode);

  static std::shared_ptr<TweenTransition> MoveTo(host::SceneObject& target, host::Vec3 position,
                                                 TweenClock* clock = nullptr, float duration = -1.0f,
                                                 TweenEaser* easer = nullptr, bool isLocal = false,
                                                 PlaybackMode playbackMode = PlaybackMode::Once);
  static std::shared_ptr<TweenTransition> RotateTo(host::SceneObject& target, host::Quat rotation,
                                                   TweenClock* clock = nullptr, float duration = -1.0f,
                                                   TweenEaser* easer = nullptr, bool isLocal = false,
                                                   PlaybackMode playbackMode = PlaybackMode::Once);
  static std::shared_ptr<TweenTransition> EulerAnglesTo(host::SceneObject& target, host::Vec3 rotation,
                                                        TweenClock* clock = nullptr, float duration = -1.0f,
                                                        TweenEaser* easer = nullptr, bool isLocal = false,
                                                        PlaybackMode playbackMode = PlaybackMode::Once);
  static std::shared_ptr<TweenTransition> ScaleTo(host::SceneObject& target, host::Vec3 scale,
                                                  TweenClock* clock = nullptr, float duration = -1.0f,
                                                  TweenEaser* easer = nullptr, bool isLocal = false,
                                                  PlaybackMode playbackMode = PlaybackMode::Once);
  static std::shared_ptr<TweenTransition> SplineTo(host::SceneObject& target, const std::vector<host::Vec3>& points,
                                                   TweenClock* clock = nullptr, float duration = -1.0f,
                                                   TweenEaser* easer = nullptr, bool isLocal = false,
                                                   PlaybackMode playbackMode = PlaybackMode::Once);
  static std::shared_ptr<TweenTransition> ValueTo(host::SceneObject& target, float value,
                                                  Utils::G7782::FloatTweenOutput::IFloatTweenOutputHelper* helper,
                                                  TweenClock* clock = nullptr, float duration = -1.0f,
                                                  TweenEaser* easer = nullptr,
                                                  PlaybackMode playbackMode = PlaybackMode::Once);
  // A negative duration becomes the clip's length.
  static std::shared_ptr<TweenTransition> Animate(host::SceneObject& target, host::ClipAnimator* animation,
                                                  const host::AnimationClip& animationClip,
                                                  TweenClock* clock = nullptr, float duration = -1.0f,
                                                  TweenEaser* easer = nullptr, bool isLocal = false,
                                                  PlaybackMode playbackMode = PlaybackMode::Once);
  static std::shared_ptr<TweenTransition> Follow(host::SceneObject& target, host::SceneObject* followTransform,
                                                 host::Vec3 offset, TweenClock* clock = nullptr,
                                                 float duration = -1.0f, TweenEaser* easer = nullptr,
                                                 bool isLocal = false, PlaybackMode playbackMode = PlaybackMode::Once);

  // The clock is used as given; a missing one raises System::ArgumentNullException.
  static std::shared_ptr<TimeBasedTransition> Wait(TweenClock* clock, float time);
  // The i-th transition begins i * staggerTime after the whole begins.
  static std::shared_ptr<ParallelTransition> StaggerTransition(TweenClock* clock, float staggerTime,
                                                              const std::vector<TransitionPtr>& transitions);
  // Lower priorities play first; equal priorities play together.
  static TransitionPtr PriorityTransition(const std::vector<TransitionPtr>& transitions);

 protected:
  void OnCreate() override;

 private:
  host::Ref<TweenClock> defaultTweenClock;
  host::Ref<TweenEaser> defaultTweenEaser;
  float defaultDuration = 1.0f;
  std::map<std::string, host::Ref<TweenEaser>> m_easersDict;
  std::map<std::string, host::Ref<TweenClock>> m_clocksDict;
};

}  // namespace Kovra::Utils::X7782::Trans
