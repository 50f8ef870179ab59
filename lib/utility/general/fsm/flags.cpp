/*
 * Turns a 32-bit word into readable text and logs it, filling the string from the highest bit
 * down.
 */
#include "lib/utility/general/fsm/flags.h"

#include <string>

#include "host/log/log.h"

namespace Kovra::Utils::X32556 {

void Flags::DebugPrintFlag(uint32_t value) {
  std::string bits(32, '0');
  for (int i = 0; i < 32; ++i) {
    if ((value >> (31 - i)) & 1u) bits[static_cast<size_t>(i)] = '1';
  }
  host::Log::Info(bits);
}

}  // namespace Kovra::Utils::X32556
