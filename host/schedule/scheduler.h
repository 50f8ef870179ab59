#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "host/engine/engine.h"
#include "host/scene/life.h"
#include "host/util/inplace_function.h"

namespace host {

class Scheduler;

struct RepeatOptions {
  // Seconds before the first run; 0 runs it at once, inside Repeat.
  float firstDelay = 0;
  // Seconds between runs. A job runs at most once a frame, so intervals shorter than a
  // frame run every frame.
  float interval = 1;
  int count = -1;  // runs in all; -1 without end
  bool unscaledTime = false;
};

// A handle to a delayed call or a repeating job; small and copyable. Once the job has
// run its last run, been killed, or been dropped with its dead owner, the handle reads
// as not scheduled and its calls do nothing.
class ScheduledCall {
 public:
  ScheduledCall() = default;

  // Cancels the job: nothing more runs, its completion neither.
  void Kill();
  // A paused job's clock stands still.
  void Pause();
  void Resume();
  bool IsScheduled() const;
  bool IsPaused() const;
  int CompletedRuns() const;

  friend bool operator==(const ScheduledCall&, const ScheduledCall&) = default;

 private:
  friend class Scheduler;
  ScheduledCall(LifeHandle scheduler, uint32_t index, uint32_t generation)
      : scheduler_(scheduler), index_(index), generation_(generation) {}
  Scheduler* Owner() const;

  LifeHandle scheduler_;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

// Delayed calls, next-frame calls and repeating jobs of one engine, run in the engine's
// Routines phase. Construct it after the engine (it registers itself and unregisters
// when destroyed); reach it with Scheduler::Of(engine) or Scheduler::Current().
//
// Time is counted from the frame after the one in which a job was made, so a delay of
// d seconds ends d seconds of game time after the call; a delay of 0 runs at the next
// Routines phase, which may be in the same frame. A job whose owner has died is dropped
// without running. Jobs are pooled and callbacks stored in place: nothing is allocated
// per frame.
class Scheduler final : public Tracked, public FrameService {
 public:
  explicit Scheduler(Engine& engine);
  ~Scheduler() override;

  static Scheduler& Of(Engine& engine);
  static Scheduler* TryOf(Engine& engine);
  static Scheduler& Current() { return Of(Engine::Current()); }

  // Room for poolSize jobs, preallocated of them made now. Jobs made before this call
  // are kept.
  void Configure(int poolSize, int preallocated);

  ScheduledCall After(float seconds, InplaceFunction<void()> call, const Tracked* owner = nullptr);
  ScheduledCall AfterUnscaled(float seconds, InplaceFunction<void()> call, const Tracked* owner = nullptr);
  ScheduledCall NextFrame(InplaceFunction<void()> call, const Tracked* owner = nullptr);
  // run receives the number of runs completed before this one (0 for the first).
  ScheduledCall Repeat(const RepeatOptions& options, InplaceFunction<void(int)> run,
                       const Tracked* owner = nullptr, InplaceFunction<void()> onComplete = nullptr);

  // Cancels every job of this owner.
  int KillAll(const Tracked& owner);
  int ScheduledCount() const;

  void Tick(FramePhase phase) override;

 private:
  friend class ScheduledCall;

  enum class Kind : uint8_t { Once, NextFrame, Repeat };
  enum class State : uint8_t { Free, Scheduled, Done };

  struct Job {
    uint32_t self = 0;
    uint32_t generation = 1;
    State state = State::Free;
    Kind kind = Kind::Once;
    bool paused = false;
    bool unscaled = false;
    uint64_t madeInFrame = 0;
    double remaining = 0;  // seconds to the next run
    double interval = 0;
    int count = 1;
    int runs = 0;
    LifeHandle owner;
    InplaceFunction<void()> call;
    InplaceFunction<void(int)> repeat;
    InplaceFunction<void()> onComplete;
  };

  class Busy {
   public:
    explicit Busy(Scheduler& scheduler) : scheduler_(scheduler) { ++scheduler_.depth_; }
    ~Busy() {
      if (--scheduler_.depth_ == 0) scheduler_.Flush();
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

   private:
    Scheduler& scheduler_;
  };

  Job& NewJob(Kind kind, double delay, bool unscaled, const Tracked* owner);
  ScheduledCall HandleOf(const Job& job) const { return ScheduledCall(Life(), job.self, job.generation); }
  Job* Resolve(const ScheduledCall& handle);
  const Job* Resolve(const ScheduledCall& handle) const;
  void RunRepeat(Job& job);
  void End(Job& job);
  void Flush();

  Engine& engine_;
  std::deque<Job> jobs_;  // a deque so jobs stay put while callbacks make more
  std::vector<uint32_t> scheduled_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> ending_;  // scratch for Flush
  int depth_ = 0;                 // > 0 while user code may run
  bool dirty_ = false;            // some job in scheduled_ has ended
};

}  // namespace host
