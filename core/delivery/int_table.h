#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Morvane::Library {

// A map from integer id to value for the signal tables. Entries are never removed, and
// values never move once added, so a reference to one stays good while other ids are
// added. `Comparer` supplies Equals and GetHashCode.
//
// Ids are issued one after another from a known first id, so most keys fall in a short
// run above it; those are found by index in a direct array, which a fire reads with one
// compare and one load. Every other key (a fixed id, a handle left at zero) is found by
// open addressing over a power-of-two array. The table takes memory only when a first
// key is added, so it can be built at compile time.
template <class V, class Comparer, int32_t FirstDirectKey>
class IntTable {
 public:
  constexpr IntTable(size_t capacity, const Comparer& comparer) : comparer_(comparer), capacity_(capacity) {}

  [[gnu::always_inline]] V* Find(int32_t key) {
    const uint32_t index = DirectIndex(key);
    if (index < directCount_) [[likely]] return direct_[index];
    return FindHashed(key);
  }

  // The value of `key`, added as made by `make()` when absent.
  template <class Make>
  V& FindOrAdd(int32_t key, Make&& make) {
    if (V* found = Find(key)) return *found;
    auto added = std::make_unique<V>(make());
    V& value = *added;
    const uint32_t index = DirectIndex(key);
    if (index < kDirectLimit) {
      if (index >= directSlots_.size()) {
        if (directSlots_.empty()) directSlots_.reserve(capacity_);
        directSlots_.resize(index + 1);
        direct_ = directSlots_.data();
        directCount_ = static_cast<uint32_t>(directSlots_.size());
      }
      direct_[index] = &value;
    } else {
      if ((hashedCount_ + 1) * 2 > slots_.size()) Rehash();
      Place(key, &value);
      ++hashedCount_;
    }
    values_.push_back(std::move(added));
    return value;
  }

 private:
  // Keys beyond this many past the first direct key go to the hashed part, so that a
  // stray large id cannot make the direct array large.
  static constexpr uint32_t kDirectLimit = 1u << 12;

  struct Slot {
    int32_t key = 0;
    V* value = nullptr;  // null marks an empty slot
  };

  uint32_t DirectIndex(int32_t key) const {
    return static_cast<uint32_t>(key) - static_cast<uint32_t>(FirstDirectKey);
  }

  [[gnu::noinline]] V* FindHashed(int32_t key) {
    if (slots_.empty()) return nullptr;
    for (size_t i = Home(key);; i = (i + 1) & mask_) {
      const Slot& slot = slots_[i];
      if (slot.value == nullptr) return nullptr;
      if (comparer_.Equals(slot.key, key)) return slot.value;
    }
  }

  size_t Home(int32_t key) const { return static_cast<uint32_t>(comparer_.GetHashCode(key)) & mask_; }

  void Place(int32_t key, V* value) {
    size_t i = Home(key);
    while (slots_[i].value != nullptr) i = (i + 1) & mask_;
    slots_[i] = Slot{key, value};
  }

  void Rehash() {
    size_t slots = 16;
    while (slots < capacity_ * 2 || slots < (hashedCount_ + 1) * 2) slots *= 2;
    std::vector<Slot> old(slots);
    old.swap(slots_);
    mask_ = slots_.size() - 1;
    for (const Slot& slot : old) {
      if (slot.value != nullptr) Place(slot.key, slot.value);
    }
  }

  const Comparer& comparer_;
  size_t capacity_;
  // The direct array's storage and length, kept apart from the vector that owns it so a
  // look-up reads no vector bounds. Null entries are ids without a value.
  V** direct_ = nullptr;
  uint32_t directCount_ = 0;
  std::vector<V*> directSlots_;
  std::vector<Slot> slots_;
  size_t mask_ = 0;  // the slot count less one
  size_t hashedCount_ = 0;
  std::vector<std::unique_ptr<V>> values_;
};

}  // namespace Morvane::Library
