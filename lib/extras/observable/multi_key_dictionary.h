#pragma once

#include <mutex>
#include <shared_mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/errors/exceptions.h"
#include "lib/extras/helpers/text_form.h"

namespace Framework::Collections {

// Marks a key as a sub key. A sub key of a type other than the primary key's converts by
// itself; when both key types are the same, wrap it: dict.TryGetValue(SubKey{key}, v).
template <class L>
struct SubKey {
  SubKey(const L& key) : value(key) {}  // NOLINT(google-explicit-constructor)
  const L& value;
};
template <class L>
SubKey(const L&) -> SubKey<L>;

// Values reachable by a primary key and by at most one sub key each, shared between
// threads under one reader/writer lock.
template <class K, class L, class V>
class MultiKeyDictionary {
 public:
  MultiKeyDictionary() = default;

  V operator[](SubKey<L> subKey) const {
    V value{};
    if (!TryGetValue(subKey, value)) {
      throw System::KeyNotFoundException("sub key not found: " + Helpers::TextForm(subKey.value));
    }
    return value;
  }
  V operator[](const K& primaryKey) const {
    V value{};
    if (!TryGetValue(primaryKey, value)) {
      throw System::KeyNotFoundException("primary key not found: " + Helpers::TextForm(primaryKey));
    }
    return value;
  }

  // The live entries; callers that read them while others write hold the writers off.
  const std::unordered_map<K, V>& Values() const {
    std::shared_lock lock(lock_);
    return baseDictionary_;
  }
  int Count() const {
    std::shared_lock lock(lock_);
    return static_cast<int>(baseDictionary_.size());
  }

  void Associate(const L& subKey, const K& primaryKey) {
    // The whole change runs under the write lock, which covers what an upgradeable read
    // followed by a write would.
    std::unique_lock lock(lock_);
    if (baseDictionary_.count(primaryKey) == 0) {
      throw System::KeyNotFoundException("The base dictionary does not contain the key '" +
                                         Helpers::TextForm(primaryKey) + "'");
    }
    const auto previous = primaryToSubkeyMapping_.find(primaryKey);
    if (previous != primaryToSubkeyMapping_.end()) {
      subDictionary_.erase(previous->second);
      primaryToSubkeyMapping_.erase(previous);
    }
    // A sub key moving over from another primary key leaves that key without one, so a
    // later removal of that key cannot take the sub key away from its new owner.
    const auto taken = subDictionary_.find(subKey);
    if (taken != subDictionary_.end()) primaryToSubkeyMapping_.erase(taken->second);
    subDictionary_[subKey] = primaryKey;
    primaryToSubkeyMapping_[primaryKey] = subKey;
  }

  bool TryGetValue(SubKey<L> subKey, V& value) const {
    std::shared_lock lock(lock_);
    const auto primary = subDictionary_.find(subKey.value);
    if (primary == subDictionary_.end()) return false;
    const auto found = baseDictionary_.find(primary->second);
    if (found == baseDictionary_.end()) return false;
    value = found->second;
    return true;
  }
  bool TryGetValue(const K& primaryKey, V& value) const {
    std::shared_lock lock(lock_);
    const auto found = baseDictionary_.find(primaryKey);
    if (found == baseDictionary_.end()) return false;
    value = found->second;
    return true;
  }
  bool ContainsKey(SubKey<L> subKey) const {
    V value{};
    return TryGetValue(subKey, value);
  }
  bool ContainsKey(const K& primaryKey) const {
    V value{};
    return TryGetValue(primaryKey, value);
  }

  void Remove(const K& primaryKey) {
    std::unique_lock lock(lock_);
    RemoveLocked(primaryKey);
  }
  void Remove(SubKey<L> subKey) {
    std::unique_lock lock(lock_);
    const auto primary = subDictionary_.find(subKey.value);
    if (primary == subDictionary_.end()) {
      throw System::KeyNotFoundException("sub key not found: " + Helpers::TextForm(subKey.value));
    }
    RemoveLocked(K(primary->second));
  }

  void Add(const K& primaryKey, const V& value) {
    std::unique_lock lock(lock_);
    if (!baseDictionary_.emplace(primaryKey, value).second) {
      throw System::ArgumentException("An item with the same key has already been added.", "key");
    }
  }
  void Add(const K& primaryKey, const L& subKey, const V& value) {
    Add(primaryKey, value);
    Associate(subKey, primaryKey);
  }

  std::vector<V> CloneValues() const { return Collect(baseDictionary_, [](const auto& e) { return e.second; }); }
  std::vector<K> ClonePrimaryKeys() const { return Collect(baseDictionary_, [](const auto& e) { return e.first; }); }
  std::vector<L> CloneSubKeys() const { return Collect(subDictionary_, [](const auto& e) { return e.first; }); }

  void Clear() {
    std::unique_lock lock(lock_);
    baseDictionary_.clear();
    subDictionary_.clear();
    primaryToSubkeyMapping_.clear();
  }

  // A copy of the entries taken under the read lock, to enumerate outside it.
  std::vector<std::pair<K, V>> GetEnumerator() const {
    return Collect(baseDictionary_, [](const auto& e) { return std::pair<K, V>(e.first, e.second); });
  }

 private:
  void RemoveLocked(const K& primaryKey) {
    const auto sub = primaryToSubkeyMapping_.find(primaryKey);
    if (sub != primaryToSubkeyMapping_.end()) {
      const auto owner = subDictionary_.find(sub->second);
      if (owner != subDictionary_.end() && owner->second == primaryKey) subDictionary_.erase(owner);
      primaryToSubkeyMapping_.erase(sub);
    }
    baseDictionary_.erase(primaryKey);
  }

  template <class Map, class Pick>
  auto Collect(const Map& map, Pick pick) const {
    std::shared_lock lock(lock_);
    std::vector<decltype(pick(*map.begin()))> out;
    out.reserve(map.size());
    for (const auto& entry : map) out.push_back(pick(entry));
    return out;
  }

  std::unordered_map<K, V> baseDictionary_;
  std::unordered_map<L, K> subDictionary_;
  std::unordered_map<K, L> primaryToSubkeyMapping_;
  mutable std::shared_mutex lock_;
};

}  // namespace Framework::Collections
