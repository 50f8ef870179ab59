/*
 * Drives coroutines kept in pooled slots, from two passes a frame. Start puts a coroutine in a
 * slot and runs it to its first suspension; after that Tick asks Ready about the waiting slots and
 * resumes those that are due. End destroys a coroutine and marks its slot Done, but the slot stays
 * in running_ until the outermost Busy goes and Flush returns it to free_, so loops over running_
 * keep their indexes while routines start and stop one another.
 */
#include "host/schedule/routine_runner.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace host {
namespace {

// Frame lengths added up in floats land a hair short of round waits.
constexpr double kTimeTolerance = 1e-5;

std::vector<RoutineRunner*>& LiveRunners() {
  static std::vector<RoutineRunner*> runners;
  return runners;
}

}  // namespace

RoutineRunner::RoutineRunner(Engine& engine) : engine_(engine) {
  engine_.AddService(FramePhase::Routines, *this);
  engine_.AddService(FramePhase::EndOfFrame, *this);
  LiveRunners().push_back(this);
}

RoutineRunner::~RoutineRunner() {
  // Handles read as dead from here on, while the routines' frames are destroyed.
  RetireLife();
  {
    // Busy keeps the depth above zero, so a nested call cannot flush running_ under the loop.
    Busy busy(*this);
    // Destroying a frame runs its locals' destructors, which may start routines too.
    for (size_t i = 0; i < running_.size(); ++i) End(running_[i]);
  }
  engine_.RemoveService(*this);
  auto& runners = LiveRunners();
  runners.erase(std::remove(runners.begin(), runners.end(), this), runners.end());
}

RoutineRunner* RoutineRunner::TryOf(Engine& engine) {
  for (RoutineRunner* runner : LiveRunners()) {
    if (&runner->engine_ == &engine) return runner;
  }
  return nullptr;
}

RoutineRunner& RoutineRunner::Of(Engine& engine) {
  RoutineRunner* runner = TryOf(engine);
  if (runner == nullptr) {
    std::fputs("host::RoutineRunner::Of() called for an engine without a routine runner\n", stderr);
    std::abort();
  }
  return *runner;
}

void RoutineRunner::Reserve(int routines) {
  const auto wanted = static_cast<size_t>(std::max(0, routines));
  while (slots_.size() < wanted) {
    slots_.emplace_back();
    free_.push_back(static_cast<uint32_t>(slots_.size() - 1));
  }
  running_.reserve(slots_.size());
  free_.reserve(slots_.size());
}

RoutineHandle RoutineRunner::StartRoutine(const Tracked* owner, Routine routine) {
  return Start(owner != nullptr ? owner->Life() : LifeHandle{}, routine.Release());
}

RoutineHandle RoutineRunner::Start(LifeHandle owner, Routine::Handle coroutine) {
  if (!coroutine) return {};
  Busy busy(*this);
  uint32_t index = 0;
  if (free_.empty()) {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  } else {
    index = free_.back();
    free_.pop_back();
  }
  Slot& slot = slots_[index];
  slot.state = State::Running;
  slot.executing = false;
  slot.stopRequested = false;
  slot.coroutine = coroutine;
  slot.owner = owner;
  coroutine.promise().runner = this;
  coroutine.promise().slot = index;
  running_.push_back(index);
  // Made before Resume because End raises the generation. A routine that finishes in its first run
  // takes its slot from, say, 5 to 6; this handle keeps 5 and reads as ended, where one made
  // afterwards would match the slot's next routine.
  const RoutineHandle handle(Life(), index, slot.generation);
  Resume(index);
  return handle;
}

void RoutineRunner::Resume(uint32_t index) {
  Slot& slot = slots_[index];
  routine_detail::Wait& wait = slot.coroutine.promise().wait;
  // Cleared so that an awaitable which does not fill in wait leaves None instead of the previous
  // wait's kind.
  wait.kind = routine_detail::WaitKind::None;
  wait.condition = nullptr;
  slot.executing = true;
  slot.coroutine.resume();
  slot.executing = false;
  // executing must be false by now, or End would just note another stop request. End destroys the
  // promise that holds wait, hence the return before wait is touched again.
  if (slot.coroutine.done() || slot.stopRequested) {
    End(index);
    return;
  }
  wait.frame = engine_.Time().FrameCount();
  wait.inEndOfFrame = inEndOfFrame_;
}

void RoutineRunner::End(uint32_t index) {
  Slot& slot = slots_[index];
  if (slot.state != State::Running) return;
  // A coroutine may be destroyed while suspended, not while it runs, so Resume carries out the
  // request once the body has suspended or finished.
  if (slot.executing) {
    slot.stopRequested = true;
    return;
  }
  slot.state = State::Done;
  ++slot.generation;
  dirty_ = true;
  // The slot is already Done and its handle emptied when the locals' destructors run, so a stop
  // that comes back here returns at the state check.
  std::exchange(slot.coroutine, {}).destroy();
}

bool RoutineRunner::Ready(Slot& slot, FramePhase phase, uint64_t frame, double scaled, double unscaled) {
  using routine_detail::WaitKind;
  routine_detail::Wait& wait = slot.coroutine.promise().wait;
  if (phase == FramePhase::EndOfFrame) {
    // A wait begun in the Routines pass of frame 10 ends in frame 10's closing pass; one begun in
    // that closing pass ends in frame 11's.
    return wait.kind == WaitKind::EndOfFrame && (frame > wait.frame || !wait.inEndOfFrame);
  }
  const bool laterFrame = frame > wait.frame;
  switch (wait.kind) {
    case WaitKind::None:  // an awaitable of someone else's: treated as a frame
    case WaitKind::NextFrame:
      return laterFrame;
    case WaitKind::EndOfFrame:
      return false;
    case WaitKind::Seconds:
    case WaitKind::UnscaledSeconds:
      // The frame in which the wait began is not counted. With 0.05 seconds begun in frame 10 and
      // frames of 0.02, remaining goes 0.03, 0.01, -0.01 and the routine resumes in frame 13.
      // Asking subtracts, so Ready must be called once per slot in a Routines pass.
      if (laterFrame) wait.remaining -= wait.kind == WaitKind::Seconds ? scaled : unscaled;
      return wait.remaining <= kTimeTolerance;
    case WaitKind::Condition:
      return laterFrame && (!wait.condition || wait.condition());
    case WaitKind::Routine:
      return !IsRunning(wait.other);
  }
  return laterFrame;
}

void RoutineRunner::Tick(FramePhase phase) {
  const Clock& clock = engine_.Time();
  const uint64_t frame = clock.FrameCount();
  const double scaled = clock.DeltaTime();
  const double unscaled = clock.UnscaledDeltaTime();
  Busy busy(*this);
  inEndOfFrame_ = phase == FramePhase::EndOfFrame;
  // Routines started while this runs wait for the next pass.
  const size_t count = running_.size();
  for (size_t i = 0; i < count; ++i) {
    const uint32_t index = running_[i];
    Slot& slot = slots_[index];
    if (slot.state != State::Running) continue;
    if (!slot.owner.IsNone() && !slot.owner.Alive()) {
      End(index);
      continue;
    }
    if (Ready(slot, phase, frame, scaled, unscaled)) Resume(index);
  }
  // Routines ended in the end-of-frame pass do not get this: their waiters go on in the next
  // Routines pass, through Ready.
  if (phase == FramePhase::Routines) ResumeWaitersOfEndedRoutines();
  inEndOfFrame_ = false;
}

void RoutineRunner::ResumeWaitersOfEndedRoutines() {
  // A routine that ended in this pass lets the routines waiting for it go on in the same
  // frame, as if it had been awaited inline; those may end routines in turn.
  for (bool resumed = true; resumed;) {
    resumed = false;
    // Take three routines started in order, each waiting for the next and ending when resumed. The
    // last ends in Tick, the second in round one here, the first in round two; round three resumes
    // nothing and ends the loop.
    const size_t count = running_.size();
    for (size_t i = 0; i < count; ++i) {
      const uint32_t index = running_[i];
      Slot& slot = slots_[index];
      if (slot.state != State::Running || (!slot.owner.IsNone() && !slot.owner.Alive())) continue;
      const routine_detail::Wait& wait = slot.coroutine.promise().wait;
      if (wait.kind != routine_detail::WaitKind::Routine || IsRunning(wait.other)) continue;
      Resume(index);
      resumed = true;
    }
  }
}

void RoutineRunner::StopRoutine(RoutineHandle handle) {
  if (Resolve(handle) == nullptr) return;
  Busy busy(*this);
  End(handle.index_);
}

// Routines started by destructors during the loop lie past count and are left running. A routine
// of this owner that makes the call itself is counted, though it is destroyed when it next
// suspends.
int RoutineRunner::StopAllRoutines(const Tracked& owner) {
  Busy busy(*this);
  const LifeHandle life = owner.Life();
  int stopped = 0;
  const size_t count = running_.size();
  for (size_t i = 0; i < count; ++i) {
    const uint32_t index = running_[i];
    if (slots_[index].state == State::Running && slots_[index].owner == life) {
      End(index);
      ++stopped;
    }
  }
  return stopped;
}

const RoutineRunner::Slot* RoutineRunner::Resolve(RoutineHandle handle) const {
  if (handle.runner_ != Life() || handle.index_ >= slots_.size()) return nullptr;
  const Slot& slot = slots_[handle.index_];
  return slot.state == State::Running && slot.generation == handle.generation_ ? &slot : nullptr;
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const { return Resolve(handle) != nullptr; }

int RoutineRunner::RunningCount() const {
  return static_cast<int>(std::count_if(running_.begin(), running_.end(),
                                        [&](uint32_t i) { return slots_[i].state == State::Running; }));
}

void RoutineRunner::Flush() {
  if (!dirty_) return;
  dirty_ = false;
  // A stable split by hand: std::stable_partition takes a temporary buffer from the heap
  // on every call, and this runs whenever a routine ends.
  size_t kept = 0;
  for (uint32_t index : running_) {
    if (slots_[index].state == State::Running) {
      // kept does not pass the read position, so the list is packed in place and in order: {4, 7,
      // 2} with 7 ended becomes {4, 2}, and 7 goes to free_.
      running_[kept++] = index;
    } else {
      slots_[index].state = State::Free;
      free_.push_back(index);
    }
  }
  running_.resize(kept);
}

bool RoutineHandle::IsRunning() const {
  const auto* runner = static_cast<const RoutineRunner*>(runner_.Get());
  return runner != nullptr && runner->IsRunning(*this);
}

bool Routine::Awaiter::await_suspend(Handle parent) {
  RoutineRunner& runner = *parent.promise().runner;
  // The child gets a slot of its own under the parent's owner, so the owner's death or
  // StopAllRoutines ends both.
  const LifeHandle owner = runner.slots_[parent.promise().slot].owner;
  const RoutineHandle started = runner.Start(owner, std::exchange(child, {}));
  // The child has already run to its first suspension inside Start. If it is over by now, or there
  // was no child, false lets the parent continue without suspending.
  if (!runner.IsRunning(started)) return false;
  parent.promise().wait.kind = routine_detail::WaitKind::Routine;
  parent.promise().wait.other = started;
  return true;
}

}  // namespace host
