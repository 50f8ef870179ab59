#pragma once

#include <memory>
#include <string_view>

#include "app/scene/game_scene.h"
#include "host/backend/sdl_backend.h"
#include "host/runtime/host_runtime.h"
#include "tests/flows/main_road/home_free.h"
#include "tests/support/step_until.h"
#include "tests/support/temp_dir.h"

// Who plays: someone who has been through the tutorial, or a fresh install, whose first
// game is the tutorial run.
enum class Player { Returning, FirstLaunch };

// The real scene booted headless on a temporary data directory that outlives restarts,
// so a second run finds what the first one stored.
class GameRun {
 public:
  explicit GameRun(BuildState state = BuildState::Development, Player player = Player::Returning);
  ~GameRun();

  // A new runtime and scene on the same data directory (the old one goes first).
  void Restart();

  host::HostRuntime& Runtime() { return *runtime_; }
  host::Engine& Engine() { return runtime_->GetEngine(); }
  host::Scene& Scene() { return runtime_->GetScene(); }
  const std::filesystem::path& DataDirectory() const { return dataDirectory_.Path(); }

  void Step(int frames = 1) { Engine().StepFrames(frames); }
  void StepSeconds(float seconds) { Engine().StepSeconds(seconds); }
  template <class Condition>
  bool StepUntil(Condition&& condition, float maxSeconds) {
    return test_support::StepUntil(Engine(), condition, maxSeconds);
  }

  // A finger's touch and release at a screen point, over the next two frames.
  void Tap(host::Vec2 screen = {540, 960});
  // Taps the centre of the named button as a finger would; false when it is not there.
  bool TapButton(std::string_view name);
  // The button would answer a finger now: UI touches are on and the button is live.
  bool ButtonLive(std::string_view name) const;

  // The character has arrived home for the first time in this run.
  bool HomeEntered() const { return homeEntered_; }

  // Draws the next frame on the back end and reads it back.
  host::FrameImage Capture(host::SdlBackend& backend);
  // Where the UI object's rectangle lies on a captured image, in the image's pixels from
  // its top left; empty when it has no rectangle on a canvas (or one put away at scale 0).
  static host::Rect ImageBoxOf(const host::SceneObject& object, const host::FrameImage& image);
  // Pixels of the object's box at least as bright as a near-white: a light figure shows
  // some; under a dimming it shows none.
  static int BrightPixelsIn(const host::FrameImage& image, const host::SceneObject& object);

  // Steps until the navigator rests on this screen (nothing running).
  bool WaitForScreen(std::string_view unitName, float maxSeconds = 10.0f);
  // Steps until home is free to play from, closing the daily popup an arrival brings.
  bool WaitForHome(float maxSeconds = 10.0f) { return flows::Home::WaitFree(*this, maxSeconds); }
  // Steps until the lower panel's Retry can be pressed.
  bool WaitForRetry(float maxSeconds = 15.0f);

 private:
  void Boot();
  void Shutdown();
  void OnHomeFirstEnter() { homeEntered_ = true; }

  test_support::TempDir dataDirectory_;
  BuildState state_;
  std::unique_ptr<host::HostRuntime> runtime_;
  bool homeEntered_ = false;
};
