#include "host/runtime/memory_reclaim.h"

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
  // A copy: a reclaimer may add or remove reclaimers.
  const std::vector<Entry> entries = Reclaimers().entries;
  for (const Entry& entry : entries) entry.reclaimer();
  Log::Info("Memory clean-up requested: " + std::to_string(entries.size()) + " reclaimer(s) ran");
  return static_cast<int32_t>(entries.size());
}

}  // namespace host
