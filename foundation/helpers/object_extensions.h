#pragma once

#include <ranges>
#include <span>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Morvane::Library::Extensions {

// Plain reference tests: a destroyed scene object that is still referenced counts as
// present (use host::Ref for liveness).
class EstensioneOggetti {
 public:
  template <class T>
  static bool ENullo(const T* obj) {
    return obj == nullptr;
  }
  template <class T>
  static bool NonENullo(const T* obj) {
    return obj != nullptr;
  }
};

class EstensioniArray {
 public:
  // False for a missing or empty array; otherwise whether an element equals v.
  template <class T>
  static bool Contains(const std::vector<T>* array, const T& v) {
    return array != nullptr && Contains(std::span<const T>(*array), v);
  }
  template <class T>
  static bool Contains(std::span<const T> array, const T& v) {
    for (const T& element : array) {
      if (element == v) return true;
    }
    return false;
  }
  // Whether a pair has both this key and this value.
  template <class K, class V>
  static bool Contains(std::span<const std::pair<K, V>> array, const K& key, const V& value) {
    for (const auto& pair : array) {
      if (pair.first == key && pair.second == value) return true;
    }
    return false;
  }
};

}  // namespace Morvane::Library::Extensions

// Shallow copies: the copies hold the same element values (the same objects for
// pointers).
class CloneExtensions {
 public:
  // The copy compares with the default equality, whatever the source used.
  template <class T, class Hash, class Equal>
  static std::unordered_set<T> Clone(const std::unordered_set<T, Hash, Equal>& collection) {
    return std::unordered_set<T>(collection.begin(), collection.end());
  }
  template <class T>
  static std::vector<T> Clone(const std::vector<T>& collection) {
    return collection;
  }
  // A lazy view: nothing is read before the first step, and every walk sees the
  // collection as it is then.
  template <std::ranges::range C>
  static auto CloneCollection(C& collection) {
    return std::ranges::ref_view(collection);
  }
};

namespace Framework::Helpers {

class HashSetHelper {
 public:
  // The set's elements in its own order.
  template <class Set>
  static std::vector<typename Set::value_type> ToArray(const Set& set) {
    return std::vector<typename Set::value_type>(set.begin(), set.end());
  }
};

}  // namespace Framework::Helpers
