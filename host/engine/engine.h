#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "host/scene/scene.h"
#include "host/time/clock.h"

namespace host {

// The phases of one frame in which services other than the scene's components run.
enum class FramePhase { Input, Routines, Tweens, Render, EndOfFrame };

// A service the engine ticks once per frame in its phase.
class FrameService {
 public:
  virtual ~FrameService() = default;
  virtual void Tick(FramePhase phase) = 0;
};

struct EngineOptions {
  float frameSeconds = 1.0f / 60.0f;  // the length of a frame when none is measured
  uint32_t seed = 5489u;              // the shared random source's seed
};

// The engine stand-in: owns the scene and the clock and runs a frame in one fixed order:
// input, starts, fixed steps, updates, routines and delayed calls, tweens, late updates,
// render, end of frame, deferred destruction. One engine exists at a time; game code
// reaches it through Current().
class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* TryCurrent();

  Scene& GetScene() { return scene_; }
  Clock& Time() { return clock_; }
  const EngineOptions& Options() const { return options_; }

  void AddService(FramePhase phase, FrameService& service);
  void RemoveService(FrameService& service);

  // One frame of the configured length, or of a measured length.
  void StepFrame();
  void StepFrame(float unscaledSeconds);
  void StepFrames(int count);
  // Frames of the configured length until this much unscaled time has passed.
  void StepSeconds(float seconds);

  // Recording at a fixed rate: while it is above 0 every frame advances 1/rate seconds,
  // whatever length the frame was given; 0 goes back to the given lengths.
  void SetCaptureFramerate(int framesPerSecond) { captureFramerate_ = framesPerSecond > 0 ? framesPerSecond : 0; }
  int CaptureFramerate() const { return captureFramerate_; }

  void SetApplicationPaused(bool paused);
  void SetApplicationFocused(bool focused);
  // Sends the quit hook once; the caller stops stepping afterwards.
  void Quit();
  bool HasQuit() const { return quit_; }

 private:
  void TickServices(FramePhase phase);
  void DropServices(const FrameService* service);

  struct PhaseService {
    FramePhase phase;
    FrameService* service;
  };

  EngineOptions options_;
  Clock clock_;
  Scene scene_;
  std::vector<PhaseService> services_;
  int ticking_ = 0;
  bool serviceHoles_ = false;
  bool quit_ = false;
  int captureFramerate_ = 0;
  Engine* previous_ = nullptr;
};

}  // namespace host
