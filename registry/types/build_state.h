#pragma once

#include <cstdint>

#include "foundation/enum/enum_members.h"

enum class BuildState : int32_t {
  Development = 0,
  DevTrackSimulateProduction = 1,
  Beta = 2,
  Production = 3,
};
VEMTO_ENUM_MEMBERS(BuildState, Development, DevTrackSimulateProduction, Beta, Production)

// A build is a production build unless it was configured as a developer build, so a
// missing or misconfigured build component never switches developer tools on.
#if defined(VEMTO_DEVELOPER_BUILD) && VEMTO_DEVELOPER_BUILD
inline constexpr BuildState kDefaultBuildState = BuildState::Development;
#else
inline constexpr BuildState kDefaultBuildState = BuildState::Production;
#endif
