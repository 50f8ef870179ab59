#pragma once

#include <ranges>
#include <unordered_map>

#include "host/errors/exceptions.h"
#include "lib/extras/helpers/collection_helpers.h"

namespace Morvane::Library::Collections {

// A two-level map; reading an absent first key creates its empty inner map, as the
// base map's indexer does.
template <class TKey1, class TKey2, class TValue>
class MultiKeyDictionary : public std::unordered_map<TKey1, std::unordered_map<TKey2, TValue>> {
 public:
  bool ContainsKey(const TKey1& key1, const TKey2& key2) const {
    const auto inner = this->find(key1);
    return inner != this->end() && inner->second.count(key2) != 0;
  }
};

}  // namespace Morvane::Library::Collections

// A read-only view over a dictionary it shares; changes of the dictionary show through.
template <class TKey, class TValue, class Map = std::unordered_map<TKey, TValue>>
class ReadOnlyDictionary {
 public:
  explicit ReadOnlyDictionary(const Map& dictionary) : dictionary_(dictionary) {}

  bool ContainsKey(const TKey& key) const { return dictionary_.count(key) != 0; }
  bool TryGetValue(const TKey& key, TValue& value) const {
    const auto found = dictionary_.find(key);
    if (found == dictionary_.end()) return false;
    value = found->second;
    return true;
  }
  const TValue& operator[](const TKey& key) const {
    const auto found = dictionary_.find(key);
    if (found == dictionary_.end()) throw System::KeyNotFoundException("The given key was not present in the dictionary.");
    return found->second;
  }
  int Count() const { return static_cast<int>(dictionary_.size()); }
  bool Contains(const std::pair<const TKey, TValue>& pair) const {
    const auto found = dictionary_.find(pair.first);
    return found != dictionary_.end() && found->second == pair.second;
  }
  // Live views of the wrapped dictionary's keys and values, in its order.
  auto Keys() const { return std::views::keys(dictionary_); }
  auto Values() const { return std::views::values(dictionary_); }
  // The entries, in the dictionary's order, into the array from arrayIndex on.
  template <class Array>
  void CopyTo(Array& array, int arrayIndex) const {
    Framework::Helpers::ArrayHelper::CopyTo(dictionary_.begin(), dictionary_.end(), array, arrayIndex);
  }
  auto begin() const { return dictionary_.begin(); }
  auto end() const { return dictionary_.end(); }
  bool IsReadOnly() const { return true; }

  [[noreturn]] void Add(const TKey&, const TValue&) { throw ReadOnlyException(); }
  [[noreturn]] void Add(const std::pair<const TKey, TValue>&) { throw ReadOnlyException(); }
  [[noreturn]] bool Remove(const TKey&) { throw ReadOnlyException(); }
  [[noreturn]] bool Remove(const std::pair<const TKey, TValue>&) { throw ReadOnlyException(); }
  [[noreturn]] void Set(const TKey&, const TValue&) { throw ReadOnlyException(); }
  [[noreturn]] void Clear() { throw ReadOnlyException(); }

 private:
  static System::NotSupportedException ReadOnlyException() {
    return System::NotSupportedException("This dictionary is read-only");
  }

  const Map& dictionary_;
};
