/*
 * Unpacks yielded instructions and drives a coroutine from one yield point to the next.
 */
#include "lib/utility/general/updates/routine_protocol.h"

#include "lib/utility/general/updates/tn_yield_instruction.h"

namespace Kovra::Utils::X5355 {

std::shared_ptr<TNYieldInstruction> AsInstruction(const std::any& value) {
  if (const auto* instruction = std::any_cast<std::shared_ptr<TNYieldInstruction>>(&value)) return *instruction;
  return nullptr;
}

const std::any& Enumerator::Current() const {
  static const std::any kNothing;
  return handle_ ? handle_.promise().current : kNothing;
}

bool Enumerator::Advance() {
  if (!handle_ || handle_.done()) return false;
  handle_.resume();
  // The exchange clears the error, so it is thrown once; the coroutine is then done and the next
  // Advance returns false.
  if (handle_.promise().error) std::rethrow_exception(std::exchange(handle_.promise().error, nullptr));
  return !handle_.done();
}

}  // namespace Kovra::Utils::X5355
