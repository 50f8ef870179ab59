#pragma once

#include <cstdint>

#include "core/singletons/singo.h"

// The score of the game in play and the best score.
class ScoreModel : public Singo<ScoreModel> {
 public:
  int32_t GetCurrentScore() const { return currentScore; }
  // Fires CurrentScoreChanged, then, the first time in a game that the score rises above
  // the best score, BestScoreExceededInThisGame.
  void SetScore(int32_t score);
  // Saturates at the largest score instead of wrapping.
  void Increase(int32_t increment);
  void ResetCurrentScore();

  int32_t GetBestScore() const { return bestScore; }
  // Memory only: used by the cloud merge.
  void SetBestScore(int32_t value) { bestScore = value; }
  // Raises and saves the best score when this game beat it; always announces the best.
  void UpdateBestScore();
  void Save() const;
  void Load();
  bool IsBestScoreExceeded() const { return bestScoreExceeded; }

 private:
  int32_t currentScore = 0;
  int32_t bestScore = 0;
  bool bestScoreExceeded = false;
};
