/*
 * Counts pooled jobs down once a frame and runs their callbacks: single calls, next-frame calls
 * and repeats. NewJob takes a job from free_ or adds one and lists it in scheduled_; Tick walks
 * that list and runs the jobs that are due. End just marks a job and raises its generation, so
 * handles to it stop matching, and Flush puts it back in the pool once the outermost Busy is gone.
 * Code that ends jobs or runs callbacks must therefore hold a Busy, or a callable could be
 * destroyed while it runs.
 */
#include "host/schedule/scheduler.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace host {
namespace {

// Frame lengths added up in floats land a hair short of round delays.
constexpr double kTimeTolerance = 1e-5;

std::vector<Scheduler*>& LiveSchedulers() {
  static std::vector<Scheduler*> schedulers;
  return schedulers;
}

}  // namespace

Scheduler::Scheduler(Engine& engine) : engine_(engine) {
  engine_.AddService(FramePhase::Routines, *this);
  LiveSchedulers().push_back(this);
}

Scheduler::~Scheduler() {
  // Handles read as dead from here on, while the jobs' callables are destroyed.
  RetireLife();
  engine_.RemoveService(*this);
  auto& schedulers = LiveSchedulers();
  schedulers.erase(std::remove(schedulers.begin(), schedulers.end(), this), schedulers.end());
}

Scheduler* Scheduler::TryOf(Engine& engine) {
  for (Scheduler* scheduler : LiveSchedulers()) {
    if (&scheduler->engine_ == &engine) return scheduler;
  }
  return nullptr;
}

Scheduler& Scheduler::Of(Engine& engine) {
  Scheduler* scheduler = TryOf(engine);
  if (scheduler == nullptr) {
    std::fputs("host::Scheduler::Of() called for an engine without a scheduler\n", stderr);
    std::abort();
  }
  return *scheduler;
}

// poolSize is a reservation, not a limit: NewJob adds jobs beyond it. On an empty pool,
// Configure(64, 16) makes 16 jobs and room for 64 indexes, and Configure(64, 100) makes 64 jobs.
void Scheduler::Configure(int poolSize, int preallocated) {
  const size_t wanted = static_cast<size_t>(std::max(0, std::min(preallocated, poolSize)));
  while (jobs_.size() < wanted) {
    Job& job = jobs_.emplace_back();
    job.self = static_cast<uint32_t>(jobs_.size() - 1);
    free_.push_back(job.self);
  }
  const size_t room = std::max(jobs_.size(), static_cast<size_t>(std::max(0, poolSize)));
  scheduled_.reserve(room);
  free_.reserve(room);
  ending_.reserve(room);
}

Scheduler::Job& Scheduler::NewJob(Kind kind, double delay, bool unscaled, const Tracked* owner) {
  uint32_t index = 0;
  if (free_.empty()) {
    index = static_cast<uint32_t>(jobs_.size());
    jobs_.emplace_back().self = index;
  } else {
    index = free_.back();
    free_.pop_back();
  }
  Job& job = jobs_[index];
  job.state = State::Scheduled;
  job.kind = kind;
  job.unscaled = unscaled;
  job.madeInFrame = engine_.Time().FrameCount();
  job.remaining = std::max(0.0, delay);
  job.owner = owner != nullptr ? owner->Life() : LifeHandle{};
  scheduled_.push_back(index);
  return job;
}

ScheduledCall Scheduler::After(float seconds, InplaceFunction<void()> call, const Tracked* owner) {
  Job& job = NewJob(Kind::Once, seconds, false, owner);
  job.call = std::move(call);
  return HandleOf(job);
}

ScheduledCall Scheduler::AfterUnscaled(float seconds, InplaceFunction<void()> call, const Tracked* owner) {
  Job& job = NewJob(Kind::Once, seconds, true, owner);
  job.call = std::move(call);
  return HandleOf(job);
}

ScheduledCall Scheduler::NextFrame(InplaceFunction<void()> call, const Tracked* owner) {
  Job& job = NewJob(Kind::NextFrame, 0, false, owner);
  job.call = std::move(call);
  return HandleOf(job);
}

ScheduledCall Scheduler::Repeat(const RepeatOptions& options, InplaceFunction<void(int)> run,
                                const Tracked* owner, InplaceFunction<void()> onComplete) {
  Busy busy(*this);
  Job& job = NewJob(Kind::Repeat, options.firstDelay, options.unscaledTime, owner);
  job.repeat = std::move(run);
  job.onComplete = std::move(onComplete);
  job.interval = std::max(0.0f, options.interval);
  job.count = options.count < 0 ? -1 : options.count;
  // Taken before End can raise the generation, or the returned handle would match the next job in
  // this slot.
  const ScheduledCall handle = HandleOf(job);
  // A count of 0 completes at once, without a run and without waiting for firstDelay.
  if (job.count == 0) {
    End(job);
    if (job.onComplete) job.onComplete();
  } else if (options.firstDelay <= 0) {
    RunRepeat(job);
  }
  return handle;
}

void Scheduler::Tick(FramePhase) {
  const Clock& clock = engine_.Time();
  const uint64_t frame = clock.FrameCount();
  const double scaled = clock.DeltaTime();
  const double unscaled = clock.UnscaledDeltaTime();
  Busy busy(*this);
  // Jobs made while this runs wait for the next frame's pass.
  const size_t count = scheduled_.size();
  for (size_t i = 0; i < count; ++i) {
    Job& job = jobs_[scheduled_[i]];
    if (job.state != State::Scheduled) continue;
    // Tested before paused, so a paused job is still dropped once its owner is dead.
    if (!job.owner.IsNone() && !job.owner.Alive()) {
      End(job);
      continue;
    }
    if (job.paused) continue;
    const bool sameFrame = job.madeInFrame == frame;
    if (job.kind == Kind::NextFrame) {
      if (sameFrame) continue;
    } else {
      // The frame a job was made in is not subtracted: 0.05 seconds asked for in frame 10, with
      // frames of 0.02, leaves 0.03, 0.01 and -0.01, and the job runs in frame 13.
      if (!sameFrame) job.remaining -= job.unscaled ? unscaled : scaled;
      if (job.remaining > kTimeTolerance) continue;
    }
    if (job.kind == Kind::Repeat) {
      RunRepeat(job);
    } else {
      // Ended first, so inside the callback the job's own handle already reads as not scheduled
      // and killing it does nothing. The callable lasts because Tick's Busy holds off the flush.
      End(job);
      if (job.call) job.call();
    }
  }
}

void Scheduler::RunRepeat(Job& job) {
  // Counted before the call: during the first run the callback receives 0 while CompletedRuns
  // gives 1.
  const int run = job.runs++;
  // Lateness carries over, so the rhythm does not drift: an interval of 1 reached at -0.01 leaves
  // 0.99. When the lateness exceeds the interval, as with 0.01 at -0.03, the clamp to 0 drops the
  // missed runs.
  job.remaining = std::max(0.0, job.remaining + job.interval);
  const uint32_t generation = job.generation;
  if (job.repeat) job.repeat(run);
  if (job.generation != generation) return;  // killed by its own run
  if (job.count >= 0 && job.runs >= job.count) {
    End(job);
    if (job.onComplete) job.onComplete();
  }
}

void Scheduler::End(Job& job) {
  // Its callables stay alive until the flush: the job may be ending from inside one.
  job.state = State::Done;
  ++job.generation;
  dirty_ = true;
}

Scheduler::Job* Scheduler::Resolve(const ScheduledCall& handle) {
  if (handle.scheduler_ != Life() || handle.index_ >= jobs_.size()) return nullptr;
  Job& job = jobs_[handle.index_];
  return job.state == State::Scheduled && job.generation == handle.generation_ ? &job : nullptr;
}

const Scheduler::Job* Scheduler::Resolve(const ScheduledCall& handle) const {
  return const_cast<Scheduler*>(this)->Resolve(handle);
}

int Scheduler::KillAll(const Tracked& owner) {
  Busy busy(*this);
  const LifeHandle life = owner.Life();
  int killed = 0;
  // End runs no user code, so scheduled_ cannot grow under this loop.
  for (uint32_t index : scheduled_) {
    Job& job = jobs_[index];
    if (job.state == State::Scheduled && job.owner == life) {
      End(job);
      ++killed;
    }
  }
  return killed;
}

int Scheduler::ScheduledCount() const {
  return static_cast<int>(std::count_if(scheduled_.begin(), scheduled_.end(),
                                        [&](uint32_t i) { return jobs_[i].state == State::Scheduled; }));
}

void Scheduler::Flush() {
  // Keeps depth_ above zero while callables are destroyed, so a Busy taken in their destructors
  // cannot start a second Flush that would overwrite ending_. What they end sets dirty_ and is
  // handled in the next round.
  ++depth_;
  // Destroying a callable may end or make jobs (through what it captured): each job is
  // back in the pool, whole, before its callables go, and the loop goes round until
  // nothing ended is left.
  while (dirty_) {
    dirty_ = false;
    // A stable split by hand: std::stable_partition takes a temporary buffer from the
    // heap on every call, and this runs whenever a job ends.
    ending_.clear();
    size_t kept = 0;
    for (uint32_t index : scheduled_) {
      if (jobs_[index].state == State::Scheduled) {
        scheduled_[kept++] = index;
      } else {
        ending_.push_back(index);
      }
    }
    scheduled_.resize(kept);
    for (uint32_t index : ending_) {
      Job& job = jobs_[index];
      // old is destroyed at the end of this turn, after the job is reset and listed as free, so a
      // destructor that schedules a job may take this very slot.
      Job old = std::move(job);
      job = Job{};
      job.self = index;
      // Job{} puts the generation back to 1, which old handles could match again. With this line a
      // first handle holds 1, End makes it 2, and the next job here carries 2.
      job.generation = old.generation;
      free_.push_back(index);
    }
  }
  --depth_;
}

Scheduler* ScheduledCall::Owner() const { return static_cast<Scheduler*>(scheduler_.Get()); }

void ScheduledCall::Kill() {
  Scheduler* scheduler = Owner();
  if (scheduler == nullptr) return;
  // Outside a callback this Busy is the outermost one, so the job is recycled as Kill returns;
  // inside one, the flush waits.
  Scheduler::Busy busy(*scheduler);
  if (Scheduler::Job* job = scheduler->Resolve(*this)) scheduler->End(*job);
}

void ScheduledCall::Pause() {
  Scheduler* scheduler = Owner();
  if (scheduler == nullptr) return;
  if (Scheduler::Job* job = scheduler->Resolve(*this)) job->paused = true;
}

void ScheduledCall::Resume() {
  Scheduler* scheduler = Owner();
  if (scheduler == nullptr) return;
  if (Scheduler::Job* job = scheduler->Resolve(*this)) job->paused = false;
}

bool ScheduledCall::IsScheduled() const {
  const Scheduler* scheduler = Owner();
  return scheduler != nullptr && scheduler->Resolve(*this) != nullptr;
}

bool ScheduledCall::IsPaused() const {
  const Scheduler* scheduler = Owner();
  const Scheduler::Job* job = scheduler != nullptr ? scheduler->Resolve(*this) : nullptr;
  return job != nullptr && job->paused;
}

// Reads 0 for an ended job, even one that ran, and for single calls, whose runs is not raised.
int ScheduledCall::CompletedRuns() const {
  const Scheduler* scheduler = Owner();
  const Scheduler::Job* job = scheduler != nullptr ? scheduler->Resolve(*this) : nullptr;
  return job != nullptr ? job->runs : 0;
}

}  // namespace host
