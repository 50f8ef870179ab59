#pragma once

#include "core/singletons/singo.h"

// The offer rows' tuning values of the scene.
class RilsTestAndTuner : public Singo<RilsTestAndTuner> {
 public:
  // Chance that the rate-the-game row is available at a pick.
  float ProbabilityRate = 0.2f;

 protected:
  void OnCreate() override;
};
