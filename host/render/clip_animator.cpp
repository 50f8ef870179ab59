#include "host/render/clip_animator.h"

#include <algorithm>
#include <cmath>

#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/math/scalar.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"

namespace host {
namespace {

// Handlers that keep playing states from each other's end events would recurse forever.
constexpr int kMaxDeliveryDepth = 16;

SceneObject* Descendant(SceneObject& root, std::string_view path) {
  SceneObject* object = &root;
  while (object != nullptr && !path.empty()) {
    const size_t slash = path.find('/');
    object = object->FindChild(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return object;
}

}  // namespace

ClipAnimator& ClipAnimator::AddState(std::string name, AnimationClipPtr clip, float speed) {
  if (!clip) {
    Log::Warning("Animator state '" + name + "' has no clip; not added", Name());
    return *this;
  }
  states_.push_back({std::move(name), std::move(clip), speed});
  if (current_ < 0 && IsActiveAndEnabled() && states_.size() == 1) Enter(0);
  return *this;
}

ClipAnimator& ClipAnimator::AddTransition(AnimatorTransition transition) {
  // A spare slot with room for the trigger's name, made now rather than at the first
  // SetTrigger in play.
  if (!transition.trigger.empty()) triggers_.emplace_back().reserve(transition.trigger.size());
  transitions_.push_back(std::move(transition));
  return *this;
}

int ClipAnimator::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

std::string_view ClipAnimator::CurrentState() const {
  return current_ >= 0 ? std::string_view(states_[static_cast<size_t>(current_)].name) : std::string_view();
}

float ClipAnimator::NormalizedTime() const {
  if (current_ < 0) return 0.0f;
  const float length = states_[static_cast<size_t>(current_)].clip->Length();
  return length > 0.0f ? time_ / length : 1.0f;
}

void ClipAnimator::Sample(float normalizedTime) {
  if (current_ < 0) return;
  const AnimationClipPtr clip = states_[static_cast<size_t>(current_)].clip;
  time_ = normalizedTime * clip->Length();
  ApplyTracks(clip, time_);
}

void ClipAnimator::SampleStates(float normalizedTime) {
  const LifeHandle life = Life();
  // Held here: a track may change the states while they are walked.
  const std::vector<State> states = states_;
  for (const State& state : states) {
    ApplyTracks(state.clip, normalizedTime * state.clip->Length());
    if (!life.Alive()) return;
  }
}

void ClipAnimator::Stop() {
  pendingState_ = -1;
  Leave();
}

void ClipAnimator::Play(std::string_view state) {
  const int index = IndexOf(state);
  if (index < 0) {
    Log::Warning("Animator has no state '" + std::string(state) + "'", Name());
    return;
  }
  if (!IsActiveAndEnabled()) {
    pendingState_ = index;
    return;
  }
  Enter(index);
}

void ClipAnimator::SetTrigger(std::string_view name) {
  if (IsTriggerSet(name)) return;
  // A slot a reset trigger left keeps its storage: the same triggers set over and over
  // allocate nothing.
  if (setTriggers_ < triggers_.size()) {
    triggers_[setTriggers_].assign(name);
  } else {
    triggers_.emplace_back(name);
  }
  ++setTriggers_;
}

void ClipAnimator::ResetTrigger(std::string_view name) {
  const auto set = triggers_.begin() + static_cast<std::ptrdiff_t>(setTriggers_);
  const auto found = std::find(triggers_.begin(), set, name);
  if (found == set) return;
  // The reset one moves behind the set ones; their order means nothing.
  std::iter_swap(found, set - 1);
  --setTriggers_;
}

bool ClipAnimator::IsTriggerSet(std::string_view name) const {
  const auto set = triggers_.begin() + static_cast<std::ptrdiff_t>(setTriggers_);
  return std::find(triggers_.begin(), set, name) != set;
}

void ClipAnimator::SetBool(std::string_view name, bool value) {
  for (auto& [key, stored] : bools_) {
    if (key == name) {
      stored = value;
      return;
    }
  }
  bools_.emplace_back(std::string(name), value);
}

bool ClipAnimator::GetBool(std::string_view name) const {
  for (const auto& [key, stored] : bools_) {
    if (key == name) return stored;
  }
  return false;
}

void ClipAnimator::Enter(int state) {
  // The state being left keeps its promise of end events; they are delivered after the
  // switch so that a handler calling Play meets the animator in its new state.
  const AnimationClipPtr leaving = current_ >= 0 ? states_[static_cast<size_t>(current_)].clip : nullptr;
  const size_t leavingNext = nextEvent_;
  current_ = state;
  time_ = 0.0f;
  nextEvent_ = 0;
  finished_ = false;
  ++entries_;
  const LifeHandle life = Life();
  ApplyTracks(states_[static_cast<size_t>(state)].clip, 0.0f);
  if (leaving && life.Alive()) DeliverPendingEndEvents(leaving, leavingNext);
}

void ClipAnimator::DeliverPendingEndEvents(const AnimationClipPtr& clip, size_t nextEvent) {
  // A loop's end events mark finished cycles, not the end of something awaited.
  if (clip->Loop()) return;
  const std::vector<AnimationEvent>& events = clip->Events();
  for (size_t i = nextEvent; i < events.size(); ++i) {
    if (clip->IsEndEvent(events[i]) && !Deliver(events[i].operation)) return;
  }
}

bool ClipAnimator::Deliver(std::string_view operation) {
  if (deliveryDepth_ >= kMaxDeliveryDepth) {
    Log::Error("Animation events keep re-entering the animator; '" + std::string(operation) + "' dropped", Name());
    return true;
  }
  const LifeHandle life = Life();
  ++deliveryDepth_;
  // A receiver may destroy others on this object, or this animator: the walk goes on
  // after the receiver it called, and tells no one more once the animator is gone.
  Object().ForEachComponent<AnimationEventReceiver>([&](AnimationEventReceiver& receiver) {
    if (life.Alive()) receiver.OnAnimationEvent(operation);
  });
  if (!life.Alive()) return false;
  --deliveryDepth_;
  return true;
}

bool ClipAnimator::ApplyTracks(const AnimationClipPtr& clip, float time) {
  const LifeHandle life = Life();
  const uint64_t entry = entries_;
  const int current = current_;
  for (const AnimationTrack& track : clip->Tracks()) {
    // A track waits for its start, so tracks that follow each other on one property hand
    // over instead of the later one pinning its start value early.
    if (time < track.start) continue;
    SceneObject* target = Descendant(Object(), track.path);
    if (target == nullptr) continue;
    const float linear = track.duration > 0.0f ? Scalar::Clamp01((time - track.start) / track.duration) : 1.0f;
    track.apply(*target, track.ease ? track.ease(linear) : linear);
    // A track may switch its own animator off, and what that sets off may destroy it.
    if (!life.Alive() || entries_ != entry || current_ != current) return false;
  }
  return true;
}

bool ClipAnimator::DeliverEventsUpTo(const AnimationClipPtr& clip, float time) {
  const uint64_t entry = entries_;
  const std::vector<AnimationEvent>& events = clip->Events();
  while (nextEvent_ < events.size() && events[nextEvent_].time <= time) {
    const std::string_view operation = events[nextEvent_++].operation;
    if (!Deliver(operation)) return false;
    if (entries_ != entry || current_ < 0) return false;
  }
  return true;
}

bool ClipAnimator::Step(float seconds) {
  // Held here, so the clip outlives any handler that replaces or destroys the animator.
  const AnimationClipPtr clip = states_[static_cast<size_t>(current_)].clip;
  const float length = clip->Length();
  time_ += seconds;
  if (!clip->Loop() || length <= 0.0f) {
    if (time_ >= length) {
      time_ = length;
      finished_ = true;
    }
    return ApplyTracks(clip, time_) && DeliverEventsUpTo(clip, time_);
  }
  if (time_ >= length) {
    // End of a cycle: its remaining events, end events included, then a fresh cycle. A
    // step longer than a cycle does not replay the skipped cycles.
    const float carried = std::fmod(time_ - length, length);
    time_ = length;
    if (!ApplyTracks(clip, length) || !DeliverEventsUpTo(clip, length)) return false;
    finished_ = true;
    time_ = carried;
    nextEvent_ = 0;
  }
  return ApplyTracks(clip, time_) && DeliverEventsUpTo(clip, time_);
}

bool ClipAnimator::Holds(const AnimatorTransition& transition, bool clipEnded) const {
  const bool hasCondition = !transition.trigger.empty() || !transition.boolName.empty();
  if ((transition.atEnd || !hasCondition) && !clipEnded) return false;
  if (!transition.trigger.empty() && !IsTriggerSet(transition.trigger)) return false;
  if (!transition.boolName.empty() && GetBool(transition.boolName) != transition.boolValue) return false;
  return true;
}

bool ClipAnimator::TakeTransition(bool clipEnded) {
  const std::string_view current = CurrentState();
  for (const AnimatorTransition& transition : transitions_) {
    if (!transition.from.empty() && transition.from != current) continue;
    const int target = IndexOf(transition.to);
    if (target < 0) continue;
    if (transition.from.empty() && target == current_ && transition.trigger.empty()) continue;
    if (!Holds(transition, clipEnded)) continue;
    if (!transition.trigger.empty()) ResetTrigger(transition.trigger);
    Enter(target);
    return true;
  }
  return false;
}

void ClipAnimator::Advance(float seconds) {
  if (current_ < 0) return;
  if (TakeTransition(false)) return;
  const State& state = states_[static_cast<size_t>(current_)];
  const bool looping = state.clip->Loop();
  if (!finished_ || looping) {
    // False when a handler destroyed the animator or moved it elsewhere: nothing more here.
    if (!Step(seconds * speed_ * state.speed)) return;
  }
  if (!finished_) return;
  // A looping clip counts as ended only for the step that completed a cycle.
  if (looping) finished_ = false;
  TakeTransition(true);
}

void ClipAnimator::OnUpdate() {
  Engine* engine = Engine::TryCurrent();
  if (engine == nullptr) return;
  const Clock& clock = engine->Time();
  Advance(unscaledTime_ ? clock.UnscaledDeltaTime() : clock.DeltaTime());
}

void ClipAnimator::OnEnable() {
  const int state = pendingState_ >= 0 ? pendingState_ : (states_.empty() ? -1 : 0);
  pendingState_ = -1;
  if (state >= 0) Enter(state);
}

void ClipAnimator::OnDisable() { Leave(); }

void ClipAnimator::Leave() {
  if (current_ < 0) return;
  const AnimationClipPtr leaving = states_[static_cast<size_t>(current_)].clip;
  const size_t next = nextEvent_;
  current_ = -1;
  if (IsBeingDestroyed() || Object().IsBeingDestroyed() || GetScene().IsQuitting()) return;
  DeliverPendingEndEvents(leaving, next);
}

}  // namespace host
