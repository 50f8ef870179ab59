#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "registry/types/cut_info.h"
#include "registry/types/game_over_type.h"
#include "registry/types/game_tap_event.h"
#include "registry/types/parking_info_to.h"
#include "gameplay/shared/rectangle.h"
#include "host/math/vec2.h"
#include "host/math/vec3.h"
#include "host/runtime/host_runtime.h"
#include "tests/flows/main_road/home_free.h"
#include "tests/support/temp_dir.h"

// The real scene booted headless on a fixed 60 Hz clock with a data directory that
// outlives restarts, plus the moves a player makes during a game and a record of what
// every park told the rest of the game.
class GameplayFlow : public ::testing::Test {
 protected:
  // The character and the zone as they stood when a good park cut the character: the
  // character already carries its new size, its centre is where the tap caught it.
  struct CutSeen {
    Rectangle character;
    Rectangle zone;
  };

  GameplayFlow();
  ~GameplayFlow() override;

  // A new runtime and scene on the same data directory.
  void Restart();

  host::HostRuntime& Runtime() { return *runtime_; }
  void Step(int frames = 1) { runtime_->GetEngine().StepFrames(frames); }
  void StepSeconds(float seconds) { runtime_->GetEngine().StepSeconds(seconds); }
  template <class Condition>
  bool StepUntil(Condition&& condition, float maxSeconds) {
    const float end = runtime_->GetEngine().Time().UnscaledTime() + maxSeconds;
    while (!condition()) {
      if (runtime_->GetEngine().Time().UnscaledTime() >= end) return false;
      Step();
    }
    return true;
  }

  // A finger's touch and release at a screen point, over the next two frames.
  void Tap(host::Vec2 screen = {540, 960});
  bool TapButton(std::string_view name);
  bool ButtonLive(std::string_view name) const;
  bool WaitForScreen(std::string_view unitName, float maxSeconds = 10.0f);
  // Steps until home is free to play from, closing the daily popup an arrival brings.
  bool WaitForHome(float maxSeconds = 10.0f) { return flows::Home::WaitFree(*this, maxSeconds); }
  bool HomeEntered() const { return homeEntered_; }

  bool Walking() const;
  // From home (a fresh run or after Retry) to the character walking in a new game.
  void StartGame();
  // Steps until the character's centre is within `distance` of the current zone's
  // centre on its way in, then taps.
  void TapWithin(float distance);
  // Well inside the perfect threshold, with room for the frame the tap takes to land.
  void ParkPerfectly() { TapWithin(0.2f); }
  // Steps, untapped, until the lose screen's Retry can be pressed.
  void WaitForLoseScreen();
  void RetryToHome();

  static Rectangle CharacterRectangle();
  static Rectangle ZoneRectangle();
  static host::Vec3 CharacterPosition();

  // Everything the parks of this run announced, in order.
  std::vector<ParkingInfoTO> parks;
  std::vector<GameTapEvent> tapEvents;
  std::vector<std::string> order;  // "Grow" for CharBeganGrowing, "Parked" for CharParked
  std::optional<CutSeen> lastCut;
  std::vector<GameOverType> losses;

 private:
  void SkipTutorial();
  void Boot();
  void Shutdown();
  void OnParked(ParkingInfoTO info);
  void OnTapEvent(GameTapEvent event);
  void OnBeganGrowing();
  void OnCut(CutInfo info);
  void OnLost(GameOverType type);
  void OnHomeFirstEnter() { homeEntered_ = true; }
  friend struct flows::Home;

  test_support::TempDir dataDirectory_;
  std::unique_ptr<host::HostRuntime> runtime_;
  bool homeEntered_ = false;
};
