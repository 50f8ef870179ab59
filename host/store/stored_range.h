#pragma once

#include <cstdint>
#include <string_view>

namespace host {

// Range checks for numbers read back from a store. A store file can be edited or damaged,
// and a value the game could never have written (a negative count, a balance past what any
// player earns) would otherwise flow on into sums and on-screen texts. An out-of-range value
// is logged with what it is and its key, and the nearest bound is used.
int32_t StoredInRange(int32_t value, int32_t min, int32_t max, std::string_view what, int32_t key);
// A non-finite value has no nearest bound: it gives `fallback`.
float StoredInRange(float value, float min, float max, float fallback, std::string_view what, int32_t key);

}  // namespace host
