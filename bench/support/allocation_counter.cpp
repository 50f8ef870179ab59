#include "bench/support/allocation_counter.h"

#include <dlfcn.h>
#include <elf.h>
#include <execinfo.h>
#include <link.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "host/util/type_name.h"

extern char** environ;

namespace {

std::atomic<uint64_t> g_allocations{0};

// ---- stack recording ----------------------------------------------------------------
// Kept in fixed static storage: the recorder runs inside operator new and must not
// allocate. The two innermost frames (the recorder and operator new) are left out.

constexpr int kMaxFrames = 32;
constexpr int kSkippedFrames = 2;
constexpr size_t kSlots = 8192;

struct StackSlot {
  uint64_t hash = 0;
  uint64_t count = 0;
  int depth = 0;
  void* frames[kMaxFrames] = {};
};

StackSlot g_slots[kSlots];
uint64_t g_unrecorded = 0;  // allocations whose stack found the table full
std::atomic<bool> g_tracing{false};
std::atomic_flag g_lock = ATOMIC_FLAG_INIT;
thread_local bool t_recording = false;

uint64_t HashFrames(void* const* frames, int depth) {
  uint64_t hash = 1469598103934665603ull;  // FNV-1a over the return addresses
  for (int i = 0; i < depth; ++i) {
    hash ^= reinterpret_cast<uintptr_t>(frames[i]);
    hash *= 1099511628211ull;
  }
  return hash == 0 ? 1 : hash;
}

__attribute__((noinline)) void RecordStack() {
  if (t_recording) return;  // the unwinder itself may allocate on its first use
  t_recording = true;
  void* raw[kMaxFrames + kSkippedFrames];
  const int total = backtrace(raw, kMaxFrames + kSkippedFrames);
  void* const* frames = raw + std::min(total, kSkippedFrames);
  const int depth = std::max(0, total - kSkippedFrames);
  const uint64_t hash = HashFrames(frames, depth);
  while (g_lock.test_and_set(std::memory_order_acquire)) {
  }
  bool stored = false;
  for (size_t probe = 0; probe < kSlots && !stored; ++probe) {
    StackSlot& slot = g_slots[(hash + probe) % kSlots];
    if (slot.count == 0) {
      slot.hash = hash;
      slot.depth = depth;
      std::copy(frames, frames + depth, slot.frames);
    } else if (slot.hash != hash || slot.depth != depth || !std::equal(frames, frames + depth, slot.frames)) {
      continue;
    }
    ++slot.count;
    stored = true;
  }
  if (!stored) ++g_unrecorded;
  g_lock.clear(std::memory_order_release);
  t_recording = false;
}

// ---- symbolising --------------------------------------------------------------------

struct FrameLocation {
  std::string module;
  uintptr_t address = 0;  // as addr2line wants it for that module
  std::string symbol;     // the dynamic symbol, when the loader knows one
};

FrameLocation Locate(void* frame) {
  FrameLocation location;
  // A return address points after the call; one byte back lands inside it.
  const uintptr_t address = reinterpret_cast<uintptr_t>(frame) - 1;
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(address), &info) == 0 || info.dli_fname == nullptr) {
    location.address = address;
    return location;
  }
  location.module = info.dli_fname;
  const auto base = reinterpret_cast<uintptr_t>(info.dli_fbase);
  const auto* header = static_cast<const ElfW(Ehdr)*>(info.dli_fbase);
  // A position-dependent executable is symbolised by absolute address, anything else by
  // its offset from where it was loaded.
  location.address = header != nullptr && header->e_type == ET_EXEC ? address : address - base;
  if (info.dli_sname != nullptr) {
    location.symbol = host::Demangle(info.dli_sname);
  }
  return location;
}

// addr2line's pretty lines for each address of one module ("function at file:line", then
// one "(inlined by) ..." line per inlined caller); empty when addr2line is not there.
std::map<uintptr_t, std::string> Addr2Line(const std::string& module, const std::vector<uintptr_t>& addresses) {
  std::map<uintptr_t, std::string> lines;
  if (addresses.empty()) return lines;
  std::vector<std::string> args = {"addr2line", "-a", "-p", "-f", "-C", "-i", "-e", module};
  char hex[32];
  for (uintptr_t address : addresses) {
    std::snprintf(hex, sizeof(hex), "0x%lx", static_cast<unsigned long>(address));
    args.emplace_back(hex);
  }
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return lines;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, "addr2line", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  std::string output;
  if (spawned == 0) {
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(pipeEnds[0], buffer, sizeof(buffer))) > 0) output.append(buffer, static_cast<size_t>(n));
    int status = 0;
    waitpid(child, &status, 0);
  }
  close(pipeEnds[0]);

  // "0x...: " opens each address's group.
  uintptr_t current = 0;
  bool open = false;
  size_t start = 0;
  while (start < output.size()) {
    size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    std::string line = output.substr(start, end - start);
    start = end + 1;
    if (line.rfind("0x", 0) == 0) {
      const size_t colon = line.find(": ");
      current = static_cast<uintptr_t>(std::strtoull(line.c_str(), nullptr, 16));
      lines[current] = colon == std::string::npos ? line : line.substr(colon + 2);
      open = true;
    } else if (open) {
      lines[current] += "\n        " + line;
    }
  }
  return lines;
}

}  // namespace

// The replaced operators pair malloc with free themselves; the compiler, seeing both
// inline, takes the free as a mismatch for memory that came from operator new.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (g_tracing.load(std::memory_order_relaxed)) RecordStack();
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace bench_support {

uint64_t Allocations() { return g_allocations.load(std::memory_order_relaxed); }

void StartAllocationTrace() {
  void* warm[4];
  backtrace(warm, 4);  // loads the unwinder now rather than inside the first record
  while (g_lock.test_and_set(std::memory_order_acquire)) {
  }
  std::fill(std::begin(g_slots), std::end(g_slots), StackSlot{});
  g_unrecorded = 0;
  g_lock.clear(std::memory_order_release);
  g_tracing.store(true, std::memory_order_relaxed);
}

void StopAllocationTrace() { g_tracing.store(false, std::memory_order_relaxed); }

void ReportAllocationTrace(std::FILE* out, int stacks, int frames) {
  StopAllocationTrace();
  // Stacks that agree on the frames shown are one call site here.
  const int shown = std::clamp(frames, 1, kMaxFrames);
  std::map<std::vector<void*>, uint64_t> sites;
  uint64_t total = g_unrecorded;
  for (const StackSlot& slot : g_slots) {
    if (slot.count == 0) continue;
    sites[std::vector<void*>(slot.frames, slot.frames + std::min(slot.depth, shown))] += slot.count;
    total += slot.count;
  }
  std::vector<std::pair<const std::vector<void*>*, uint64_t>> used;
  for (const auto& [site, count] : sites) used.emplace_back(&site, count);
  std::stable_sort(used.begin(), used.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  if (static_cast<int>(used.size()) > stacks) used.resize(static_cast<size_t>(std::max(stacks, 0)));

  std::vector<std::vector<FrameLocation>> located;
  std::map<std::string, std::vector<uintptr_t>> byModule;
  for (const auto& [site, count] : used) {
    std::vector<FrameLocation>& stack = located.emplace_back();
    for (void* frame : *site) {
      stack.push_back(Locate(frame));
      if (!stack.back().module.empty()) byModule[stack.back().module].push_back(stack.back().address);
    }
  }
  // The main program is linked without its symbols in the dynamic table: only addr2line
  // names its functions. Shared libraries fall back to the loader's symbol.
  std::map<std::string, std::map<uintptr_t, std::string>> names;
  for (auto& [module, addresses] : byModule) {
    std::sort(addresses.begin(), addresses.end());
    addresses.erase(std::unique(addresses.begin(), addresses.end()), addresses.end());
    names[module] = Addr2Line(module, addresses);
  }

  std::fprintf(out, "allocation trace: %llu allocations, %zu of %zu call sites shown, %llu without a recorded stack\n",
               static_cast<unsigned long long>(total), used.size(), sites.size(),
               static_cast<unsigned long long>(g_unrecorded));
  for (size_t s = 0; s < used.size(); ++s) {
    std::fprintf(out, "%llu allocations at:\n", static_cast<unsigned long long>(used[s].second));
    for (const FrameLocation& frame : located[s]) {
      std::string text;
      auto module = names.find(frame.module);
      if (module != names.end()) {
        auto line = module->second.find(frame.address);
        if (line != module->second.end() && line->second.rfind("??", 0) != 0) text = line->second;
      }
      if (text.empty() && !frame.symbol.empty()) text = frame.symbol;
      if (text.empty()) {
        char fallback[64];
        std::snprintf(fallback, sizeof(fallback), "+0x%lx", static_cast<unsigned long>(frame.address));
        text = frame.module + fallback;
      }
      std::fprintf(out, "    %s\n", text.c_str());
    }
  }
  std::fflush(out);
}

}  // namespace bench_support
