#include "host/runtime/memory_reclaim.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "host/log/log.h"

namespace host {

namespace {

struct Entry {
  int32_t id;
  MemoryReclaim::Reclaimer reclaimer;
};

struct Registry {
  std::vector<Entry> entries;
  int32_t nextId = 1;
};

Registry& Reclaimers() {
  static Registry registry;
  return registry;
}

}  // namespace

int32_t MemoryReclaim::Add(Reclaimer reclaimer) {
  Registry& registry = Reclaimers();
  const int32_t id = registry.nextId++;
  registry.entries.push_back({id, std::move(reclaimer)});
  return id;
}

void MemoryReclaim::Remove(int32_t id) {
  std::erase_if(Reclaimers().entries, [id](const Entry& entry) { return entry.id == id; });
}

int32_t MemoryReclaim::Request() {
  // A copy: a reclaimer may add or remove reclaimers. One removed meanwhile (its owner
  // destroyed by an earlier one) is not run any more; one added meanwhile waits.
  const std::vector<Entry> entries = Reclaimers().entries;
  int32_t ran = 0;
  for (const Entry& entry : entries) {
    const std::vector<Entry>& live = Reclaimers().entries;
    if (std::none_of(live.begin(), live.end(), [&](const Entry& e) { return e.id == entry.id; })) continue;
    entry.reclaimer();
    ++ran;
  }
  Log::Info("Memory clean-up requested: " + std::to_string(ran) + " reclaimer(s) ran");
  return ran;
}

}  // namespace host
