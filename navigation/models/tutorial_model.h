#pragma once

#include "core/persistence/i_persistent.h"
#include "core/singletons/singo.h"

// The persisted tutorial flags. The tutorial runs while IsActive holds; it is cleared
// and committed only when a run ends, so a run cut short by closing the app starts again.
class TutorialModel : public Singo<TutorialModel>, public IPersistent {
 public:
  void Load() override;
  void Save() override;

  bool IsActive() const { return _isTutorialActive; }
  bool HasBeenPlayedAtLeastOnce() const { return _playedAtLeastOnce; }

  void Activate();
  void Deactivate();

 private:
  bool _isTutorialActive = true;
  bool _playedAtLeastOnce = false;
};
