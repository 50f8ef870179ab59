/*
 * Fills placeholders in one left-to-right pass; inserted text is not scanned again, so an argument
 * holding "{0}" appears as it is.
 */
#include "host/loc/format.h"

namespace host {

std::string FormatText(std::string_view format, std::span<const std::string_view> arguments) {
  std::string out;
  out.reserve(format.size());
  size_t i = 0;
  while (i < format.size()) {
    const bool placeholder = format[i] == '{' && i + 2 < format.size() && format[i + 1] >= '0' &&
                             format[i + 1] <= '9' && format[i + 2] == '}';
    if (placeholder) {
      const size_t index = static_cast<size_t>(format[i + 1] - '0');
      // With two arguments "{2}" fails here: its brace is copied below, and the next turns copy
      // "2" and "}".
      if (index < arguments.size()) {
        out.append(arguments[index]);
        i += 3;
        continue;
      }
    }
    out.push_back(format[i]);
    ++i;
  }
  return out;
}

}  // namespace host
