/*
 * Runs countdown timers identified by number and reports their progress through two shared events.
 * The manager borrows the storer's list at creation, counts playing records down in each fixed
 * step, and writes the list back on pause, focus loss and quit. Listeners may create or kill
 * timers while a step is walking the list, so the walk keeps its position and end in members that
 * Kill adjusts. The static front looks the manager up in the scene and forwards to it, falling
 * back to neutral results when there is none. A custom time origin has to be set before the
 * manager is created.
 */
#include "lib/extras/timers/jtime.h"

#include <chrono>
#include <string>

#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/time/wall_clock.h"

namespace Morvane::Library::Time {
namespace {

constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

void WarnNotFound(int32_t id) {
  host::Log::Warning("Operation not allowed, timer '" + std::to_string(id) + "' not found");
}

}  // namespace

// Loading and saving both read this clock. The two must share one origin, because the time spent
// closed is the difference between their readings.
std::function<System::DateTime()> JTimeManager::TimeOrigin = &JTimeManager::UtcNow;

System::DateTime JTimeManager::UtcNow() {
  const auto sinceEpoch = host::WallClock::Now().time_since_epoch();
  // A tick is a ten-millionth of a second, so 2 seconds since the epoch add 20,000,000 ticks to
  // the base.
  const auto ticks = std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch);
  return System::DateTime(kUnixEpochTicks + ticks.count(), System::DateTimeKind::Utc);
}

// The event is built on first use and shared by all managers, so a listener can subscribe before a
// manager exists.
JTimeManager::ValueChangeEvent& JTimeManager::TimerValueChange() {
  static ValueChangeEvent event;
  return event;
}

JTimeManager::ElapsedEvent& JTimeManager::TimerElapsed() {
  static ElapsedEvent event;
  return event;
}

JTimeManager::~JTimeManager() = default;

void JTimeManager::OnCreate() {
  Object().MarkPersistent();
  // The list belongs to the storer and is static there, so this pointer is borrowed and never
  // deleted. Time spent closed has already been taken off when Load returns.
  _appTimers = &Internal::TimersStorer::Load(TimeOrigin);
  isInited_ = true;
}

// Gives -1 both for an unknown id and before the list is loaded. The index is good until the list
// next changes.
int JTimeManager::Find(int32_t id) const {
  if (_appTimers == nullptr) return -1;
  for (size_t i = 0; i < _appTimers->size(); ++i) {
    if ((*_appTimers)[i].Id == id) return static_cast<int>(i);
  }
  return -1;
}

int JTimeManager::FindOrWarn(int32_t id) const {
  const int index = Find(id);
  if (index < 0) WarnNotFound(id);
  return index;
}

void JTimeManager::Create(int32_t id, const TimerOption& option) {
  if (_appTimers == nullptr) return;
  // Lookups stop at the first match, so a second record with the same id would be unreachable; the
  // existing timer is kept as it is.
  if (Find(id) >= 0) {
    host::Log::Warning("Operation not allowed. A timer with id '" + std::to_string(id) + "' already exists");
    return;
  }
  TimerModel model;
  model.Id = id;
  model.Init(option);
  _appTimers->push_back(model);
}

bool JTimeManager::Exists(int32_t id) const { return Find(id) >= 0; }

// Restarts from the full time whatever the state, including a paused or elapsed timer.
void JTimeManager::Play(int32_t id) {
  const int index = FindOrWarn(id);
  if (index >= 0) (*_appTimers)[index].Play();
}

void JTimeManager::Play(int32_t id, const TimerOption& option) {
  const int index = FindOrWarn(id);
  if (index >= 0) (*_appTimers)[index].Play(option);
}

void JTimeManager::Pause(int32_t id) {
  const int index = FindOrWarn(id);
  // Other states are left alone; pausing an elapsed timer would otherwise let Resume set it
  // playing again.
  if (index >= 0 && (*_appTimers)[index].State == TimerState::Playing) (*_appTimers)[index].Pause();
}

void JTimeManager::Resume(int32_t id) {
  const int index = FindOrWarn(id);
  if (index >= 0 && (*_appTimers)[index].State == TimerState::Paused) (*_appTimers)[index].Resume();
}

// If the walk is at 2 of 5 and record 2 is killed, the cursor drops to 1 and the end to 4; the
// loop's increment then lands on 2, where the former record 3 now sits. Outside a walk the cursor
// is -1 and the end 0, so neither moves.
void JTimeManager::Kill(int32_t id) {
  const int index = FindOrWarn(id);
  if (index < 0) return;
  _appTimers->erase(_appTimers->begin() + index);
  // Keep a running walk on the record it was about to visit.
  if (index <= cursor_) --cursor_;
  if (index < visitEnd_) --visitEnd_;
}

TimerState JTimeManager::GetState(int32_t id) const {
  const int index = FindOrWarn(id);
  return index >= 0 ? (*_appTimers)[index].State : TimerState::ReadyToPlay;
}

System::TimeSpan JTimeManager::GetTimeToGo(int32_t id) const {
  const int index = FindOrWarn(id);
  return index >= 0 ? (*_appTimers)[index].GetTimeToGo() : System::TimeSpan::Zero();
}

// A fraction rather than a percentage: 15 seconds left of 60 gives 0.25. An unknown id gives 0.
float JTimeManager::GetTimePercToGo(int32_t id) const {
  const int index = FindOrWarn(id);
  if (index < 0) return 0;
  const TimerModel& timer = (*_appTimers)[index];
  return static_cast<float>(timer.RemainingTime / timer.InitialTime);
}

void JTimeManager::OnFixedStep() { Step(host::Engine::Current().Time().FixedDeltaTime()); }

void JTimeManager::Step(float seconds) {
  if (_appTimers == nullptr) return;
  std::vector<TimerModel>& timers = *_appTimers;
  // Timers created by a listener during the walk wait for the next step.
  visitEnd_ = static_cast<std::ptrdiff_t>(timers.size());
  for (cursor_ = 0; cursor_ < visitEnd_; ++cursor_) {
    TimerModel& timer = timers[static_cast<size_t>(cursor_)];
    if (timer.State != TimerState::Playing) continue;
    // The id is copied because a listener may grow or shrink the list, which invalidates the timer
    // reference. Nothing reads that reference after an event is raised.
    const int32_t id = timer.Id;
    if (timer.CountDown(static_cast<double>(seconds))) {
      // Listeners get a last value change of zero before the elapsed event, so a display reaches
      // zero first.
      TimerValueChange().Raise(id, System::TimeSpan::Zero());
      TimerElapsed().Raise(id);
      continue;
    }
    const std::optional<int64_t> index = timer.GetCurrentValueChangedIndex();
    // An index is announced once, and a step that crosses several intervals gives one
    // announcement. A fresh run starts at -1, so its first step already announces.
    if (!index || *index == timer.LastValueChangeIndexTriggered) continue;
    // Stored before raising, so that a listener replaying this timer has its reset to -1
    // preserved.
    timer.LastValueChangeIndexTriggered = *index;
    TimerValueChange().Raise(id, timer.GetTimeToGo());
  }
  cursor_ = -1;
  visitEnd_ = 0;
}

void JTimeManager::ApplyPauseCompensation() {
  if (!appCurrentlyPaused) return;
  // Clearing the flag first makes a pause count once, even when a resume is followed by a quit.
  appCurrentlyPaused = false;
  if (_appTimers == nullptr) return;
  const double gap = host::Engine::Current().Time().RealtimeSinceStartup() - pausedAt;
  for (TimerModel& timer : *_appTimers) {
    // The time may drop below zero here: 10 seconds left and a gap of 25 give -15. The state stays
    // Playing, so the next step clamps it to zero and raises the events.
    if (timer.State == TimerState::Playing) timer.RemainingTime -= gap;
  }
}

void JTimeManager::SaveNow() {
  if (_appTimers != nullptr) Internal::TimersStorer::Save(*_appTimers, TimeOrigin);
}

void JTimeManager::OnApplicationPause(bool paused) {
  if (paused) {
    pausedAt = host::Engine::Current().Time().RealtimeSinceStartup();
    appCurrentlyPaused = true;
    // A phone may end a paused application without a quit.
    SaveNow();
  } else {
    ApplyPauseCompensation();
  }
}

void JTimeManager::OnApplicationFocus(bool focused) {
  if (!focused) SaveNow();
}

void JTimeManager::OnApplicationQuit() {
  // Saving stamps the present moment, so the pause must come off first or its length would be
  // missing from the stored time.
  ApplyPauseCompensation();
  SaveNow();
}

void JTime::Init(std::function<System::DateTime()> timeOrigin) {
  // By then the stored timers have been read with the earlier clock, so a change is refused.
  if (JTimeManager::IsInited()) {
    host::Log::Warning(
        "Operation not allowed. JTime is been already inited. (Call the 'Init()' method soon in the execution order");
    return;
  }
  JTimeManager::TimeOrigin = std::move(timeOrigin);
}

// The flag makes a call that arrives during a lookup return null instead of searching again. It
// stays set after a successful search, so a reference that later yields null is not looked up
// anew.
JTimeManager* JTime::Manager() {
  if (JTimeManager* manager = _timeManager.Get()) return manager;
  if (managerGrabbed) return nullptr;
  managerGrabbed = true;
  if (host::Engine* engine = host::Engine::TryCurrent()) {
    _timeManager = engine->GetScene().FindFirstActive<JTimeManager>();
  }
  if (!_timeManager) {
    // Looked up again on the next call, in case the scene gets one later.
    managerGrabbed = false;
    host::Log::Warning("JTime: there is no JTimeManager in the scene");
  }
  return _timeManager.Get();
}

// With no manager, the forwarded commands do nothing beyond the warning from the lookup.
void JTime::Create(int32_t id, const TimerOption& option) {
  if (JTimeManager* m = Manager()) m->Create(id, option);
}
bool JTime::Exists(int32_t id) {
  JTimeManager* m = Manager();
  return m != nullptr && m->Exists(id);
}
void JTime::Play(int32_t id) {
  if (JTimeManager* m = Manager()) m->Play(id);
}
void JTime::Play(int32_t id, const TimerOption& option) {
  if (JTimeManager* m = Manager()) m->Play(id, option);
}
void JTime::Pause(int32_t id) {
  if (JTimeManager* m = Manager()) m->Pause(id);
}
void JTime::Resume(int32_t id) {
  if (JTimeManager* m = Manager()) m->Resume(id);
}
void JTime::Kill(int32_t id) {
  if (JTimeManager* m = Manager()) m->Kill(id);
}
// The fallbacks match what the manager returns for an unknown id: ReadyToPlay here, zero for the
// times.
TimerState JTime::GetState(int32_t id) {
  JTimeManager* m = Manager();
  return m != nullptr ? m->GetState(id) : TimerState::ReadyToPlay;
}
System::TimeSpan JTime::GetTimeToGo(int32_t id) {
  JTimeManager* m = Manager();
  return m != nullptr ? m->GetTimeToGo(id) : System::TimeSpan::Zero();
}
float JTime::GetPercToGo(int32_t id) {
  JTimeManager* m = Manager();
  return m != nullptr ? m->GetTimePercToGo(id) : 0.0f;
}

}  // namespace Morvane::Library::Time
