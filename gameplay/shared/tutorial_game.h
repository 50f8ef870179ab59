#pragma once

#include "navigation/models/tutorial_model.h"

// The tutorial flag is set: a tutorial run starts with the next game, also when the
// player replays it after games of their own.
inline bool IsTutorialActive() {
  const TutorialModel* model = TutorialModel::me();
  return model != nullptr && model->IsActive();
}

// A tutorial game: the tutorial is on and no game has been played yet. Only such a
// game starts slower and ramps its speed apart; a replayed tutorial walks at the
// player's own speed.
inline bool IsTutorialGame() {
  const TutorialModel* model = TutorialModel::me();
  return model != nullptr && model->IsActive() && !model->HasBeenPlayedAtLeastOnce();
}
