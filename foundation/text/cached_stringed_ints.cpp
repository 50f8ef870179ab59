#include "foundation/text/cached_stringed_ints.h"

#include <unordered_map>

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

// Node-based, so references to the stored texts survive later insertions.
std::unordered_map<int32_t, std::string>& RunTimeCachedInts() {
  static std::unordered_map<int32_t, std::string> cache;
  return cache;
}

}  // namespace

// An address constant: valid from the start, before the table itself is built.
const std::string* const CachedStringedInts::CachedIntToString = table.data();

const std::string& CachedStringedInts::RunTimeCached(int32_t value) {
  auto& cache = RunTimeCachedInts();
  auto it = cache.find(value);
  if (it == cache.end()) it = cache.emplace(value, std::to_string(value)).first;
  return it->second;
}

size_t CachedStringedInts::RunTimeCacheSize() { return RunTimeCachedInts().size(); }
