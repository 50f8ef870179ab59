/*
 * Switches the overlay and its input together, completing each transition before the call returns.
 */
#include "ui/screens/gp_screen_unit.h"

void GPScreenUnit::Show(const OnCompleted& onCompleted, Animode) {
  VisuOn();
  EnableBridges();
  onCompleted();
}

void GPScreenUnit::Hide(const OnCompleted& onCompleted, Animode) {
  DisableBridges();
  VisuOff();
  onCompleted();
}
