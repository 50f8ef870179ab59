/*
 * Drives a repeating clock and a countdown from the frame loop. Clocker and CountDowner each
 * create a scene object with a helper component, whose OnUpdate compares engine time with its last
 * mark and raises the events. The owners check their Ref on each call, so once the helper is gone
 * commands do nothing and reads report a finished countdown. Destruction is only a flag that the
 * helper's next OnUpdate acts on.
 */
#include "lib/extras/clocks/clockers.h"

#include "host/engine/engine.h"

namespace Morvane::Library::Async {
namespace {

float Now() { return host::Engine::Current().Time().Time(); }

template <class Helper>
host::Ref<Helper> NewHelper(const char* name, bool persistent) {
  host::SceneObject& object = host::Engine::Current().GetScene().CreateObject(name);
  if (persistent) object.MarkPersistent();
  return &object.AddComponent<Helper>();
}

}  // namespace

void ClockerHelper::StartClock(float slice) {
  alive = false;
  timeSlice = slice;
  // Both times start at the same moment, so time that passed before a restart does not count.
  prevTime = currentTime = Now();
  alive = true;
}

void ClockerHelper::OnUpdate() {
  if (destroy && !Object().IsBeingDestroyed()) GetScene().Destroy(Object());
  if (!alive) return;
  currentTime = Now();
  if (IsTimeSliceElapsed()) {
    TimeSliceElapsed.Raise();
    // Adding the slice, not taking the current time, keeps the marks evenly spaced. With a slice
    // of 0.5 started at 10.0, a frame at 10.02 ticks and moves the mark to 10.5; the next tick
    // waits for a frame past that.
    prevTime += timeSlice;
  }
}

Clocker::Clocker(float timeSlice) : clockerHelper(NewHelper<ClockerHelper>("Clocker", false)), timeSlice(timeSlice) {}

Clocker::~Clocker() {
  if (ClockerHelper* helper = clockerHelper.Get()) helper->DestroySceneObject();
}

void Clocker::Start() {
  if (ClockerHelper* helper = clockerHelper.Get()) helper->StartClock(timeSlice);
}

void Clocker::Stop() {
  if (ClockerHelper* helper = clockerHelper.Get()) helper->Stop();
}

void Clocker::Dispose() {
  if (ClockerHelper* helper = clockerHelper.Get()) helper->DestroySceneObject();
}

void CountDownHelper::InitTicks() { prevTime = currentTime = Now(); }

void CountDownHelper::StartCountDown(System::TimeSpan span) {
  alive = false;
  timerValue = span;
  InitTicks();
  alive = true;
}

void CountDownHelper::Resume() {
  if (timerValue == TIMER_ELAPSED) return;
  // The running second starts anew: after a pause 0.7 seconds into it, a full second passes before
  // the next step.
  InitTicks();
  alive = true;
}

void CountDownHelper::IncreaseValue(System::TimeSpan span) {
  const bool wasAlive = alive;
  alive = false;
  timerValue += span;
  ValueChanged.Raise(timerValue);
  if (wasAlive) Resume();
}

void CountDownHelper::DecreaseValue(System::TimeSpan span) {
  const bool wasAlive = alive;
  alive = false;
  // Taking away all the time left ends the countdown at once, even a paused one.
  if (timerValue.TotalSeconds() <= span.TotalSeconds()) {
    timerValue = TIMER_ELAPSED;
    ValueChanged.Raise(timerValue);
    TimerElapsed.Raise();
    return;
  }
  timerValue = timerValue - span;
  ValueChanged.Raise(timerValue);
  if (wasAlive) Resume();
}

void CountDownHelper::OnUpdate() {
  if (destroy && !Object().IsBeingDestroyed()) GetScene().Destroy(Object());
  if (!alive) return;
  currentTime = Now();
  if (!OneSecondElapsed()) return;
  // Moving the mark by exactly one second keeps the part of the next second that has already
  // passed.
  prevTime += 1.0f;
  CountDown();
  ValueChanged.Raise(timerValue);
  if (IsCountDownFinished()) {
    // Cleared before the event, so a countdown that a listener starts from it is not switched off
    // again.
    alive = false;
    timerValue = TIMER_ELAPSED;
    TimerElapsed.Raise();
  }
}

CountDowner::CountDowner() : countDownHelper(NewHelper<CountDownHelper>("CountDowner", true)) {}

CountDowner::~CountDowner() {
  if (CountDownHelper* helper = countDownHelper.Get()) helper->DestroyHelper();
}

void CountDowner::StartCountDown(System::TimeSpan span) {
  if (CountDownHelper* helper = countDownHelper.Get()) helper->StartCountDown(span);
}
bool CountDowner::IsAlive() const {
  const CountDownHelper* helper = countDownHelper.Get();
  return helper != nullptr && helper->IsAlive();
}
void CountDowner::Pause() {
  if (CountDownHelper* helper = countDownHelper.Get()) helper->Pause();
}
void CountDowner::Resume() {
  if (CountDownHelper* helper = countDownHelper.Get()) helper->Resume();
}
System::TimeSpan CountDowner::getCurrentTime() const {
  const CountDownHelper* helper = countDownHelper.Get();
  return helper != nullptr ? helper->getCurrentTime() : CountDownHelper::TIMER_ELAPSED;
}
void CountDowner::IncreaseValue(System::TimeSpan span) {
  if (CountDownHelper* helper = countDownHelper.Get()) helper->IncreaseValue(span);
}
void CountDowner::DecreaseValue(System::TimeSpan span) {
  if (CountDownHelper* helper = countDownHelper.Get()) helper->DecreaseValue(span);
}
void CountDowner::Dispose() {
  if (CountDownHelper* helper = countDownHelper.Get()) helper->Dispose();
}

}  // namespace Morvane::Library::Async
