/*
 * Keeps the score of the running game apart from the stored best and announces changes by signal.
 * During play only the current score and the exceeded flag move; UpdateBestScore later carries the
 * result into the best score and saves it.
 */
#include "gameplay/score/score_model.h"

#include <limits>

#include "registry/pg_sig.h"
#include "foundation/store/jdata.h"
#include "foundation/store/pg_keys.h"
#include "host/store/stored_range.h"

using Morvane::Persistency::JData;

void ScoreModel::SetScore(int32_t score) {
  currentScore = score;
  pgSIG::GP().CurrentScoreChanged.Fire(score);
  // With a best of 10, a score of 11 fires this and 12 does not, because the flag stays set until
  // ResetCurrentScore.
  if (!bestScoreExceeded && bestScore < currentScore) {
    bestScoreExceeded = true;
    pgSIG::GP().BestScoreExceededInThisGame.Fire();
  }
}

void ScoreModel::Increase(int32_t increment) {
  // The sum is taken in 64 bits, so it cannot overflow before it is clamped.
  const int64_t sum = static_cast<int64_t>(currentScore) + increment;
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
  SetScore(static_cast<int32_t>(sum > kMax ? kMax : (sum < kMin ? kMin : sum)));
}

void ScoreModel::ResetCurrentScore() {
  currentScore = 0;
  bestScoreExceeded = false;
  pgSIG::GP().CurrentScoreChanged.Fire(0);
}

void ScoreModel::UpdateBestScore() {
  if (bestScore < currentScore) {
    bestScore = currentScore;
    Save();
    pgSIG::GP().NewBestScoreMadeByP.Fire(bestScore);
  }
  pgSIG::GP().BestScoreUpdated.Fire(bestScore);
}

void ScoreModel::Save() const { JData::SaveInt(PGKeys::xGameSession::BestScore, bestScore); }

void ScoreModel::Load() {
  bestScore = host::StoredInRange(JData::LoadInt(PGKeys::xGameSession::BestScore, 0), 0,
                                  std::numeric_limits<int32_t>::max(), "best score", PGKeys::xGameSession::BestScore);
}
