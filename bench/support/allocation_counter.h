#pragma once

#include <cstdint>

namespace bench_support {

// Heap allocations made by the whole program so far. Linking this file replaces the
// global allocation functions with counting ones, so a benchmark can show that a warm
// frame or a signal fire allocates nothing.
uint64_t Allocations();

}  // namespace bench_support
