/*
 * Linear remapping without clamping: 5 from 0..10 to 0..100 gives 50, and 20 gives 200.
 */
#include "lib/utility/general/colors/numeric_extensions.h"

namespace Kovra::Extensions::ExtensionMethods {

float Remap(float value, float from1, float to1, float from2, float to2) {
  return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

}  // namespace Kovra::Extensions::ExtensionMethods
