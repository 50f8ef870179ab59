/*
 * Turns game state changes and the pause and resume signals into calls on the PathWalker beside
 * it, and picks the speed when a walk starts. The walker and the saved tier are prepared on
 * creation, before any signal is listened to. A speed choice may also bring a tier to store, so
 * starting a walk can write to the saved data.
 */
#include "gameplay/path/char_movement_manager.h"

#include "registry/pg_sig.h"
#include "foundation/store/jdata.h"
#include "foundation/store/pg_keys.h"
#include "gameplay/path/path_walker.h"
#include "gameplay/shared/tutorial_game.h"
#include "gameplay/speed/start_speed_rule.h"
#include "gameplay/stats/statistics_director.h"

using Morvane::Persistency::JData;

void CharMovementManager::OnCreate() {
  // The height at creation becomes the base of the path, so the object must already stand at its
  // starting height.
  if (PathWalker* walker = Walker()) walker->Initialize(GetTransform().Position().y);
  // With no saved tier the player counts as tier 1.
  savedHighestTierUsedForP = JData::LoadInt(PGKeys::HighestTier, 1);
  pgSIG::GP().ChangeGPComponentState.AddListener<&CharMovementManager::changeCharMovState>(this);
  pgSIG::Char().PauseCharMovement.AddListener<&CharMovementManager::PauseMoving>(this);
  pgSIG::Char().ResumeCharMovement.AddListener<&CharMovementManager::ResumeMoving>(this);
}

// Mirrors the registrations in OnCreate; a listener added there needs its removal here, or the
// signal keeps a pointer to a destroyed object.
void CharMovementManager::OnDestroy() {
  pgSIG::GP().ChangeGPComponentState.RemoveListener<&CharMovementManager::changeCharMovState>(this);
  pgSIG::Char().PauseCharMovement.RemoveListener<&CharMovementManager::PauseMoving>(this);
  pgSIG::Char().ResumeCharMovement.RemoveListener<&CharMovementManager::ResumeMoving>(this);
}

// Looks the walker up on first use and again whenever the reference is empty. The result may be
// null, which is why callers check it.
PathWalker* CharMovementManager::Walker() {
  if (!pathWalker_) pathWalker_ = GetComponent<PathWalker>();
  return pathWalker_.Get();
}

void CharMovementManager::changeCharMovState(GPState state) {
  switch (state) {
    case GPState::ToPause: PauseMoving(); break;
    case GPState::ToResume: ResumeMoving(); break;
    case GPState::ToLost: StopMoving(); break;
    case GPState::Special_Reset: ResetMovement(); break;
    case GPState::ToStart: break;  // the character director starts the walk
  }
}

void CharMovementManager::StartMoving() {
  PathWalker* walker = Walker();
  if (walker == nullptr) return;
  // A tutorial game takes the fixed speed and skips the choice, so it stores no tier.
  walker->StartWalking(IsTutorialGame() ? TutorialInitVelocity : calculateDynamicInitGameSpeed());
}

void CharMovementManager::StopMoving() {
  if (PathWalker* walker = Walker()) walker->StopWalking();
}

void CharMovementManager::PauseMoving() {
  if (PathWalker* walker = Walker()) walker->PauseWalking();
}

void CharMovementManager::ResumeMoving() {
  if (PathWalker* walker = Walker()) walker->ResumeWalking();
}

float CharMovementManager::calculateDynamicInitGameSpeed() {
  const StatisticsDirector& stats = *StatisticsDirector::me();
  const StartSpeedRule::Choice choice =
      StartSpeedRule::Choose(stats.GamesPlayedAllTime(), stats.AverageScoreAllTime(), savedHighestTierUsedForP);
  if (choice.TierToStore) saveTierIfNece(*choice.TierToStore);
  return choice.Speed;
}

void CharMovementManager::saveTierIfNece(int32_t tier) const {
  // Only a tier above the loaded one is written: with 2 loaded, 3 is stored and 2 is not.
  if (savedHighestTierUsedForP < tier) JData::SaveInt(PGKeys::HighestTier, tier);
}
