#pragma once

#include "navigation/animode.h"

// The show parameters: how the current unit hides, and whether the shown unit becomes
// the new root of the navigation (both stacks emptied before it is pushed).
struct Showpar {
  Animode HideAnimode = Animode::Default;
  bool InitialNavigationPoint = false;

  constexpr Showpar() = default;
  constexpr explicit Showpar(bool initialNavigationPoint)
      : InitialNavigationPoint(initialNavigationPoint) {}
  constexpr Showpar(Animode hideAnimode, bool initialNavigationPoint = false)
      : HideAnimode(hideAnimode), InitialNavigationPoint(initialNavigationPoint) {}
};
