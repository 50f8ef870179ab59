#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <algorithm>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Framework::Core {

enum class PoolMode : int32_t { Automatic = 0, Manual = 1 };

class IPool {
 public:
  virtual ~IPool() = default;
  virtual void Reset() = 0;
  virtual void Clear() = 0;
  // Empties the pool for another use: the free members are disposed, the ones handed
  // out leave the pool and stay whole with their holders.
  virtual void Retire() = 0;
};

// An item that knows it belongs to a pool and can be prepared for reuse.
class IPoolable {
 public:
  virtual ~IPoolable() = default;
  virtual bool IsPooled() const = 0;
  virtual void SetIsPooled(bool pooled) = 0;
  virtual void Reset() = 0;
  virtual void Dispose() = 0;
};

namespace pool_detail {

// Pointer to member slot, open addressing with linear probing in a power-of-two table:
// a lookup is a multiply, a mask and usually one compare.
class SlotIndex {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;

  uint32_t Find(const void* key) const {
    if (keys_.empty()) return kNone;
    for (size_t i = Home(key);; i = (i + 1) & mask_) {
      if (keys_[i] == key) return slots_[i];
      if (keys_[i] == nullptr) return kNone;
    }
  }
  void Insert(const void* key, uint32_t slot) {
    if ((count_ + 1) * 2 > keys_.size()) Grow();
    size_t i = Home(key);
    while (keys_[i] != nullptr) i = (i + 1) & mask_;
    keys_[i] = key;
    slots_[i] = slot;
    ++count_;
  }
  void Clear() {
    std::fill(keys_.begin(), keys_.end(), nullptr);
    count_ = 0;
  }

 private:
  size_t Home(const void* key) const {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(key) >> 4) * 0x9E3779B97F4A7C15ull >> 20) & mask_;
  }
  void Grow() {
    std::vector<const void*> keys = std::move(keys_);
    std::vector<uint32_t> slots = std::move(slots_);
    const size_t size = keys.empty() ? 16 : keys.size() * 2;
    keys_.assign(size, nullptr);
    slots_.assign(size, kNone);
    mask_ = size - 1;
    count_ = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] != nullptr) Insert(keys[i], slots[i]);
    }
  }

  std::vector<const void*> keys_;
  std::vector<uint32_t> slots_;
  size_t mask_ = 0;
  size_t count_ = 0;
};

template <class T>
IPoolable* AsPoolable(T* item) {
  if constexpr (std::is_base_of_v<IPoolable, T>) {
    return item;
  } else if constexpr (std::is_polymorphic_v<T>) {
    return dynamic_cast<IPoolable*>(item);
  } else {
    return nullptr;
  }
}
}  // namespace pool_detail

// Reusable items of one type. Items are shared handles: the pool keeps every member
// alive, handing one out only lends it. Members sit in a slot table (index per item) and
// the free items in a ring of slot numbers, so once the pool is warm a get and a return
// move indexes and allocate nothing.
template <class T>
class Pool : public IPool {
 public:
  using Item = std::shared_ptr<T>;
  using Factory = std::function<Item()>;
  using ResetAction = std::function<void(const Item&)>;

  Pool() : Pool(Factory{}, ResetAction{}, 0, PoolMode::Automatic) {}
  explicit Pool(int capacity) : Pool(Factory{}, ResetAction{}, capacity, PoolMode::Automatic) {}
  Pool(int capacity, PoolMode mode) : Pool(Factory{}, ResetAction{}, capacity, mode) {}
  explicit Pool(Factory factory) : Pool(std::move(factory), ResetAction{}, 0, PoolMode::Automatic) {}
  Pool(Factory factory, ResetAction reset) : Pool(std::move(factory), std::move(reset), 0, PoolMode::Automatic) {}
  Pool(Factory factory, ResetAction reset, int capacity)
      : Pool(std::move(factory), std::move(reset), capacity, PoolMode::Automatic) {}
  Pool(Factory factory, ResetAction reset, int capacity, PoolMode mode) : mode_(mode) {
    createItem_ = factory ? std::move(factory) : DefaultFactory();
    resetItem_ = std::move(reset);
    for (int i = 0; i < capacity; ++i) Store(createItem_());
  }

  PoolMode Mode() const { return mode_; }
  // Every member, free or handed out, in the order they joined the pool.
  const std::vector<Item>& Items() const { return members_; }
  bool IsMember(const Item& item) const { return item && index_.Find(item.get()) != pool_detail::SlotIndex::kNone; }
  int32_t FreeItemsCount() const { return static_cast<int32_t>(freeCount_); }

  Item GetFreeItem() {
    if (mode_ == PoolMode::Automatic && FreeItemsCount() == 0) Store(createItem_());
    if (freeCount_ == 0) return nullptr;
    Entry& entry = ring_[head_];
    head_ = (head_ + 1) & (ring_.size() - 1);
    --freeCount_;
    if (entry.foreign) {
      foreignSet_.erase(entry.item.get());
    } else {
      free_[entry.slot] = 0;
    }
    return std::move(entry.item);
  }

  void AddItem(const Item& item) {
    if (mode_ != PoolMode::Manual || !item || IsMember(item)) return;
    Store(item);
  }

  void FlagFreeItem(const Item& item) { Free(Item(item), nullptr); }
  // Hands the caller's handle back with the item, which spares a count update.
  void FlagFreeItem(Item&& item) { Free(std::move(item), nullptr); }

  void Reset() override {
    DropFreeQueue();
    for (const Item& member : members_) Free(Item(member), nullptr);
  }

  void Reset(const ResetAction& resetItem) {
    DropFreeQueue();
    for (const Item& member : members_) Free(Item(member), &resetItem);
  }

  void Clear() override { Empty(true); }
  void Retire() override { Empty(false); }

 private:
  // A queued free item: a member with its slot, or (Manual pools only) an outside item
  // that was returned without ever joining. The entry holds the handle, so taking an item
  // out moves it to the caller.
  struct Entry {
    uint32_t slot = 0;
    bool foreign = false;
    Item item;
  };

  void Empty(bool disposeLent) {
    std::vector<uint8_t> wasFree = free_;
    DropFreeQueue();
    std::vector<Item> members = std::move(members_);
    members_.clear();
    index_.Clear();
    free_.clear();
    for (size_t slot = 0; slot < members.size(); ++slot) {
      if (IPoolable* poolable = pool_detail::AsPoolable(members[slot].get())) {
        poolable->SetIsPooled(false);
        if (disposeLent || wasFree[slot] != 0) poolable->Dispose();
      }
    }
  }

  static Factory DefaultFactory() {
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      return [] { return std::make_shared<T>(); };
    } else {
      return [] { return Item{}; };
    }
  }

  void Store(Item item) {
    if (!item) return;
    const auto slot = static_cast<uint32_t>(members_.size());
    index_.Insert(item.get(), slot);
    members_.push_back(item);
    free_.push_back(0);
    if (IPoolable* poolable = pool_detail::AsPoolable(item.get())) poolable->SetIsPooled(true);
    Enqueue({slot, false, std::move(item)});
    free_[slot] = 1;
  }

  // With no action given, the pool's own: the one it was made with, else the item's
  // Reset when it is poolable.
  void RunReset(const Item& item, const ResetAction* action) const {
    if (action != nullptr) {
      if (*action) (*action)(item);
    } else if (resetItem_) {
      resetItem_(item);
    } else if (IPoolable* poolable = pool_detail::AsPoolable(item.get())) {
      poolable->Reset();
    }
  }

  void Free(Item&& item, const ResetAction* action) {
    if (!item) return;
    const uint32_t slot = index_.Find(item.get());
    if (slot == pool_detail::SlotIndex::kNone) [[unlikely]] {
      FreeForeign(std::move(item), action);
      return;
    }
    if (free_[slot]) return;
    RunReset(item, action);
    free_[slot] = 1;
    Enqueue({slot, false, std::move(item)});
  }

  // Kept out of line, with the ring's growth, so the return of a member stays small.
  [[gnu::noinline]] void FreeForeign(Item&& item, const ResetAction* action) {
    if (mode_ == PoolMode::Automatic) return;
    if (!foreignSet_.insert(item.get()).second) return;
    RunReset(item, action);
    Enqueue({0, true, std::move(item)});
  }

  void Enqueue(Entry&& entry) {
    if (freeCount_ == ring_.size()) [[unlikely]] GrowRing();
    ring_[(head_ + freeCount_) & (ring_.size() - 1)] = std::move(entry);
    ++freeCount_;
  }

  // The ring stays a power of two so positions wrap by a mask.
  [[gnu::noinline]] void GrowRing() {
    std::vector<Entry> grown(ring_.empty() ? 4 : ring_.size() * 2);
    for (size_t i = 0; i < freeCount_; ++i) grown[i] = std::move(ring_[(head_ + i) & (ring_.size() - 1)]);
    ring_ = std::move(grown);
    head_ = 0;
  }

  void DropFreeQueue() {
    for (size_t i = 0; i < freeCount_; ++i) {
      Entry& entry = ring_[(head_ + i) & (ring_.size() - 1)];
      if (!entry.foreign) free_[entry.slot] = 0;
      entry.item.reset();
    }
    head_ = 0;
    freeCount_ = 0;
    foreignSet_.clear();
  }

  PoolMode mode_;
  std::vector<Item> members_;
  pool_detail::SlotIndex index_;
  std::vector<uint8_t> free_;  // per member slot: waiting in the free ring
  std::vector<Entry> ring_;
  size_t head_ = 0;
  size_t freeCount_ = 0;
  std::unordered_set<const T*> foreignSet_;
  Factory createItem_;
  ResetAction resetItem_;
};

}  // namespace Framework::Core
