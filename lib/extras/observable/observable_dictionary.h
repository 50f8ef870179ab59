/*
 * Wraps an unordered map and tells subscribers about entries that Add, Set and Remove change. Each
 * copies the pairs involved into pooled records and has the map changed before Notify raises the
 * event and gives the records back. Handlers therefore see the map already changed, and an
 * exception from one does not undo the change. The untyped methods cast their std::any arguments
 * and then use the typed ones.
 */
#pragma once

#include <any>
#include <memory>
#include <ranges>
#include <unordered_map>
#include <utility>

#include "host/errors/exceptions.h"
#include "lib/extras/helpers/sync_root.h"
#include "lib/extras/observable/collection_changed.h"
#include "lib/extras/pools/pool.h"

namespace Framework::Collections {

// The pair an observable dictionary reports; the records are pooled and reused, so a
// handler copies what it needs.
template <class TKey, class TValue>
class KeyValuePairEventArgs : public IKeyValuePairEventArgs {
 public:
  KeyValuePairEventArgs() = default;
  const TKey& TypedKey() const { return pair_.first; }
  const TValue& TypedValue() const { return pair_.second; }
  std::any Key() const override { return pair_.first; }
  std::any Value() const override { return pair_.second; }

 private:
  template <class, class>
  friend class ObservableDictionary;
  std::pair<TKey, TValue> pair_{};
};

template <class TKey, class TValue>
class ObservableDictionary : public CollectionChangedSource {
 public:
  using Record = KeyValuePairEventArgs<TKey, TValue>;
  using RecordPtr = std::shared_ptr<Record>;
  using Map = std::unordered_map<TKey, TValue>;

  ObservableDictionary()
      : eventArgsPool_(typename Core::Pool<Record>::Factory{}, [](const RecordPtr& record) { record->pair_ = {}; }, 2,
                       Core::PoolMode::Automatic) {}

  // Keys, Values and the iterators look at the live map, not a copy: they must not outlive the
  // dictionary, and an insertion that rehashes invalidates iterators in use.
  auto Keys() const { return std::views::keys(maps_); }
  auto Values() const { return std::views::values(maps_); }
  // The reference survives rehashing but ends when the key is removed or the map cleared; a Set on
  // the same key changes what it shows.
  const TValue& operator[](const TKey& key) const {
    const auto found = maps_.find(key);
    if (found == maps_.end()) throw System::KeyNotFoundException("The given key was not present in the dictionary.");
    return found->second;
  }
  int32_t Count() const { return static_cast<int32_t>(maps_.size()); }
  bool ContainsKey(const TKey& key) const { return maps_.count(key) != 0; }
  bool TryGetValue(const TKey& key, TValue& value) const {
    const auto found = maps_.find(key);
    if (found == maps_.end()) return false;
    value = found->second;
    return true;
  }
  auto begin() const { return maps_.begin(); }
  auto end() const { return maps_.end(); }

  void Add(const TKey& key, const TValue& value) {
    // emplace leaves an existing entry as it is, so a duplicate key throws with the map unchanged
    // and no event raised.
    if (!maps_.emplace(key, value).second) {
      throw System::ArgumentException("An item with the same key has already been added.", "key");
    }
    RecordPtr record = Take(key, value);
    // The empty second std::any gives OldItems one null element rather than leaving it nullopt.
    Notify(NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction::Add, std::any(record), std::any()),
           record, nullptr);
  }

  void Set(const TKey& key, const TValue& value) {
    const auto found = maps_.find(key);
    if (found == maps_.end()) {
      maps_.emplace(key, value);
      RecordPtr record = Take(key, value);
      Notify(NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction::Add, std::any(record), std::any()),
             record, nullptr);
      return;
    }
    // The old value is copied before the assignment below overwrites it. Going from 1 to 5 raises
    // Replace with the record of 5 in NewItems and that of 1 in OldItems; setting an equal value
    // raises it too.
    RecordPtr old = Take(key, found->second);
    found->second = value;
    RecordPtr record = Take(key, value);
    Notify(NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction::Replace, std::any(record), std::any(old)),
           record, old);
  }

  bool Remove(const TKey& key) {
    const auto found = maps_.find(key);
    if (found == maps_.end()) return false;
    // Erasing destroys the value, so the record is filled first. key may refer to the erased entry
    // itself and is not used after the erase.
    RecordPtr old = Take(key, found->second);
    maps_.erase(found);
    Notify(NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction::Remove, std::any(), std::any(old)),
           nullptr, old);
    return true;
  }

  void Add(const std::pair<TKey, TValue>& pair) { Add(pair.first, pair.second); }
  bool Contains(const std::pair<TKey, TValue>& pair) const {
    const auto found = maps_.find(pair.first);
    return found != maps_.end() && found->second == pair.second;
  }
  // Both parts have to match: with a stored as 1, removing (a, 2) returns false and raises
  // nothing.
  bool Remove(const std::pair<TKey, TValue>& pair) { return Contains(pair) && Remove(pair.first); }
  template <class Array>
  [[noreturn]] void CopyTo(Array&, int32_t) const {
    throw System::NotImplementedException("The method or operation is not implemented.");
  }

  void Clear() { maps_.clear(); }
  bool IsReadOnly() const { return false; }
  bool IsFixedSize() const { return false; }
  bool IsSynchronized() const { return false; }
  const void* SyncRoot() { return syncRoot_.Get(); }

  // The untyped map contract: keys and values must be of the dictionary's types.
  const TValue& GetUntyped(const std::any& key) const { return (*this)[CastTo<TKey>(key)]; }
  // Both casts finish before Set starts, so a value of the wrong type leaves the map unchanged.
  void SetUntyped(const std::any& key, const std::any& value) { Set(CastTo<TKey>(key), CastTo<TValue>(value)); }
  void AddUntyped(const std::any& key, const std::any& value) { Add(CastTo<TKey>(key), CastTo<TValue>(value)); }
  bool ContainsUntyped(const std::any& key) const { return ContainsKey(CastTo<TKey>(key)); }
  void RemoveUntyped(const std::any& key) { Remove(CastTo<TKey>(key)); }
  // The entries as untyped (key, value) pairs, in the inner map's order.
  auto UntypedEntries() const {
    // The view is lazy: an entry is copied into std::any when it is reached, from a map that has
    // to stay alive until then.
    return maps_ | std::views::transform([](const auto& entry) {
             return std::pair<std::any, std::any>(entry.first, entry.second);
           });
  }

 private:
  template <class U>
  static U CastTo(const std::any& value) {
    // any_cast matches the exact type without converting: an int64_t is refused where the key type
    // is int32_t, and so is an empty any.
    if (const U* typed = std::any_cast<U>(&value)) return *typed;
    throw System::InvalidCastException("Specified cast is not valid.");
  }

  RecordPtr Take(const TKey& key, const TValue& value) {
    RecordPtr record = eventArgsPool_.GetFreeItem();
    record->pair_ = {key, value};
    return record;
  }

  // Raises, then hands the records back to the pool (which empties them) even when a
  // handler throws.
  void Notify(const NotifyCollectionChangedEventArgs& args, const RecordPtr& added, const RecordPtr& old) {
    struct GiveBack {
      Core::Pool<Record>& pool;
      const RecordPtr& a;
      const RecordPtr& b;
      ~GiveBack() {
        pool.FlagFreeItem(a);
        pool.FlagFreeItem(b);
      }
    } giveBack{eventArgsPool_, added, old};
    Raise(args);
  }

  Core::Pool<Record> eventArgsPool_;
  Map maps_;
  Framework::Helpers::SyncRoot syncRoot_;
};

}  // namespace Framework::Collections
