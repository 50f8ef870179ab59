/*
 * The two states a toggle can hand to its subscribers.
 */
#pragma once

#include <cstdint>

namespace Morvane::Library::ToggleSystem {

enum class ToggleState : int32_t { Off = 0, On = 1 };

}  // namespace Morvane::Library::ToggleSystem
