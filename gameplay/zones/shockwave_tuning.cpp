/*
 * Publishes the scene's ring tuning under its own type.
 */
#include "gameplay/zones/shockwave_tuning.h"

#include "core/keeper/keeper.h"

void ShockwaveTuning::OnCreate() { Morvane::Library::Keeper::Keeper::Push<ShockwaveTuning>(this); }
