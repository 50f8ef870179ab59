/*
 * Keeps two tutorial flags in memory and copies them to and from the key-value store.
 */
#include "navigation/models/tutorial_model.h"

#include "foundation/store/jdata.h"
#include "foundation/store/pg_keys.h"

using Morvane::Persistency::JData;

void TutorialModel::Load() {
  // With nothing stored, the defaults give active and not yet played, so the tutorial runs on a
  // first launch.
  _isTutorialActive = JData::LoadBool(PGKeys::xTutorial::IsActive, true);
  _playedAtLeastOnce = JData::LoadBool(PGKeys::xTutorial::PlayedOnce, false);
}

void TutorialModel::Save() {
  JData::SaveBool(PGKeys::xTutorial::IsActive, _isTutorialActive);
  JData::SaveBool(PGKeys::xTutorial::PlayedOnce, _playedAtLeastOnce, true);
}

void TutorialModel::Activate() {
  _isTutorialActive = true;
  JData::SaveBool(PGKeys::xTutorial::IsActive, _isTutorialActive);
}

void TutorialModel::Deactivate() {
  _isTutorialActive = false;
  _playedAtLeastOnce = true;
  Save();
}
