#pragma once

#include "core/singletons/singo.h"

// Stand-in until the tutorial lands: whether a tutorial game is due.
class TutorialModel : public Singo<TutorialModel> {
 public:
  static bool IsActive() { return active_; }
  static bool HasBeenPlayedAtLeastOnce() { return playedOnce_; }
  static void SetState(bool active, bool playedOnce) {
    active_ = active;
    playedOnce_ = playedOnce;
  }
  // A tutorial game: the tutorial is on and no game was played yet.
  static bool IsTutorialGame() { return active_ && !playedOnce_; }

 private:
  static inline bool active_ = false;
  static inline bool playedOnce_ = true;
};
