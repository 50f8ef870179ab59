#pragma once

#include "registry/types/id_rils.h"
#include "meta/rils/rils_anims.h"

// The request to one lose-screen offer row to leave.
struct HideRilsJignal {
  IdRILS RilsToHide = IdRILS::R0_NO_RILS;
  RilsAnims HidesAnim = RilsAnims::ExitImmeditely;
};
