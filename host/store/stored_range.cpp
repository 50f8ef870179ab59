/*
 * Clamps numbers to given bounds and logs a warning for each one replaced. The checks pass the
 * replacement through Report, which writes the message and returns it unchanged.
 */
#include "host/store/stored_range.h"

#include <cmath>
#include <string>

#include "host/log/log.h"

namespace host {
namespace {

template <class Number>
Number Report(std::string_view what, int32_t key, const std::string& stored, Number used) {
  Log::Warning("Stored " + std::string(what) + " under key " + std::to_string(key) + " is " + stored +
               ", out of range; " + std::to_string(used) + " is used");
  return used;
}

}  // namespace

int32_t StoredInRange(int32_t value, int32_t min, int32_t max, std::string_view what, int32_t key) {
  if (value < min) return Report(what, key, std::to_string(value), min);
  if (value > max) return Report(what, key, std::to_string(value), max);
  return value;
}

float StoredInRange(float value, float min, float max, float fallback, std::string_view what, int32_t key) {
  // Tested before the bounds because every comparison with NaN is false: it would pass both checks
  // below and be returned as it is.
  if (!std::isfinite(value)) return Report(what, key, std::to_string(value), fallback);
  if (value < min) return Report(what, key, std::to_string(value), min);
  if (value > max) return Report(what, key, std::to_string(value), max);
  return value;
}

}  // namespace host
