/*
 * Publishes the tuner in Keeper, after the Singo base's creation step.
 */
#include "meta/rils/rils_test_and_tuner.h"

#include "core/keeper/keeper.h"

void RilsTestAndTuner::OnCreate() {
  Singo<RilsTestAndTuner>::OnCreate();
  Morvane::Library::Keeper::Keeper::Push(this);
}
