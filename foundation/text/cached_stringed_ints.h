#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Decimal texts of integers without building a new text per call. Every preferences key
// and the number texts on screen go through here, so the common small values are one
// table lookup; any other value is formatted once and kept for the rest of the run.
// The returned reference stays valid and names the same text object for the whole run.
class CachedStringedInts {
 public:
  static const std::string& ToStringFast(int32_t value);

  // Number of values outside the table that have been formatted so far.
  static size_t RunTimeCacheSize();

  static constexpr int32_t Min = 0;
  static constexpr int32_t Max = 2010;
};
