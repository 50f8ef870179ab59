#pragma once

#include <cstdint>

#include "foundation/enum/enum_members.h"

// How a character is obtained.
enum class Unlockability : int32_t {
  TemporarilyUnset = 0,  // the answer for an id the catalogue does not hold
  UnlockedByDefault = 1,
  OnlyByGachine = 2,
  OnlyByIAP = 3,  // open from the first start; no in-game way leads to it
  BothGachineAndIap = 4,
  OnlyFacebook = 5,
  OnlyTwitter = 6,
  ByQuest = 7,
};
VEMTO_ENUM_MEMBERS(Unlockability, TemporarilyUnset, UnlockedByDefault, OnlyByGachine, OnlyByIAP,
                   BothGachineAndIap, OnlyFacebook, OnlyTwitter, ByQuest)
