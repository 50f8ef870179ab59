/*
 * Adds finished stretches to accumulated_ and the running one on reading: 3 s, a stop, then 2 s
 * more read as 5 s.
 */
#include "gameplay/session/stop_watch.h"

#include "host/engine/engine.h"

namespace {
double Now() {
  host::Engine* engine = host::Engine::TryCurrent();
  return engine != nullptr ? static_cast<double>(engine->Time().RealtimeSinceStartup()) : 0.0;
}
}  // namespace

void StopWatch::Start() {
  // A second start must not move startedAt_, or the stretch so far would be lost.
  if (running_) return;
  startedAt_ = Now();
  running_ = true;
}

void StopWatch::Stop() {
  if (!running_) return;
  accumulated_ += Now() - startedAt_;
  running_ = false;
}

void StopWatch::Reset() {
  accumulated_ = 0.0;
  running_ = false;
}

System::TimeSpan StopWatch::Elapsed() const {
  return System::TimeSpan::FromSeconds(accumulated_ + (running_ ? Now() - startedAt_ : 0.0));
}
