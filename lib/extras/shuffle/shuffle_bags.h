/*
 * Random draws without repetition, in two designs. The first bag keeps all its items in one vector
 * and swaps drawn ones behind a cursor, so a new round only moves the cursor back. The second
 * removes drawn items from a working vector and rebuilds it from a master copy, which allows
 * conditional draws. The serializable variant saves just that working vector, and loading filters
 * the ids against the master copy, which must therefore be filled first.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "host/errors/exceptions.h"
#include "host/util/random.h"
#include "lib/extras/helpers/collection_helpers.h"
#include "lib/extras/shuffle/random_helpers.h"

namespace Morvane::Library::Collections {

// Hands items out in random order without repetition: a round of Count draws returns
// every item once. A cursor marks the end of the part not yet drawn.
template <class T>
class ShuffleBag {
 public:
  ShuffleBag() = default;

  // Indexes follow the current storage order, which Next changes by swapping, so an index found
  // before a draw may denote another item afterwards.
  const T& operator[](int index) const { return data_.at(Checked(index)); }
  void Set(int index, T item) { data_.at(Checked(index)) = std::move(item); }
  int Count() const { return static_cast<int>(data_.size()); }
  bool IsReadOnly() const { return false; }
  int IndexOf(const T& item) const {
    const auto found = std::find(data_.begin(), data_.end(), item);
    return found == data_.end() ? -1 : static_cast<int>(found - data_.begin());
  }
  bool Contains(const T& item) const { return IndexOf(item) >= 0; }

  void Add(T item) {
    data_.push_back(std::move(item));
    // Moves the cursor to the new last item, which starts a new round: items already drawn can
    // come up again.
    cursor_ = Count() - 1;
  }
  void Add(const T& item, int count) {
    for (int i = 0; i < count; ++i) Add(item);
  }
  template <class Range>
  void AddRange(const Range& items) {
    for (const auto& item : items) data_.push_back(item);
    cursor_ = Count() - 1;
  }

  void Insert(int index, T item) {
    // An index equal to Count() is allowed and appends. The cursor stays where it is, so unlike
    // Add this does not start a new round.
    if (index < 0 || index > Count()) throw System::ArgumentOutOfRangeException("Index was out of range.", "index");
    data_.insert(data_.begin() + index, std::move(item));
    KeepCursorInside();
  }
  void RemoveAt(int index) {
    data_.erase(data_.begin() + static_cast<std::ptrdiff_t>(Checked(index)));
    KeepCursorInside();
  }
  bool Remove(const T& item) {
    const int index = IndexOf(item);
    if (index < 0) return false;
    RemoveAt(index);
    return true;
  }
  void Clear() {
    data_.clear();
    KeepCursorInside();
  }
  template <class Array>
  void CopyTo(Array& array, int arrayIndex) const {
    Framework::Helpers::ArrayHelper::CopyTo(data_.begin(), data_.end(), array, arrayIndex);
  }
  auto begin() const { return data_.begin(); }
  auto end() const { return data_.end(); }

  T Next() {
    // At cursor 0 only data_[0] is left, so it is returned without a random pick and the cursor
    // goes back to the end. An empty bag keeps cursor -1 and yields a default T.
    if (cursor_ < 1) {
      cursor_ = Count() - 1;
      return data_.empty() ? T{} : data_[0];
    }
    const float r = host::Random::Shared().Value01();
    // Picks among indexes 0 to cursor_. With three items, cursor 2 and r = 0.4, floor(1.2) picks
    // index 1; it is swapped with index 2 and the cursor drops to 1. The min guards against the
    // float product rounding up to cursor_ + 1.
    const int picked = std::min(static_cast<int>(std::floor(r * static_cast<float>(cursor_ + 1))), cursor_);
    std::swap(data_[static_cast<size_t>(picked)], data_[static_cast<size_t>(cursor_)]);
    return data_[static_cast<size_t>(cursor_--)];
  }

 private:
  size_t Checked(int index) const {
    if (index < 0 || index >= Count()) throw System::ArgumentOutOfRangeException("Index was out of range.", "index");
    return static_cast<size_t>(index);
  }
  // Only ever lowers the cursor, after a removal; an emptied bag gets -1.
  void KeepCursorInside() { cursor_ = std::min(cursor_, Count() - 1); }

  std::vector<T> data_;
  int cursor_ = -1;
};

// A bag drawn from its end plus a master copy that refills it, shuffled, once it is
// empty; a conditional draw ends a round early when nothing left qualifies.
template <class T>
class ShuffleBag32 {
 public:
  static constexpr int s_DefaultCapacity = 10;

  explicit ShuffleBag32(int iCapacity = s_DefaultCapacity) {
    // A capacity below 1 falls back to the default. It only reserves memory and does not limit the
    // number of items.
    const auto capacity = static_cast<size_t>(iCapacity < 1 ? s_DefaultCapacity : iCapacity);
    m_Bag.reserve(capacity);
    m_Copy.reserve(capacity);
  }

  bool IsBagEmpty() const { return m_Bag.empty(); }

  // Distinct items left in this round.
  int Count() const {
    std::vector<T> distinct;
    for (const T& item : m_Bag) {
      if (std::find(distinct.begin(), distinct.end(), item) == distinct.end()) distinct.push_back(item);
    }
    return static_cast<int>(distinct.size());
  }

  void Add(const T& item, int iCount) {
    for (int i = 0; i < iCount; ++i) {
      // New items go to the end, where Next() draws, so without a call to Shuffle they come out
      // first, in reverse order of adding.
      m_Bag.push_back(item);
      m_Copy.push_back(item);
    }
  }

  void Refill(const T& item, int iAmount) {
    if (iAmount < 1) return;
    // Only the shortfall in the current round is added: asking for 5 with 3 still in the bag adds
    // 2, through Add and so to the master copy as well.
    const int inBag = static_cast<int>(std::count(m_Bag.begin(), m_Bag.end(), item));
    Add(item, std::max(iAmount - inBag, 0));
  }

  bool RemoveFromBag(const T& element) {
    // Takes out one matching copy for this round only; the master copy keeps it, so it returns
    // with the next round.
    const auto found = std::find(m_Bag.begin(), m_Bag.end(), element);
    if (found == m_Bag.end()) return false;
    m_Bag.erase(found);
    return true;
  }

  T Next() {
    if (m_Bag.empty()) StartRound();
    // Still empty after a refill means the master copy has no items either.
    if (m_Bag.empty()) return T{};
    T item = std::move(m_Bag.back());
    m_Bag.pop_back();
    return item;
  }

  T Next(const std::function<bool(const T&)>& check) {
    if (std::optional<T> found = TakeFirst(check)) return std::move(*found);
    // Whatever was left of the round is dropped here and replaced by a full shuffled one. If
    // nothing in that qualifies either, the new round stays in place and a default T is returned.
    StartRound();
    if (std::optional<T> found = TakeFirst(check)) return std::move(*found);
    return T{};
  }

  void Shuffle() { Shuffle(m_Bag); }

  void Clear() {
    m_Bag.clear();
    m_Copy.clear();
  }

  // Fisher–Yates from the end with this item type's generator.
  static void Shuffle(std::vector<T>& list) {
    host::Random& random = Generator();
    for (int n = static_cast<int>(list.size()); n > 1; --n) {
      // The range includes n - 1, so an item may stay where it is; leaving that out would make
      // some orders impossible.
      const int k = random.Range(0, n);
      std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n - 1)]);
    }
  }

 protected:
  static host::Random& Generator() {
    // One generator per item type, shared by all bags of that type and created at the first
    // shuffle.
    static host::Random s_RandomGen = Morvane::Library::Random::RandomFactory::GetNew();
    return s_RandomGen;
  }

  std::vector<T> m_Bag;
  std::vector<T> m_Copy;

 private:
  void StartRound() {
    m_Bag.assign(m_Copy.begin(), m_Copy.end());
    Shuffle(m_Bag);
  }

  std::optional<T> TakeFirst(const std::function<bool(const T&)>& check) {
    const auto found = std::find_if(m_Bag.begin(), m_Bag.end(), check);
    if (found == m_Bag.end()) return std::nullopt;
    // The item is moved out before the erase, which shifts later items down and keeps their order.
    std::optional<T> item(std::move(*found));
    m_Bag.erase(found);
    return item;
  }
};

// A ShuffleBag32 whose remaining round can be saved and restored as ids.
template <class T, class TId>
class SerializableShuffleBag : public ShuffleBag32<T> {
 public:
  SerializableShuffleBag(int iCapacity, std::function<TId(const T&)> getSerializeID,
                         std::function<std::optional<T>(const TId&)> findObjectFromID)
      : ShuffleBag32<T>(iCapacity), GetSerializeID(std::move(getSerializeID)), FindObjectFromID(std::move(findObjectFromID)) {}

  std::vector<TId> SerializeBag() const {
    std::vector<TId> ids;
    ids.reserve(this->m_Bag.size());
    // Ids are written in storage order, and the last one belongs to the item Next() would draw
    // first.
    for (const T& item : this->m_Bag) ids.push_back(GetSerializeID(item));
    return ids;
  }

  // The master copy is left alone, so the full contents are added again before loading.
  void LoadBag(const std::vector<TId>& idList) {
    this->m_Bag.clear();
    for (const TId& id : idList) {
      std::optional<T> item = FindObjectFromID(id);
      // Skips ids that find no item and items the master copy does not contain. Only presence is
      // tested, not how many copies there are. If nothing is left, the next draw starts a new
      // round.
      if (!item || std::find(this->m_Copy.begin(), this->m_Copy.end(), *item) == this->m_Copy.end()) continue;
      this->m_Bag.push_back(std::move(*item));
    }
  }

  std::function<TId(const T&)> GetSerializeID;
  // No value for an id whose item is not found.
  std::function<std::optional<T>(const TId&)> FindObjectFromID;
};

}  // namespace Morvane::Library::Collections
