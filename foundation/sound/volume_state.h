#pragma once

#include <cstdint>

#include "foundation/enum/enum_members.h"

namespace Morvane::Library::SoundSystem {

// Whether a player starts new plays; stored as its integer.
enum class VolumeState : int32_t { Off = 0, On = 1 };
VEMTO_ENUM_MEMBERS(VolumeState, Off, On)

}  // namespace Morvane::Library::SoundSystem
