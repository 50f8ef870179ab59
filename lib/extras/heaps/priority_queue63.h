/*
 * Pairs a vector heap, where slot i has its children at 2i+1 and 2i+2, with a hash map telling
 * which slot holds each value. Enqueue registers the value and sifts it up, Dequeue and Remove
 * both end in DeleteItem, and TryChangePriority looks up the slot and sifts one way. Whoever moves
 * a pair must update the map in the same step, as Exchange and DeleteItem do, or later lookups
 * would reach the wrong slot. Equal priorities leave in no promised order.
 */
#pragma once

#include <compare>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/errors/exceptions.h"
#include "lib/extras/helpers/collection_helpers.h"

namespace Morvane::Library::Collections {

// A min-heap of (priority, value) pairs with a map from each value to its position, so a
// queued value changes priority or leaves in logarithmic time. A value is queued at most
// once.
template <class TPriority, class TValue, class Hash = std::hash<TValue>>
class PriorityQueue63 {
 public:
  using Pair = std::pair<TPriority, TValue>;
  using Comparer = std::function<int(const TPriority&, const TPriority&)>;

  PriorityQueue63()
      : comparer_([](const TPriority& a, const TPriority& b) {
          // The fallback ordering also accepts priority types that have only == and <, without
          // <=>.
          const auto order = std::compare_weak_order_fallback(a, b);
          return order < 0 ? -1 : (order > 0 ? 1 : 0);
        }) {}
  explicit PriorityQueue63(Comparer comparer) : comparer_(std::move(comparer)) {
    // An empty std::function is refused here rather than failing at the first comparison.
    if (!comparer_) throw System::ArgumentNullException("Value cannot be null.", "comparer");
  }

  bool IsEmpty() const { return baseHeap_.empty(); }
  int Count() const { return static_cast<int>(baseHeap_.size()); }
  bool IsReadOnly() const { return false; }

  void Enqueue(TPriority priority, TValue value) {
    const int position = Count();
    // The map is tried first, so a duplicate value throws before the heap has changed. The value
    // is copied into the map because the heap takes the original by move.
    if (!elementPositions_.emplace(value, position).second) {
      throw System::ArgumentException("An item with the same key has already been added.", "value");
    }
    baseHeap_.emplace_back(std::move(priority), std::move(value));
    SiftUp(position);
  }

  Pair Dequeue() {
    EnsureNotEmpty();
    // The root is copied out before DeleteItem overwrites slot 0.
    Pair root = baseHeap_[0];
    DeleteItem(0);
    return root;
  }
  TValue DequeueValue() { return Dequeue().second; }
  // The reference points into the heap storage, so it is good only until the queue next changes.
  const Pair& Peek() const {
    EnsureNotEmpty();
    return baseHeap_[0];
  }
  const TValue& PeekValue() const { return Peek().second; }

  // Returns false when the value is not queued. A priority that compares equal counts as success,
  // but the old priority object stays in place.
  bool TryChangePriority(const TValue& value, TPriority toPriority) {
    const auto found = elementPositions_.find(value);
    if (found == elementPositions_.end()) return false;
    const int position = found->second;
    // Compared before the overwrite, since the old priority decides the direction: a larger one
    // can only sink, a smaller one only rise.
    const int order = comparer_(toPriority, baseHeap_[static_cast<size_t>(position)].first);
    if (order == 0) return true;
    baseHeap_[static_cast<size_t>(position)].first = std::move(toPriority);
    if (order > 0) {
      SiftDown(position);
    } else {
      SiftUp(position);
    }
    return true;
  }

  // Queues under a default-constructed priority, which is 0 for numeric types.
  void Add(TValue value) { Enqueue(TPriority{}, std::move(value)); }
  void Clear() {
    baseHeap_.clear();
    elementPositions_.clear();
  }
  bool Contains(const TValue& value) const { return elementPositions_.count(value) != 0; }
  bool Remove(const TValue& value) {
    const auto found = elementPositions_.find(value);
    if (found == elementPositions_.end()) return false;
    DeleteItem(found->second);
    return true;
  }

  // Writes the values in heap index order, so only the first is sure to be in priority order.
  template <class Array>
  void CopyTo(Array& array, int arrayIndex) const {
    Framework::Helpers::ArrayHelper::RequireRoom(array, arrayIndex, baseHeap_.size());
    for (const Pair& entry : baseHeap_) array[static_cast<size_t>(arrayIndex++)] = entry.second;
  }

  // The heap storage in index order, for inspection.
  const std::vector<Pair>& Heap() const { return baseHeap_; }

 private:
  void EnsureNotEmpty() const {
    if (baseHeap_.empty()) throw System::InvalidOperationException("Priority queue is empty");
  }

  // Negative when slot a must leave before slot b.
  int Key(int a, int b) const { return comparer_(baseHeap_[static_cast<size_t>(a)].first, baseHeap_[static_cast<size_t>(b)].first); }

  void Exchange(int i, int j) {
    std::swap(baseHeap_[static_cast<size_t>(i)], baseHeap_[static_cast<size_t>(j)]);
    elementPositions_[baseHeap_[static_cast<size_t>(i)].second] = i;
    elementPositions_[baseHeap_[static_cast<size_t>(j)].second] = j;
  }

  // Returns the slot where the pair settles, or -1 if pos is past the end.
  int SiftUp(int pos) {
    if (pos >= Count()) return -1;
    while (pos > 0) {
      const int parent = (pos - 1) / 2;
      if (Key(parent, pos) <= 0) break;
      Exchange(parent, pos);
      pos = parent;
    }
    return pos;
  }

  void SiftDown(int pos) {
    while (pos < Count()) {
      const int left = 2 * pos + 1;
      const int right = left + 1;
      int smallest = pos;
      // Strict comparisons leave a pair where it is when a child has equal priority, which saves
      // an exchange.
      if (left < Count() && Key(pos, left) > 0) smallest = left;
      if (right < Count() && Key(smallest, right) > 0) smallest = right;
      if (smallest == pos) return;
      Exchange(pos, smallest);
      pos = smallest;
    }
  }

  void DeleteItem(int pos) {
    if (pos < 0 || pos >= Count()) {
      throw System::ArgumentOutOfRangeException("pos is out of range of heap", "pos");
    }
    if (Count() == 1) {
      Clear();
      return;
    }
    // Erased while the slot still holds the leaving value, which is the map's key.
    elementPositions_.erase(baseHeap_[static_cast<size_t>(pos)].second);
    const int last = Count() - 1;
    if (pos != last) {
      baseHeap_[static_cast<size_t>(pos)] = std::move(baseHeap_[static_cast<size_t>(last)]);
      elementPositions_[baseHeap_[static_cast<size_t>(pos)].second] = pos;
    }
    baseHeap_.pop_back();
    if (pos >= Count()) return;
    // The tail pair may come from another branch, so it can be smaller than its new parent.
    // Deleting 11 from [1, 10, 2, 11, 12, 3, 4] puts 4 under 10, and it must rise to slot 1.
    if (pos > 0 && Key(pos, (pos - 1) / 2) < 0) {
      SiftUp(pos);
    } else {
      SiftDown(pos);
    }
  }

  std::vector<Pair> baseHeap_;
  Comparer comparer_;
  std::unordered_map<TValue, int, Hash> elementPositions_;
};

}  // namespace Morvane::Library::Collections
