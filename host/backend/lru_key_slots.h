#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// Byte-string keys held in numbered slots that are made up front and reused, found through
// an open-addressing index, with the least recently used slot at hand for eviction. Once
// every slot has held its longest key nothing allocates; more keys than slots make a new
// slot (and a larger index). A cache keeps its values in a list of its own, by slot.
class LruKeySlots {
 public:
  static constexpr int32_t kNone = -1;

  // `slots` slots, each with room for a key of `keyRoom` bytes.
  LruKeySlots(size_t slots, size_t keyRoom);

  // The slot holding `key`, marked as used now; kNone when no slot holds it.
  int32_t Find(std::string_view key);
  // Puts `key`, which no slot holds, into a free slot (a new one when none is free), marked
  // as used now.
  int32_t Insert(std::string_view key);
  // Frees the slot; its key is forgotten, its storage kept.
  void Erase(int32_t slot);
  // The slot in use that was used longest ago; kNone when none is in use.
  int32_t Oldest() const;

  size_t InUse() const { return slots_.size() - free_.size(); }
  // Slots made so far, in use or not: a value list indexed by slot needs this many entries.
  size_t SlotCount() const { return slots_.size(); }
  std::string_view Key(int32_t slot) const { return slots_[static_cast<size_t>(slot)].key; }

 private:
  struct Slot {
    std::string key;
    size_t hash = 0;
    uint64_t lastUse = 0;
    bool used = false;
  };

  int32_t Lookup(std::string_view key, size_t hash) const;
  void Index(int32_t slot);
  void Unindex(int32_t slot);
  void Reindex();

  std::vector<Slot> slots_;
  std::vector<int32_t> free_;   // unused slots, the next one to take last
  std::vector<int32_t> table_;  // slot numbers, kNone where empty; a power of two long, at most half full
  uint64_t uses_ = 0;
};

}  // namespace host
