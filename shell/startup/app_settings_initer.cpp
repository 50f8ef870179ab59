/*
 * Frame pacing is set by the start-up sequence, while the pool sizes wait for the component's own
 * start, when the services are looked up on the current engine.
 */
#include "shell/startup/app_settings_initer.h"

#include "foundation/waller/wallen.h"
#include "host/device/application.h"
#include "host/engine/engine.h"
#include "host/schedule/scheduler.h"
#include "host/tween/tween_service.h"

void AppSettingsIniter::Initialize() {
  host::Application::SetVSyncCount(0);
  host::Application::SetTargetFrameRate(kTargetFrameRate);
  Morvane::Library::Wallen::OperationStarted(-1);
}

void AppSettingsIniter::OnStart() {
  host::Engine& engine = host::Engine::Current();
  // An engine without this service is accepted: the lookup gives null and its sizing is skipped.
  if (host::TweenService* tweens = host::TweenService::TryOf(engine)) {
    tweens->SetCapacity(kTweenCapacity, kSequenceCapacity);
  }
  if (host::Scheduler* scheduler = host::Scheduler::TryOf(engine)) {
    scheduler->Configure(kScheduledCallPool, kScheduledCallsMadeAhead);
  }
}
