#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace Morvane::Library {

// A map from integer id to value for the signal tables: open addressing over a
// power-of-two array, so a look-up is a mask and a probe rather than a division. Entries
// are never removed, and values never move once added, so a reference to one stays good
// while other ids are added. `Comparer` supplies Equals and GetHashCode.
template <class V, class Comparer>
class IntTable {
 public:
  IntTable(size_t capacity, const Comparer& comparer) : comparer_(comparer) {
    size_t slots = 16;
    while (slots < capacity * 2) slots *= 2;
    slots_.resize(slots);
    mask_ = slots - 1;
  }

  V* Find(int32_t key) {
    for (size_t i = Home(key);; i = (i + 1) & mask_) {
      const Slot& slot = slots_[i];
      if (slot.value == nullptr) return nullptr;
      if (comparer_.Equals(slot.key, key)) return slot.value;
    }
  }

  // The value of `key`, added as made by `make()` when absent.
  template <class Make>
  V& FindOrAdd(int32_t key, Make&& make) {
    if (V* found = Find(key)) return *found;
    if ((values_.size() + 1) * 2 > slots_.size()) Rehash(slots_.size() * 2);
    V& added = values_.emplace_back(make());
    Place(key, &added);
    return added;
  }

 private:
  struct Slot {
    int32_t key = 0;
    V* value = nullptr;  // null marks an empty slot
  };

  size_t Home(int32_t key) const { return static_cast<uint32_t>(comparer_.GetHashCode(key)) & mask_; }

  void Place(int32_t key, V* value) {
    size_t i = Home(key);
    while (slots_[i].value != nullptr) i = (i + 1) & mask_;
    slots_[i] = Slot{key, value};
  }

  void Rehash(size_t slots) {
    std::vector<Slot> old(slots);
    old.swap(slots_);
    mask_ = slots_.size() - 1;
    for (const Slot& slot : old) {
      if (slot.value != nullptr) Place(slot.key, slot.value);
    }
  }

  const Comparer& comparer_;
  std::vector<Slot> slots_;
  size_t mask_ = 0;  // the slot count less one, kept so a look-up reads no vector bounds
  std::deque<V> values_;
};

}  // namespace Morvane::Library
