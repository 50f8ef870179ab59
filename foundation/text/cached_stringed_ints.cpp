#include "foundation/text/cached_stringed_ints.h"

#include <list>
#include <unordered_map>
#include <utility>

namespace {

using Table = std::array<std::string, CachedStringedInts::Max - CachedStringedInts::Min + 1>;

Table BuildTable() {
  Table built;
  for (size_t i = 0; i < built.size(); ++i) built[i] = std::to_string(CachedStringedInts::Min + static_cast<int32_t>(i));
  return built;
}

// Priority 101 runs before every default-priority initialiser of the program, so code
// that formats numbers while other statics are set up finds the table ready.
__attribute__((init_priority(101))) const Table table = BuildTable();

// The most recently used value first. List nodes never move in memory, so a reference to a
// kept text stays valid until that value is evicted from the back.
struct RunTimeCache {
  std::list<std::pair<int32_t, std::string>> byUse;
  std::unordered_map<int32_t, std::list<std::pair<int32_t, std::string>>::iterator> index;
};

RunTimeCache& RunTimeCachedInts() {
  static RunTimeCache cache;
  return cache;
}

}  // namespace

// An address constant: valid from the start, before the table itself is built.
const std::string* const CachedStringedInts::CachedIntToString = table.data();

const std::string& CachedStringedInts::RunTimeCached(int32_t value) {
  RunTimeCache& cache = RunTimeCachedInts();
  if (const auto found = cache.index.find(value); found != cache.index.end()) {
    cache.byUse.splice(cache.byUse.begin(), cache.byUse, found->second);
    return found->second->second;
  }
  if (cache.byUse.size() >= RunTimeCapacity) {
    cache.index.erase(cache.byUse.back().first);
    cache.byUse.pop_back();
  }
  cache.byUse.emplace_front(value, std::to_string(value));
  cache.index.emplace(value, cache.byUse.begin());
  return cache.byUse.front().second;
}

size_t CachedStringedInts::RunTimeCacheSize() { return RunTimeCachedInts().byUse.size(); }
