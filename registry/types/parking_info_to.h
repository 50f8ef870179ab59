#pragma once

#include <optional>

#include "registry/types/cut_info.h"
#include "registry/types/parking_mode.h"

// The result of one park. The cut travels as a copy, so a queued delivery can never see
// a cut that its maker has since changed or freed.
struct ParkingInfoTO {
  ::ParkingMode ParkingMode = ::ParkingMode::Missed;
  std::optional<::CutInfo> CutInfo;  // set for a Good park only
};
