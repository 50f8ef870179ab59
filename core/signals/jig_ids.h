#pragma once

#include <cstdint>
#include <limits>

namespace Morvane::Library::JSignal::Reserved {

// The one counter behind the ids of every signal handle, whatever its payload types.
// Ids live only in memory: each run issues them anew from the smallest 32-bit value.
class JigIds {
 public:
  JigIds() = delete;

  // The first id of every run.
  static constexpr int32_t kFirstId = std::numeric_limits<int32_t>::min();

  static int32_t GetNewId() {
    const int32_t id = _idCount;
    // Wraps instead of overflowing; a run takes about eighty ids, far below the limit.
    _idCount = static_cast<int32_t>(static_cast<uint32_t>(_idCount) + 1u);
    return id;
  }

 private:
  // Constant-initialised, so handles built during static initialisation still start here.
  static inline int32_t _idCount = kFirstId;
};

}  // namespace Morvane::Library::JSignal::Reserved
