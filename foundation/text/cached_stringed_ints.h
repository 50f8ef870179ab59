#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// Decimal texts of integers without building a new text per call. Every preferences key
// and the number texts on screen go through here, so the common small values are one
// inlined table lookup, valid and the same text object for the whole run. Any other value
// is formatted once and kept among the RunTimeCapacity most recently used ones: a long game
// shows ever new scores and coin counts, and keeping all of them would grow without end. Its
// reference stays valid until RunTimeCapacity other values outside the table have been
// asked for since, which is far longer than any caller holds one.
class CachedStringedInts {
 public:
  static constexpr int32_t Min = 0;
  static constexpr int32_t Max = 2010;
  static constexpr size_t RunTimeCapacity = 1024;

  static const std::string& ToStringFast(int32_t value) {
    const uint32_t offset = static_cast<uint32_t>(value) - static_cast<uint32_t>(Min);
    if (offset <= static_cast<uint32_t>(Max - Min)) [[likely]] return CachedIntToString[offset];
    return RunTimeCached(value);
  }

  // Number of values outside the table kept now, at most RunTimeCapacity.
  static size_t RunTimeCacheSize();

 private:
  // The table's first text. The table is built before any ordinary static initialiser
  // runs (see the .cpp), so the hot path needs no first-use check: that check alone
  // would cost as much as the lookup.
  static const std::string* const CachedIntToString;
  [[gnu::noinline, gnu::cold]] static const std::string& RunTimeCached(int32_t value);
};
