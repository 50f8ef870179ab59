#include "platform/native/main_thread_service.h"

namespace platform {

MainThreadService::~MainThreadService() {
  // An engine that already went away took its service list with it.
  if (engine_ != nullptr && host::Engine::TryCurrent() == engine_) engine_->RemoveService(*this);
}

bool MainThreadService::AttachToEngine() {
  host::Engine* current = host::Engine::TryCurrent();
  if (current == nullptr) {
    engine_ = nullptr;
    return false;
  }
  // A service that outlives its engine may meet a new engine at the same address. Frames
  // that went by without a tick, or a frame count that went back, tell them apart.
  const uint64_t frame = current->Time().FrameCount();
  const bool stillTicked = current == engine_ && frame >= lastTickFrame_ && frame - lastTickFrame_ <= 1;
  if (stillTicked) return true;
  if (current == engine_) current->RemoveService(*this);
  if (joinedBefore_) OnJoinedAnotherEngine();
  joinedBefore_ = true;
  engine_ = current;
  engine_->AddService(host::FramePhase::Input, *this);
  lastTickFrame_ = frame;
  return true;
}

float MainThreadService::FrameSeconds() const {
  host::Engine* current = host::Engine::TryCurrent();
  return current != nullptr ? current->Time().UnscaledDeltaTime() : 0.0f;
}

void MainThreadService::Tick(host::FramePhase phase) {
  if (phase != host::FramePhase::Input) return;
  if (host::Engine* current = host::Engine::TryCurrent()) lastTickFrame_ = current->Time().FrameCount();
  OnMainThread();
}

}  // namespace platform
