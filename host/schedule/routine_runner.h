#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "host/engine/engine.h"
#include "host/scene/life.h"
#include "host/schedule/routine.h"

namespace host {

// Runs the routines of one engine: each waits in the engine's Routines phase (next
// frame, seconds, conditions, other routines) or at the end of the frame. Construct it
// after the engine (it registers itself and unregisters when destroyed); reach it with
// RoutineRunner::Of(engine) or RoutineRunner::Current().
//
// A routine belongs to an owner; once the owner is dead the routine is destroyed
// without being resumed again (its locals are destroyed, nothing more of its body runs).
// Waiting allocates nothing: the only allocation is the routine's frame, made once when
// the routine function is called.
class RoutineRunner final : public Tracked, public FrameService {
 public:
  explicit RoutineRunner(Engine& engine);
  ~RoutineRunner() override;

  static RoutineRunner& Of(Engine& engine);
  static RoutineRunner* TryOf(Engine& engine);
  static RoutineRunner& Current() { return Of(Engine::Current()); }

  void Reserve(int routines);

  // Runs the routine up to its first co_await. owner may be null for a routine that
  // belongs to no one.
  RoutineHandle StartRoutine(const Tracked* owner, Routine routine);
  // Destroys the routine without resuming it. A routine may stop itself: it is
  // destroyed when it next suspends.
  void StopRoutine(RoutineHandle handle);
  int StopAllRoutines(const Tracked& owner);
  bool IsRunning(RoutineHandle handle) const;
  int RunningCount() const;

  void Tick(FramePhase phase) override;

 private:
  friend struct Routine::Awaiter;

  enum class State : uint8_t { Free, Running, Done };

  struct Slot {
    uint32_t generation = 1;
    State state = State::Free;
    bool executing = false;  // inside resume()
    bool stopRequested = false;
    Routine::Handle coroutine;
    LifeHandle owner;
  };

  class Busy {
   public:
    explicit Busy(RoutineRunner& runner) : runner_(runner) { ++runner_.depth_; }
    ~Busy() {
      if (--runner_.depth_ == 0) runner_.Flush();
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

   private:
    RoutineRunner& runner_;
  };

  RoutineHandle Start(LifeHandle owner, Routine::Handle coroutine);
  bool Ready(Slot& slot, FramePhase phase, uint64_t frame, double scaled, double unscaled);
  void ResumeWaitersOfEndedRoutines();
  void Resume(uint32_t index);
  void End(uint32_t index);
  const Slot* Resolve(RoutineHandle handle) const;
  void Flush();

  Engine& engine_;
  std::deque<Slot> slots_;  // a deque so slots stay put while routines start routines
  std::vector<uint32_t> running_;
  std::vector<uint32_t> free_;
  int depth_ = 0;
  bool dirty_ = false;
  bool inEndOfFrame_ = false;
};

}  // namespace host
