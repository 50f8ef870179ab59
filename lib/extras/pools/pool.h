#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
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
    resetItem_ = reset ? std::move(reset) : ResetAction([](const Item& item) {
      if (IPoolable* poolable = pool_detail::AsPoolable(item.get())) poolable->Reset();
    });
    for (int i = 0; i < capacity; ++i) Store(createItem_());
  }

  PoolMode Mode() const { return mode_; }
  // Every member, free or handed out, in the order they joined the pool.
  const std::vector<Item>& Items() const { return members_; }
  bool IsMember(const Item& item) const { return item && index_.count(item.get()) != 0; }
  int32_t FreeItemsCount() const { return static_cast<int32_t>(freeCount_); }

  Item GetFreeItem() {
    if (mode_ == PoolMode::Automatic && FreeItemsCount() == 0) Store(createItem_());
    if (freeCount_ == 0) return nullptr;
    const Entry entry = ring_[head_];
    ring_[head_] = {};
    head_ = (head_ + 1) % ring_.size();
    --freeCount_;
    if (entry.foreign) {
      Item item = std::move(foreignFree_.front());
      foreignFree_.erase(foreignFree_.begin());
      foreignSet_.erase(item.get());
      return item;
    }
    free_[entry.slot] = 0;
    return members_[entry.slot];
  }

  void AddItem(const Item& item) {
    if (mode_ != PoolMode::Manual || !item || IsMember(item)) return;
    Store(item);
  }

  void FlagFreeItem(const Item& item) { Free(item, resetItem_); }

  void Reset() override { Reset(resetItem_); }

  void Reset(const ResetAction& resetItem) {
    DropFreeQueue();
    for (const Item& member : members_) Free(member, resetItem);
  }

  void Clear() override {
    DropFreeQueue();
    std::vector<Item> members = std::move(members_);
    members_.clear();
    index_.clear();
    free_.clear();
    for (const Item& member : members) {
      if (IPoolable* poolable = pool_detail::AsPoolable(member.get())) {
        poolable->SetIsPooled(false);
        poolable->Dispose();
      }
    }
  }

 private:
  // A queued free item: a member by slot, or (Manual pools only) an outside item that
  // was returned without ever joining.
  struct Entry {
    uint32_t slot = 0;
    bool foreign = false;
  };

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
    index_.emplace(item.get(), slot);
    members_.push_back(item);
    free_.push_back(0);
    if (IPoolable* poolable = pool_detail::AsPoolable(item.get())) poolable->SetIsPooled(true);
    Enqueue({slot, false});
    free_[slot] = 1;
  }

  void Free(const Item& item, const ResetAction& resetItem) {
    if (!item) return;
    const auto found = index_.find(item.get());
    if (found == index_.end()) {
      if (mode_ == PoolMode::Automatic) return;
      if (!foreignSet_.insert(item.get()).second) return;
      if (resetItem) resetItem(item);
      foreignFree_.push_back(item);
      Enqueue({0, true});
      return;
    }
    const uint32_t slot = found->second;
    if (free_[slot]) return;
    if (resetItem) resetItem(item);
    free_[slot] = 1;
    Enqueue({slot, false});
  }

  void Enqueue(Entry entry) {
    if (freeCount_ == ring_.size()) {
      std::vector<Entry> grown(ring_.empty() ? 4 : ring_.size() * 2);
      for (size_t i = 0; i < freeCount_; ++i) grown[i] = ring_[(head_ + i) % ring_.size()];
      ring_ = std::move(grown);
      head_ = 0;
    }
    ring_[(head_ + freeCount_) % ring_.size()] = entry;
    ++freeCount_;
  }

  void DropFreeQueue() {
    for (size_t i = 0; i < freeCount_; ++i) {
      const Entry entry = ring_[(head_ + i) % ring_.size()];
      if (!entry.foreign) free_[entry.slot] = 0;
    }
    std::fill(ring_.begin(), ring_.end(), Entry{});
    head_ = 0;
    freeCount_ = 0;
    foreignFree_.clear();
    foreignSet_.clear();
  }

  PoolMode mode_;
  std::vector<Item> members_;
  std::unordered_map<const T*, uint32_t> index_;
  std::vector<uint8_t> free_;  // per member slot: waiting in the free ring
  std::vector<Entry> ring_;
  size_t head_ = 0;
  size_t freeCount_ = 0;
  std::vector<Item> foreignFree_;
  std::unordered_set<const T*> foreignSet_;
  Factory createItem_;
  ResetAction resetItem_;
};

}  // namespace Framework::Core
