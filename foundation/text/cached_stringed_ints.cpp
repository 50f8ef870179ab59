#include "foundation/text/cached_stringed_ints.h"

#include <array>
#include <unordered_map>

namespace {

using Table = std::array<std::string, CachedStringedInts::Max - CachedStringedInts::Min + 1>;

const Table& CachedIntToString() {
  static const Table table = [] {
    Table built;
    for (size_t i = 0; i < built.size(); ++i) {
      built[i] = std::to_string(CachedStringedInts::Min + static_cast<int32_t>(i));
    }
    return built;
  }();
  return table;
}

// Node-based, so references to the stored texts survive later insertions.
std::unordered_map<int32_t, std::string>& RunTimeCachedInts() {
  static std::unordered_map<int32_t, std::string> cache;
  return cache;
}

}  // namespace

const std::string& CachedStringedInts::ToStringFast(int32_t value) {
  if (value >= Min && value <= Max) return CachedIntToString()[static_cast<size_t>(value - Min)];
  auto& cache = RunTimeCachedInts();
  auto it = cache.find(value);
  if (it == cache.end()) it = cache.emplace(value, std::to_string(value)).first;
  return it->second;
}

size_t CachedStringedInts::RunTimeCacheSize() { return RunTimeCachedInts().size(); }
