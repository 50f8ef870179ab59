/*
 * A function-local static holds the shared generator, so C++ constructs it once even if threads
 * race here.
 */
#include "lib/utility/general/collections/collection_extensions.h"

#include <chrono>

namespace Kovra::Extensions::CollectionExtensions {

host::Random& Random() {
  static host::Random generator(static_cast<uint32_t>(
      std::chrono::steady_clock::now().time_since_epoch().count()));
  return generator;
}

}  // namespace Kovra::Extensions::CollectionExtensions
