/*
 * Drives the static SpeedScale along an eased ramp. Game state signals start, pause, resume or
 * stop it; a start fixes the target, duration and ease, and each frame update then advances the
 * elapsed time and writes the new scale. Stopping or pausing leaves the scale at its last value.
 */
#include "gameplay/speed/game_speed_director.h"

#include <algorithm>

#include "registry/pg_sig.h"
#include "foundation/math/gmath.h"
#include "gameplay/stats/statistics_director.h"
#include "host/engine/engine.h"
#include "gameplay/shared/tutorial_game.h"

using Morvane::Library::Math::GMath;

float GameSpeedDirector::SpeedPerc() { return GMath::IntervalMapping(SpeedScale, MinSpeedScale, MaxSpeedScale, 0.0f, 1.0f); }

// The bounds belong to the upper tier: 99 games give OutSine, 100 give OutQuad and 200 give
// OutCubic.
host::Ease GameSpeedDirector::GetFluidEase(int32_t gamesPlayedAllTime) {
  if (gamesPlayedAllTime < GamesTier2) return easeDefault;
  if (gamesPlayedAllTime < GamesTier3) return easeTier2;
  return easeTier3;
}

void GameSpeedDirector::OnCreate() {
  Singo<GameSpeedDirector>::OnCreate();
  // An instance already marked for destruction must not reset the shared static scale or
  // subscribe.
  if (IsBeingDestroyed()) return;
  SpeedScale = 1.0f;
  MaxSpeedScale = maxScale;
  pgSIG::GP().ChangeGPComponentState.AddListener<&GameSpeedDirector::changeWorldSpeed>(this);
}

void GameSpeedDirector::OnDestroy() {
  pgSIG::GP().ChangeGPComponentState.RemoveListener<&GameSpeedDirector::changeWorldSpeed>(this);
}

void GameSpeedDirector::changeWorldSpeed(GPState state) {
  switch (state) {
    case GPState::ToStart: ResetAndStart(); break;
    case GPState::ToPause: Pause(); break;
    case GPState::ToResume: Resume(); break;
    case GPState::ToLost: Stop(); break;
    case GPState::Special_Reset: break;
  }
}

void GameSpeedDirector::ResetAndStart() {
  Stop();
  SetSpeedScale(1.0f);
  if (IsTutorialGame()) {
    to_ = _maxScale4Tutorial;
    duration_ = _reachMaxInThisTimeTutorial;
    rampEase_ = _easing4Tutorial;
  } else {
    Easing = GetFluidEase(StatisticsDirector::me()->GamesPlayedAllTime());
    to_ = maxScale;
    duration_ = reachMaxInThisTime;
    rampEase_ = Easing;
  }
  from_ = 1.0f;
  elapsed_ = 0.0f;
  // Clears a pause left over from the game before, which would otherwise hold the new ramp at 1.
  paused_ = false;
  running_ = true;
}

void GameSpeedDirector::SetSpeedScale(float valueToSet) {
  SpeedScale = valueToSet;
  editorSpeedScale = valueToSet;
}

void GameSpeedDirector::OnUpdate() {
  if (!IsRamping()) return;
  elapsed_ += host::Engine::Current().Time().DeltaTime();
  // A duration of zero skips the division and ends the ramp in one update. In a tutorial game, 45
  // of 90 seconds give t = 0.5 and, on the linear ease from 1 to 2, a scale of 1.5.
  const float t = duration_ > 0.0f ? std::min(elapsed_ / duration_, 1.0f) : 1.0f;
  SetSpeedScale(from_ + (to_ - from_) * host::EaseValue(rampEase_, t));
  if (t >= 1.0f) running_ = false;
}
