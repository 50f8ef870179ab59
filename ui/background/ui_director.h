#pragma once

#include "core/singletons/singo.h"
#include "navigation/transit.h"

// Plays the short exit sound when the options or character-selection screen is left.
class UIDirector : public Singo<UIDirector> {
 public:
  static constexpr float ExitSoundDelay = 0.16f;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void onTransUnit(Transit transit);
  void onBeforeExitOptionOrCharSel();
};
