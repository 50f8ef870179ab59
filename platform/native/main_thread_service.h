#pragma once

#include <cstdint>

#include "host/engine/engine.h"

namespace platform {

// Base of the desktop stand-ins whose answers come from outside the frame (files, the
// wall clock, a database): they hook themselves into the current engine's input phase,
// so every callback they raise reaches the game on the main thread at a fixed point of
// the frame, as the phone's services do.
class MainThreadService : public host::FrameService {
 public:
  MainThreadService() = default;
  ~MainThreadService() override;
  MainThreadService(const MainThreadService&) = delete;
  MainThreadService& operator=(const MainThreadService&) = delete;

  void Tick(host::FramePhase phase) final;

 protected:
  // Joins the engine running now; harmless to call again, and a service that outlived
  // its engine joins the next one. Returns false without an engine.
  bool AttachToEngine();
  // Seconds of unscaled time this frame; zero before the first attached frame.
  float FrameSeconds() const;
  virtual void OnMainThread() = 0;
  // Called when the service joins an engine other than the one it last served (a new run
  // of the game in the same process): what was owed to the old run is not the new one's.
  virtual void OnJoinedAnotherEngine() {}

 private:
  host::Engine* engine_ = nullptr;
  uint64_t lastTickFrame_ = 0;
  bool joinedBefore_ = false;
};

}  // namespace platform
