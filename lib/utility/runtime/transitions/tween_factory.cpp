/*
 * Builds transitions from a target, a goal and optional timing settings. Each tween operation adds
 * a fresh output component to the target, gives it the goal and passes it to
 * CreateTweenTransition, which fills in defaults. The static functions that need defaults or named
 * entries reach them through the singleton, whose tables are filled once in OnCreate. Waits,
 * staggers and priority groups are composed from transitions alone and need no instance.
 */
#include "lib/utility/runtime/transitions/tween_factory.h"

#include <algorithm>

#include "host/errors/exceptions.h"

namespace Kovra::Utils::X7782::Trans {

using G7782::TweenOutput;

namespace {

// Turns a missing singleton into an exception, so callers can use the reference without a test of
// their own.
TweenFactory& Factory() {
  TweenFactory* factory = TweenFactory::Instance();
  if (factory == nullptr) throw System::InvalidOperationException("The tween factory did not come up");
  return *factory;
}

// Shared by both name tables. The stored reference is resolved at the time of the call, not when
// the table was filled.
template <class Table>
auto Lookup(const Table& table, const std::string& name) {
  auto it = table.find(name);
  if (it == table.end()) throw System::KeyNotFoundException("The given key '" + name + "' was not present in the dictionary.");
  return it->second.Get();
}

// The component is added when the transition is built, not when it begins, so a transition that is
// never begun still leaves its output on the target.
template <class Output>
Output& AddOutput(host::SceneObject& target, bool isLocal) {
  Output& output = target.AddComponent<Output>();
  output.SetIsLocal(isLocal);
  return output;
}

}  // namespace

// Records the easers and clocks present at creation under the names they have then; later
// additions or renames don't reach the tables. Names must be unique within each table, though an
// easer and a clock may share one. A duplicate throws at once, and a duplicate easer does so
// before any clock is recorded.
void TweenFactory::OnCreate() {
  MonoSingleton::OnCreate();
  std::vector<TweenEaser*> easers;
  Object().GetComponentsInChildren(easers);
  for (TweenEaser* easer : easers) {
    if (!m_easersDict.emplace(easer->Name(), easer).second) {
      throw System::ArgumentException("An item with the same key has already been added. Key: " + easer->Name(), "key");
    }
  }
  std::vector<TweenClock*> clocks;
  Object().GetComponentsInChildren(clocks);
  for (TweenClock* clock : clocks) {
    if (!m_clocksDict.emplace(clock->Name(), clock).second) {
      throw System::ArgumentException("An item with the same key has already been added. Key: " + clock->Name(), "key");
    }
  }
}

TweenFactory::TweenClock* TweenFactory::DefaultTweenClock() { return Factory().defaultTweenClock.Get(); }

TweenFactory::TweenEaser* TweenFactory::GetEaserByName(const std::string& name) {
  return Lookup(Factory().m_easersDict, name);
}

TweenFactory::TweenClock* TweenFactory::GetClockByName(const std::string& name) {
  return Lookup(Factory().m_clocksDict, name);
}

std::shared_ptr<TweenTransition> TweenFactory::CreateTweenTransition(TweenOutput& output, TweenClock* clock,
                                                                     float duration, TweenEaser* easer,
                                                                     PlaybackMode playbackMode) {
  TweenFactory& factory = Factory();
  // A null clock or easer and a negative duration mean "use the default". Zero is a real duration
  // and is kept: such a tween finishes as soon as it begins. If no default clock is set either,
  // the constructor throws; a missing easer is allowed and leaves the time linear.
  if (clock == nullptr) clock = factory.defaultTweenClock.Get();
  if (duration < 0.0f) duration = factory.defaultDuration;
  if (easer == nullptr) easer = factory.defaultTweenEaser.Get();
  // Shared ownership is required, since the transition hands out references to itself for its
  // clock and output listeners.
  return std::make_shared<TweenTransition>(clock, duration, easer, &output, playbackMode);
}

std::shared_ptr<TweenTransition> TweenFactory::MoveTo(host::SceneObject& target, host::Vec3 position,
                                                      TweenClock* clock, float duration, TweenEaser* easer,
                                                      bool isLocal, PlaybackMode playbackMode) {
  // Calling this twice for one target adds two outputs. They are sorted out only when a transition
  // begins and has its output destroy the conflicting ones.
  auto& output = AddOutput<G7782::PositionTweenOutput>(target, isLocal);
  output.SetFinalPosition(position);
  return CreateTweenTransition(output, clock, duration, easer, playbackMode);
}

std::shared_ptr<TweenTransition> TweenFactory::RotateTo(host::SceneObject& target, host::Quat rotation,
                                                        TweenClock* clock, float duration, TweenEaser* easer,
                                                        bool isLocal, PlaybackMode playbackMode) {
  auto& output = AddOutput<G7782::RotationTweenOutput>(target, isLocal);
  output.SetFinalRotation(rotation);
  return CreateTweenTransition(output, clock, duration, easer, playbackMode);
}

std::shared_ptr<TweenTransition> TweenFactory::EulerAnglesTo(host::SceneObject& target, host::Vec3 rotation,
                                                             TweenClock* clock, float duration, TweenEaser* easer,
                                                             bool isLocal, PlaybackMode playbackMode) {
  auto& output = AddOutput<G7782::EulerAnglesTweenOutput>(target, isLocal);
  output.SetFinalEulerAngles(rotation);
  return CreateTweenTransition(output, clock, duration, easer, playbackMode);
}

std::shared_ptr<TweenTransition> TweenFactory::ScaleTo(host::SceneObject& target, host::Vec3 scale,
                                                       TweenClock* clock, float duration, TweenEaser* easer,
                                                       bool isLocal, PlaybackMode playbackMode) {
  auto& output = AddOutput<G7782::ScaleTweenOutput>(target, isLocal);
  output.SetFinalScale(scale);
  return CreateTweenTransition(output, clock, duration, easer, playbackMode);
}

std::shared_ptr<TweenTransition> TweenFactory::SplineTo(host::SceneObject& target,
                                                        const std::vector<host::Vec3>& points, TweenClock* clock,
                                                        float duration, TweenEaser* easer, bool isLocal,
                                                        PlaybackMode playbackMode) {
  auto& output = AddOutput<G7782::SplineTweenOutput>(target, isLocal);
  output.SetPoints(points);
  return CreateTweenTransition(output, clock, duration, easer, playbackMode);
}

// The helper supplies the start value and receives the values in between, as FloatView does. Only
// the end value is fixed here.
std::shared_ptr<TweenTransition> TweenFactory::ValueTo(
    host::SceneObject& target, float value, G7782::FloatTweenOutput::IFloatTweenOutputHelper* helper,
    TweenClock* clock, float duration, TweenEaser* easer, PlaybackMode playbackMode) {
  auto& output = target.AddComponent<G7782::FloatTweenOutput>();
  output.SetEndValue(value);
  output.SetHelper(helper);
  return CreateTweenTransition(output, clock, duration, easer, playbackMode);
}

std::shared_ptr<TweenTransition> TweenFactory::Animate(host::SceneObject& target, host::ClipAnimator* animation,
                                                       const host::AnimationClip& animationClip, TweenClock* clock,
                                                       float duration, TweenEaser* easer, bool /*isLocal*/,
                                                       PlaybackMode playbackMode) {
  auto& output = target.AddComponent<G7782::AnimationTweenOutput>();
  output.SetAnimation(animation);
  output.SetAnimationStateName(animationClip.Name());
  // This must come before CreateTweenTransition, which would otherwise replace the negative
  // duration with the factory's default instead of the clip's length.
  if (duration < 0.0f) duration = animationClip.Length();
  return CreateTweenTransition(output, clock, duration, easer, playbackMode);
}

std::shared_ptr<TweenTransition> TweenFactory::Follow(host::SceneObject& target, host::SceneObject* followTransform,
                                                      host::Vec3 offset, TweenClock* clock, float duration,
                                                      TweenEaser* easer, bool /*isLocal*/,
                                                      PlaybackMode playbackMode) {
  auto& output = AddOutput<FollowTransformTweenOutput>(target, false);
  output.SetFollowTransform(followTransform);
  output.SetOffset(offset);
  return CreateTweenTransition(output, clock, duration, easer, playbackMode);
}

// No default clock is filled in here. A time of zero or less makes a wait that finishes inside
// Begin.
std::shared_ptr<TimeBasedTransition> TweenFactory::Wait(TweenClock* clock, float time) {
  return std::make_shared<TimeBasedTransition>(clock, time, PlaybackMode::Once);
}

// Puts a wait of growing length in front of each transition and runs all the pairs side by side.
// With a staggerTime of 0.2 and three transitions the waits are 0, 0.2 and 0.4. The first pair
// gets a wait too, but one of zero length. A null clock throws from Wait as soon as the list has
// an entry.
std::shared_ptr<ParallelTransition> TweenFactory::StaggerTransition(TweenClock* clock, float staggerTime,
                                                                   const std::vector<TransitionPtr>& transitions) {
  std::vector<TransitionPtr> serials;
  serials.reserve(transitions.size());
  float offset = 0.0f;
  for (const TransitionPtr& transition : transitions) {
    serials.push_back(std::make_shared<SerialTransition>(std::vector<TransitionPtr>{Wait(clock, offset), transition}));
    offset += staggerTime;
  }
  return std::make_shared<ParallelTransition>(std::move(serials));
}

// Sorts a copy, so the caller's list keeps its order, and reads the priorities now: changing one
// afterwards does not regroup the result. Entries must not be null, as the comparisons dereference
// them. Priorities 5, 0, 5, 1 become a series of three steps: the 0, the 1, then both 5s in
// parallel.
TransitionPtr TweenFactory::PriorityTransition(const std::vector<TransitionPtr>& transitions) {
  if (transitions.empty()) return std::make_shared<NullTransition>();
  std::vector<TransitionPtr> sorted = transitions;
  // A stable sort keeps equal priorities in the order they were given, which is also their order
  // within the parallel group.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const TransitionPtr& a, const TransitionPtr& b) { return a->Priority() < b->Priority(); });
  std::vector<TransitionPtr> runs;
  for (size_t start = 0; start < sorted.size();) {
    // The run covers start up to but not including end. It holds at least one entry, so every pass
    // moves forward and the loop ends.
    size_t end = start + 1;
    while (end < sorted.size() && sorted[end]->Priority() == sorted[start]->Priority()) ++end;
    // A lone transition goes in as it is; only real groups get a parallel wrapper.
    if (end - start == 1) {
      runs.push_back(sorted[start]);
    } else {
      runs.push_back(std::make_shared<ParallelTransition>(
          std::vector<TransitionPtr>(sorted.begin() + static_cast<std::ptrdiff_t>(start),
                                     sorted.begin() + static_cast<std::ptrdiff_t>(end))));
    }
    start = end;
  }
  // Even a single run is wrapped in a series, so the caller gets a new object rather than one of
  // its own transitions.
  return std::make_shared<SerialTransition>(std::move(runs));
}

}  // namespace Kovra::Utils::X7782::Trans
