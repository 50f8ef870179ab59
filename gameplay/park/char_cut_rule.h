#pragma once

#include "gameplay/shared/cut_result.h"

// The filters a cut goes through after the overlap is taken.
struct CutFilters {
  bool ActiveMinSizeFilter = true;
  bool ActiveRatioFilter = true;
  float charMinRatio = 1.0f;
};

// The character (c) cut down to its overlap with the zone (z), raised to the least size
// and, with the ratio filter, kept within the ratio (square with ratio 1). Fails with
// System::InvalidOperationException when the sizes differ or nothing overlaps.
CutResult CutCharacter(const Rectangle& c, const Rectangle& z, const CutFilters& filters);
