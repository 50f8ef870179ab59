/*
 * Formats a float with to_chars, which ignores the locale.
 */
#include "gameplay/shared/float_text.h"

#include <charconv>

std::string FloatText(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  // No terminator is written, so result.ptr marks the end.
  return std::string(buffer, result.ptr);
}
