#pragma once

#include <cstdint>

// Where the game in play stands. The flows check it so that a game ends once, a lost
// game cannot be paused or resumed, and nothing turns parking back on after a loss.
enum class GameSessionPhase : int32_t {
  Idle = 0,      // no game: before the first start, and after a reset
  Starting = 1,  // start requested, the play screen is coming in
  Playing = 2,
  Paused = 3,
  Lost = 4,
};

class GameSessionState {
 public:
  static GameSessionPhase Phase() { return phase_; }
  static bool IsPlaying() { return phase_ == GameSessionPhase::Playing; }
  static void Set(GameSessionPhase phase) { phase_ = phase; }

 private:
  static inline GameSessionPhase phase_ = GameSessionPhase::Idle;
};
