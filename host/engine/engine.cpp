#include "host/engine/engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "host/util/random.h"

namespace host {
namespace {

Engine* g_current = nullptr;

}  // namespace

Engine::Engine(EngineOptions options) : options_(options), previous_(g_current) {
  g_current = this;
  Random::Shared().Seed(options_.seed);
}

Engine::~Engine() {
  scene_.Clear();
  g_current = previous_;
}

Engine& Engine::Current() {
  if (g_current == nullptr) {
    std::fputs("host::Engine::Current() called with no engine alive\n", stderr);
    std::abort();
  }
  return *g_current;
}

Engine* Engine::TryCurrent() { return g_current; }

void Engine::AddService(FramePhase phase, FrameService& service) {
  services_.push_back({phase, &service});
}

void Engine::RemoveService(FrameService& service) {
  if (ticking_ > 0) {
    // Closing up now would shift the one after it under the running tick's index.
    for (PhaseService& entry : services_) {
      if (entry.service == &service) entry.service = nullptr;
    }
    serviceHoles_ = true;
    return;
  }
  DropServices(&service);
}

void Engine::DropServices(const FrameService* service) {
  services_.erase(std::remove_if(services_.begin(), services_.end(),
                                 [&](const PhaseService& s) { return s.service == service; }),
                  services_.end());
}

void Engine::TickServices(FramePhase phase) {
  // A service may add or remove services, itself among them, or be destroyed in its own
  // Tick: entries are read afresh by index, and a removed one leaves a hole until the
  // last tick is out, so the one after it is still ticked. One added meanwhile for this
  // phase is ticked in it too.
  ++ticking_;
  for (size_t i = 0; i < services_.size(); ++i) {
    const PhaseService entry = services_[i];
    if (entry.service != nullptr && entry.phase == phase) entry.service->Tick(phase);
  }
  if (--ticking_ == 0 && serviceHoles_) {
    serviceHoles_ = false;
    DropServices(nullptr);
  }
}

void Engine::StepFrame() { StepFrame(options_.frameSeconds); }

void Engine::StepFrame(float unscaledSeconds) {
  if (quit_) return;
  if (captureFramerate_ > 0) unscaledSeconds = 1.0f / static_cast<float>(captureFramerate_);
  clock_.BeginFrame(unscaledSeconds);
  TickServices(FramePhase::Input);
  scene_.RunStarts();
  clock_.SetInFixedStep(true);
  while (clock_.TakeFixedStep()) scene_.RunFixedSteps();
  clock_.SetInFixedStep(false);
  scene_.RunUpdates();
  TickServices(FramePhase::Routines);
  TickServices(FramePhase::Tweens);
  scene_.RunLateUpdates();
  TickServices(FramePhase::Render);
  TickServices(FramePhase::EndOfFrame);
  scene_.FlushDestroyed();
}

void Engine::StepFrames(int count) {
  for (int i = 0; i < count && !quit_; ++i) StepFrame();
}

void Engine::StepSeconds(float seconds) {
  const float end = clock_.UnscaledTime() + seconds;
  while (clock_.UnscaledTime() + 1e-6f < end && !quit_) StepFrame();
}

void Engine::SetApplicationPaused(bool paused) { scene_.SendApplicationPause(paused); }

void Engine::SetApplicationFocused(bool focused) { scene_.SendApplicationFocus(focused); }

void Engine::Quit() {
  if (quit_) return;
  scene_.SendApplicationQuit();
  quit_ = true;
}

}  // namespace host
