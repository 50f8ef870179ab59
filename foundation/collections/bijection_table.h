#pragma once

#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Morvane::Library::Zidovaz {

template <class T1, class T2>
struct Couple {
  T1 FirstItem;
  T2 SecondItem;
};

// A two-way table: each pair can be found from either side. The two sides must be of
// different types so that every operation knows which side it was given.
template <class T1, class T2>
class BijectionTable {
  static_assert(!std::is_same_v<T1, T2>, "T1 and T2 types mustn't be equals.");

 public:
  // Adding a pair whose first or second item is already present fails and changes
  // nothing, so the two sides can never disagree.
  void Add(const T1& first, const T2& second) {
    if (t1_to_t2_table.contains(first)) throw std::invalid_argument("An item with the same key has already been added.");
    if (t2_to_t1_table.contains(second)) throw std::invalid_argument("An item with the same key has already been added.");
    t1_to_t2_table.emplace(first, second);
    t2_to_t1_table.emplace(second, first);
    order.push_back(first);
  }
  void Add(const T2& second, const T1& first) { Add(first, second); }

  void Remove(const T1& first) {
    const T2 second = t1_to_t2_table.at(first);
    t1_to_t2_table.erase(first);
    t2_to_t1_table.erase(second);
    std::erase(order, first);
  }
  void Remove(const T2& second) { Remove(T1(t2_to_t1_table.at(second))); }

  const T2& operator[](const T1& first) const { return t1_to_t2_table.at(first); }
  const T1& operator[](const T2& second) const { return t2_to_t1_table.at(second); }
  bool Contains(const T1& first) const { return t1_to_t2_table.contains(first); }
  bool Contains(const T2& second) const { return t2_to_t1_table.contains(second); }

  std::vector<T1> KeysT1() const { return order; }
  std::vector<T2> KeysT2() const { return ValueT1(); }
  std::vector<T2> ValueT1() const {
    std::vector<T2> values;
    for (const T1& first : order) values.push_back(t1_to_t2_table.at(first));
    return values;
  }
  std::vector<T1> ValueT2() const { return order; }
  size_t Count() const { return order.size(); }

  // The pairs in the order they were added.
  std::vector<Couple<T1, T2>> Couples() const {
    std::vector<Couple<T1, T2>> couples;
    for (const T1& first : order) couples.push_back({first, t1_to_t2_table.at(first)});
    return couples;
  }

 private:
  std::unordered_map<T1, T2> t1_to_t2_table;
  std::unordered_map<T2, T1> t2_to_t1_table;
  std::vector<T1> order;  // enumeration order, which the hash tables do not keep
};

}  // namespace Morvane::Library::Zidovaz
