#pragma once

#include <cstdint>

#include "core/singletons/singo.h"
#include "registry/types/gp_state.h"
#include "host/tween/ease.h"

// The speed scale of the game in play: 1 at every start, rising along a ramp to its
// maximum, frozen while paused and after a loss.
class GameSpeedDirector : public Singo<GameSpeedDirector> {
 public:
  static constexpr int32_t GamesTier2 = 100;
  static constexpr int32_t GamesTier3 = 200;
  static constexpr host::Ease easeDefault = host::Ease::OutSine;
  static constexpr host::Ease easeTier2 = host::Ease::OutQuad;
  static constexpr host::Ease easeTier3 = host::Ease::OutCubic;
  static constexpr float MinSpeedScale = 1.0f;

  static inline float SpeedScale = 1.0f;
  static inline float MaxSpeedScale = 1.75f;
  // 0 at the start of a game, 1 at the maximum, clamped.
  static float SpeedPerc();
  // The ramp's ease by the games played all time.
  static host::Ease GetFluidEase(int32_t gamesPlayedAllTime);

  void ResetAndStart();
  void SetSpeedScale(float valueToSet);
  void Pause() { paused_ = true; }
  void Resume() { paused_ = false; }
  void Stop() { running_ = false; }
  bool IsRamping() const { return running_ && !paused_; }

  float editorSpeedScale = 1.0f;
  float maxScale = 1.75f;
  float reachMaxInThisTime = 150.0f;
  host::Ease Easing = host::Ease::OutSine;
  float _maxScale4Tutorial = 2.0f;
  float _reachMaxInThisTimeTutorial = 90.0f;
  host::Ease _easing4Tutorial = host::Ease::Linear;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  // The ramp runs on the frame update, in scaled time.
  void OnUpdate() override;

 private:
  void changeWorldSpeed(GPState state);

  bool running_ = false;
  bool paused_ = false;
  float elapsed_ = 0.0f;
  float from_ = 1.0f;
  float to_ = 1.0f;
  float duration_ = 0.0f;
  host::Ease rampEase_ = host::Ease::OutSine;
};
