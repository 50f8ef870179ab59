#pragma once

#include <memory>

#include "host/schedule/routine.h"
#include "host/schedule/scheduler.h"
#include "host/scene/component.h"
#include "host/util/random.h"
#include "lib/utility/general/updates/tn_yield_instruction.h"

// Timed calls of a component's own method, and resumable tasks on the host's routine
// runner. The method is named by its member pointer, which plays the part of its name:
// a pending call is found again, cancelled or tested through it, and a virtual method
// calls whatever override the component has when the time comes.
namespace Kovra::Extensions::MonoExtensions {

namespace detail {
template <auto Method>
struct MethodTag {
  static constexpr char tag = 0;
};
void Remember(const host::Component& component, const void* method, host::ScheduledCall call);
void Cancel(const host::Component& component, const void* method);
bool Pending(const host::Component& component, const void* method);
}  // namespace detail

template <auto Method, class C>
void Invoke(C& component, float time) {
  const auto call = host::Scheduler::Current().After(time, [&component] { (component.*Method)(); }, &component);
  detail::Remember(component, &detail::MethodTag<Method>::tag, call);
}

template <auto Method, class C>
void InvokeRepeating(C& component, float time, float repeatTime) {
  host::RepeatOptions options;
  options.firstDelay = time;
  options.interval = repeatTime;
  const auto call = host::Scheduler::Current().Repeat(options, [&component](int) { (component.*Method)(); }, &component);
  detail::Remember(component, &detail::MethodTag<Method>::tag, call);
}

template <auto Method, class C>
void InvokeMethodRepeating(C& component, float delay, float repeatTime) {
  InvokeRepeating<Method>(component, delay, repeatTime);
}

// After minTime + r x (maxTime - minTime), r drawn in [0, 1].
template <auto Method, class C>
void InvokeRandom(C& component, float minTime, float maxTime) {
  Invoke<Method>(component, minTime + host::Random::Shared().Value01() * (maxTime - minTime));
}

template <auto Method, class C>
void CancelInvoke(C& component) {
  detail::Cancel(component, &detail::MethodTag<Method>::tag);
}

template <auto Method, class C>
void CancelMethodRepeating(C& component) {
  CancelInvoke<Method>(component);
}

template <auto Method, class C>
bool IsInvoking(const C& component) {
  return detail::Pending(component, &detail::MethodTag<Method>::tag);
}

// Runs the instruction on the host's routine runner, one step per frame, for as long as
// the behaviour lives.
host::RoutineHandle StartTansyRoutine(host::Component& behaviour, Utils::X5355::RoutinePtr routine);
template <class T>
host::RoutineHandle StartTansyRoutine(host::Component& behaviour, Utils::X5355::RoutinePtr routine,
                                      std::shared_ptr<Utils::X5355::TansyRoutineOf<T>>& wrapper) {
  wrapper = std::make_shared<Utils::X5355::TansyRoutineOf<T>>(std::move(routine));
  return StartInstruction(behaviour, wrapper);
}
host::RoutineHandle StartInstruction(host::Component& behaviour,
                                     std::shared_ptr<Utils::X5355::TNYieldInstruction> instruction);

}  // namespace Kovra::Extensions::MonoExtensions
