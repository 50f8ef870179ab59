/*
 * Pairs scale with input: scaled up before enabling, disabled before scaling down, completing
 * inside the call.
 */
#include "ui/screens/lose_screen_unit.h"

void LoseScreenUnit::Show(const OnCompleted& onCompleted, Animode) {
  VisuLocalScale1();
  EnableBridges();
  onCompleted();
}

void LoseScreenUnit::Hide(const OnCompleted& onCompleted, Animode) {
  DisableBridges();
  VisuLocalScale0();
  onCompleted();
}
