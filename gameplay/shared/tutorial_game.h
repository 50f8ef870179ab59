#pragma once

#include "ui/tutorial/tutorial_model.h"

// A tutorial game: the tutorial is on and no game has been played yet.
inline bool IsTutorialGame() {
  const TutorialModel* model = TutorialModel::me();
  return model != nullptr && model->IsActive() && !model->HasBeenPlayedAtLeastOnce();
}
