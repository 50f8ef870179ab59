/*
 * Asks the platform opener to take the address, then pauses the application and schedules its
 * resume.
 */
#include "services/social/page_visit.h"

#include "host/engine/engine.h"
#include "host/schedule/scheduler.h"
#include "platform/native/url_opener.h"

bool PageVisit::Open(const std::string& url) {
  if (!platform::UrlOpener().OpenUrl(url)) return false;
  host::Engine* engine = host::Engine::TryCurrent();
  host::Scheduler* scheduler = engine != nullptr ? host::Scheduler::TryOf(*engine) : nullptr;
  // With no scheduler nothing could lift the pause later, so none is set.
  if (scheduler == nullptr) return true;
  engine->SetApplicationPaused(true);
  scheduler->AfterUnscaled(AwaySeconds, [engine] { engine->SetApplicationPaused(false); });
  return true;
}
