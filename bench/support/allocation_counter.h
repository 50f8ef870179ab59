#pragma once

#include <cstdint>
#include <cstdio>

namespace bench_support {

// Heap allocations made by the whole program so far. Linking this file replaces the
// global allocation functions with counting ones, so a benchmark can show that a warm
// frame or a signal fire allocates nothing.
uint64_t Allocations();

// Finding what allocates where nothing should: between Start and Stop every allocation's
// call stack is recorded (the same stacks counted together, the stack table fixed in size
// so that recording allocates nothing itself). The report lists the most frequent stacks
// with their counts, symbolised by addr2line when it is installed. Opt-in, for a developer
// hunting a steady-state allocation: a benchmark calls these only when asked to.
void StartAllocationTrace();
void StopAllocationTrace();
// At most `stacks` call sites, the most frequent first, each as its innermost `frames`
// frames (stacks alike in those are counted together).
void ReportAllocationTrace(std::FILE* out, int stacks = 20, int frames = 10);

}  // namespace bench_support
