#pragma once

#include "core/singletons/mono_strange.h"
#include "gameplay/shared/rectangle.h"
#include "host/math/vec3.h"

// Regrows the character to its full size: the logic at once, the picture with a squeeze
// and a short growth. The growth runs on this component's frame update.
class CharGrowerMonos : public MonoStrange {
 public:
  float puchScale = -0.2f;
  float puchScaleTime = 0.15f;
  float growTime = 0.1f;

  void GrowLogicImmediately();
  void GrowGraphicWithAnimation();
  void GrowGraphicImmediately();
  void Grow();
  // Jumps a running growth to its end (its completion runs).
  void CompleteGrowImmediately();
  // The growth sequence is running.
  bool growTweener() const { return growing_; }

 protected:
  void OnUpdate() override;

 private:
  void ApplyGrowth(float elapsed);
  void FinishGrowth();

  bool growing_ = false;
  float elapsed_ = 0.0f;
  Rectangle initial_;
  host::Vec3 scaleBefore_;
};
