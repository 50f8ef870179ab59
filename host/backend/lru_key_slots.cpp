/*
 * Keeps string keys in numbered slots and finds them through a hash table with linear probing that
 * stores only slot numbers. A rising use counter stamps a slot on insertion and on each successful
 * find, so the smallest stamp among used slots marks the eviction candidate. Eviction is the
 * caller's job: it asks for the oldest slot, erases it and then inserts, otherwise the slot list
 * grows.
 */
#include "host/backend/lru_key_slots.h"

#include <functional>

namespace host {

LruKeySlots::LruKeySlots(size_t slots, size_t keyRoom) : slots_(slots) {
  free_.reserve(slots);
  // Taken from the back: slot 0 first.
  for (size_t i = slots; i-- > 0;) {
    slots_[i].key.reserve(keyRoom);
    free_.push_back(static_cast<int32_t>(i));
  }
  Reindex();
}

int32_t LruKeySlots::Find(std::string_view key) {
  const int32_t slot = Lookup(key, std::hash<std::string_view>{}(key));
  if (slot != kNone) slots_[static_cast<size_t>(slot)].lastUse = ++uses_;
  return slot;
}

int32_t LruKeySlots::Insert(std::string_view key) {
  int32_t taken = kNone;
  if (free_.empty()) {
    taken = static_cast<int32_t>(slots_.size());
    slots_.emplace_back();
    // Room for each slot number, so that a later Erase can push without allocating.
    free_.reserve(slots_.size());
    // The new slot is not yet marked used, so Reindex skips it and the Index call below enters it
    // once.
    if (slots_.size() * 2 > table_.size()) Reindex();
  } else {
    taken = free_.back();
    free_.pop_back();
  }
  Slot& slot = slots_[static_cast<size_t>(taken)];
  slot.key.assign(key);
  slot.hash = std::hash<std::string_view>{}(key);
  slot.lastUse = ++uses_;
  slot.used = true;
  Index(taken);
  return taken;
}

void LruKeySlots::Erase(int32_t index) {
  Slot& slot = slots_[static_cast<size_t>(index)];
  if (!slot.used) return;
  Unindex(index);
  slot.used = false;
  slot.key.clear();
  free_.push_back(index);
}

// A linear scan over the slots, so its cost grows with their number.
int32_t LruKeySlots::Oldest() const {
  int32_t oldest = kNone;
  for (size_t i = 0; i < slots_.size(); ++i) {
    const Slot& slot = slots_[i];
    if (slot.used && (oldest == kNone || slot.lastUse < slots_[static_cast<size_t>(oldest)].lastUse)) {
      oldest = static_cast<int32_t>(i);
    }
  }
  return oldest;
}

int32_t LruKeySlots::Lookup(std::string_view key, size_t hash) const {
  const size_t mask = table_.size() - 1;
  // The table is at most half full, so the probe meets an empty entry and ends.
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const int32_t slot = table_[i];
    if (slot == kNone) return kNone;
    const Slot& candidate = slots_[static_cast<size_t>(slot)];
    if (candidate.hash == hash && candidate.key == key) return slot;
  }
}

void LruKeySlots::Index(int32_t slot) {
  const size_t mask = table_.size() - 1;
  size_t i = slots_[static_cast<size_t>(slot)].hash & mask;
  while (table_[i] != kNone) i = (i + 1) & mask;
  table_[i] = slot;
}

void LruKeySlots::Unindex(int32_t slot) {
  const size_t mask = table_.size() - 1;
  size_t hole = slots_[static_cast<size_t>(slot)].hash & mask;
  while (table_[hole] != slot) hole = (hole + 1) & mask;
  // Backward shift: each later entry of the run whose home does not lie between the hole
  // and itself moves into the hole, so no probe ever stops early at a gap.
  for (size_t next = (hole + 1) & mask; table_[next] != kNone; next = (next + 1) & mask) {
    const size_t home = slots_[static_cast<size_t>(table_[next])].hash & mask;
    // The second form covers a run that wraps: with hole 14 and next 1 in a table of 16, home 15
    // stays, while home 14 moves.
    const bool staysPut = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
    if (staysPut) continue;
    table_[hole] = table_[next];
    hole = next;
  }
  table_[hole] = kNone;
}

void LruKeySlots::Reindex() {
  // Eight slots fit the minimum of 16; nine need 18 entries and get 32.
  size_t size = 16;
  while (size < slots_.size() * 2) size *= 2;
  table_.assign(size, kNone);
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].used) Index(static_cast<int32_t>(i));
  }
}

}  // namespace host
