#pragma once

#include "core/singletons/singo.h"

// Decides, at the character's first arrival home, when the daily reward chain may show
// its popup: at once in a normal opening, and in every case once more at the next
// arrival home (at the very first opening, or when a push notification brought coins,
// only then).
class PopupStartupManager : public Singo<PopupStartupManager> {
 public:
  void TryShowStartupPopup();
  void OnFirstCharEntered();
  bool isNormalFlow() const;
  void PerhapsShowThePopup();
  // Leaves the arrival listener in place: it takes itself off when it has heard the
  // first arrival, and nothing else may cut that wait short.
  void RemoveListener() {}
};
