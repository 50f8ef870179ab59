#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/render/animation_clip.h"
#include "host/scene/component.h"

namespace host {

// Implemented by components that take animation events: the animator calls it, with the
// event's operation name, on every component of its object that implements it.
class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  virtual void OnAnimationEvent(std::string_view operation) = 0;
};

// A move from one state to another. It fires when all its conditions hold: the trigger
// is set (the move uses it up), the bool has the wanted value, the state's clip has ended
// (or finished a loop). A transition with no condition at all waits for the clip's end.
// An empty `from` means any state; such a transition never re-enters the state it leads
// to unless a trigger asks for it.
struct AnimatorTransition {
  std::string from{};
  std::string to{};
  std::string trigger{};
  std::string boolName{};
  bool boolValue = true;
  bool atEnd = false;
};

// Animation controller stand-in: named states, each playing a clip, moved between by
// Play, triggers and bool parameters. The end events of a clip that does not loop are
// delivered once for every time its state is entered, however the state is left: by
// reaching the end, by Play or a transition to another state, or by the animator being
// switched off (not when its object is being destroyed). Flows that wait for an
// animation's end therefore never wait forever. A looping clip's end events mark each
// finished cycle only.
class ClipAnimator : public Component {
 public:
  // The first state added is entered whenever the animator is switched on.
  ClipAnimator& AddState(std::string name, AnimationClipPtr clip, float speed = 1.0f);
  ClipAnimator& AddTransition(AnimatorTransition transition);
  bool HasState(std::string_view name) const { return IndexOf(name) >= 0; }

  // Enters the state at once, from its start. An unknown state changes nothing (warning).
  // While the animator is off the state is kept and entered when it comes on.
  void Play(std::string_view state);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;

  // Empty when no state is playing.
  std::string_view CurrentState() const;
  bool IsInState(std::string_view name) const { return CurrentState() == name && !name.empty(); }
  // Seconds into the current state's clip, and as a fraction of its length.
  float StateTime() const { return time_; }
  float NormalizedTime() const;
  bool StateFinished() const { return finished_; }

  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  bool UsesUnscaledTime() const { return unscaledTime_; }
  void SetUseUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }

  // Moves the animation on by this many seconds; the per-frame update calls it with the
  // frame's time.
  void Advance(float seconds);
  // Puts the current state at this fraction of its clip and applies the pose at once,
  // without delivering events: for callers that drive the animation themselves.
  void Sample(float normalizedTime);
  // Applies the pose of every state's clip at this fraction, in the order the states were
  // added, entering none and delivering no events. The state playing keeps its time.
  void SampleStates(float normalizedTime);
  // Leaves the current state (its pending end events are delivered, as when the animator
  // is switched off); nothing plays until the next Play.
  void Stop();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  struct State {
    std::string name;
    AnimationClipPtr clip;
    float speed;
  };

  int IndexOf(std::string_view name) const;
  void Enter(int state);
  // Takes the first transition whose conditions hold; true when one was taken.
  bool TakeTransition(bool clipEnded);
  bool Holds(const AnimatorTransition& transition, bool clipEnded) const;
  // These three return false when the animator died or left the state on the way, after
  // which nothing of it may be touched.
  bool Step(float seconds);
  bool ApplyTracks(const AnimationClipPtr& clip, float time);
  // Delivers the current cycle's events up to `time`.
  bool DeliverEventsUpTo(const AnimationClipPtr& clip, float time);
  void DeliverPendingEndEvents(const AnimationClipPtr& clip, size_t nextEvent);
  // Leaves the current state; its end events are kept unless the object is going away.
  void Leave();
  // False when the animator died in a handler.
  bool Deliver(std::string_view operation);

  std::vector<State> states_;
  std::vector<AnimatorTransition> transitions_;
  std::vector<std::string> triggers_;  // the first setTriggers_ are set; the rest are spare
  size_t setTriggers_ = 0;
  std::vector<std::pair<std::string, bool>> bools_;
  int current_ = -1;
  int pendingState_ = -1;
  float time_ = 0.0f;
  size_t nextEvent_ = 0;  // events of the current cycle before this one are delivered
  bool finished_ = false;
  uint64_t entries_ = 0;  // counts state entries, so a handler's Play is noticed
  int deliveryDepth_ = 0;
  float speed_ = 1.0f;
  bool unscaledTime_ = false;
};

}  // namespace host
