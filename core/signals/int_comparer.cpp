/*
 * Gives callers one shared comparer that lives for the whole run.
 */
#include "core/signals/int_comparer.h"

namespace Morvane::Library::JSignal::Reserved {

const IntComparer& IntComparer::Instance() {
  static const IntComparer instance;
  return instance;
}

}  // namespace Morvane::Library::JSignal::Reserved
