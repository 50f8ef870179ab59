#pragma once

#include <cstdint>

#include "core/singletons/singo_strange.h"
#include "navigation/transit.h"

// A memory clean-up at moments the player does not notice: shortly after the loss
// animation, or after the lose screen has gone on the way home, once per Frequency
// triggers.
class Goptimizator : public SingoStrange<Goptimizator> {
 public:
  enum class Timing : int32_t { HomeReturn = 0, AfterPuff = 1 };

  bool Enable = true;
  bool EnableGC = true;
  bool EnableAssets = true;
  Timing timing = Timing::HomeReturn;
  float smallDelay = 0.4f;
  int32_t Frequency = 1;
  int32_t counter = 0;
  int32_t cleanUps = 0;  // clean-ups done, for the developer tools

  void SetEnable(bool enable) { Enable = enable; }
  void TryOptimization();

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  void OnTransit(Transit transit);
  void OnPuff();
  void AfterPuffEnded();
  void DOClean();

  float tryIn_ = -1.0f;  // until the delayed try, when not negative
};
