#pragma once

#include <any>
#include <string>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "host/errors/exceptions.h"
#include "host/util/type_name.h"
#include "lib/extras/helpers/sync_root.h"
#include "lib/extras/observable/collection_changed.h"

namespace Framework::Collections {

namespace observable_detail {
// The element type's name for cast messages, written with dots ("std.string").
template <class T>
std::string TypeName() {
  return host::DottedName(host::DemangledName(typeid(T)));
}

// Types whose empty value is a null: raw and smart pointers, callables, optionals. Every
// other T (text, numbers, bool) is a value type, which no null stands for.
template <class T>
struct HoldsNull : std::bool_constant<std::is_pointer_v<T> || std::is_member_pointer_v<T> ||
                                      std::is_null_pointer_v<T>> {};
template <class U>
struct HoldsNull<std::shared_ptr<U>> : std::true_type {};
template <class U>
struct HoldsNull<std::optional<U>> : std::true_type {};
template <class Signature>
struct HoldsNull<std::function<Signature>> : std::true_type {};

// Whether an untyped value can stand for a T; an empty value is a null, which only a
// T that holds null can stand for.
template <class T>
const T* As(const std::any& value, T& nullHolder) {
  if (!value.has_value()) {
    if constexpr (HoldsNull<T>::value) {
      nullHolder = T{};
      return &nullHolder;
    } else {
      return nullptr;
    }
  }
  return std::any_cast<T>(&value);
}
}  // namespace observable_detail

// A list that tells its subscribers about each change, after the change is made.
template <class T>
class ObservableList : public CollectionChangedSource {
 public:
  ObservableList() = default;
  explicit ObservableList(int32_t capacity) {
    if (capacity < 0) throw System::ArgumentException("Capacity cannot be inferior to zero", "capacity");
    objects_.reserve(static_cast<size_t>(capacity));
  }
  // The sequence is a pointer so that "no sequence" can be told apart from an empty one.
  template <class Sequence>
  explicit ObservableList(const Sequence* collection) {
    if (collection == nullptr) throw System::ArgumentNullException("Value cannot be null.", "collection");
    for (const auto& item : *collection) Add(item);
  }

  const T& operator[](int32_t index) const { return objects_.at(Checked(index)); }
  void Set(int32_t index, T value) {
    objects_.at(Checked(index)) = value;
    Raise(NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction::Replace, std::any(std::move(value)), index));
  }
  int32_t Count() const { return static_cast<int32_t>(objects_.size()); }
  int32_t IndexOf(const T& item) const {
    for (size_t i = 0; i < objects_.size(); ++i) {
      if (objects_[i] == item) return static_cast<int32_t>(i);
    }
    return -1;
  }
  bool Contains(const T& item) const { return IndexOf(item) >= 0; }
  auto begin() const { return objects_.begin(); }
  auto end() const { return objects_.end(); }

  void Insert(int32_t index, T item) {
    if (index < 0 || index > Count()) throw OutOfRange();
    objects_.insert(objects_.begin() + index, item);
    Raise(NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction::Add, std::any(std::move(item)), index));
  }
  void Add(T item) {
    objects_.push_back(item);
    Raise(NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction::Add, std::any(std::move(item))));
  }
  void RemoveAt(int32_t index) {
    T old = objects_.at(Checked(index));
    objects_.erase(objects_.begin() + index);
    Raise(NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction::Remove, std::any(), std::any(std::move(old))));
  }
  bool Remove(const T& item) {
    const int32_t index = IndexOf(item);
    if (index < 0) return false;
    RemoveAt(index);
    return true;
  }
  void Clear() { objects_.clear(); }

  // Writes the items into consecutive slots from index; the array's end stops it.
  void CopyTo(std::vector<T>& array, int32_t index) const {
    for (const T& item : objects_) array.at(Checked(index++, array.size())) = item;
  }

  bool IsReadOnly() const { return false; }
  bool IsFixedSize() const { return false; }
  bool IsSynchronized() const { return false; }
  const void* SyncRoot() { return syncRoot_.Get(); }
  ObservableList(const ObservableList&) = delete;
  ObservableList& operator=(const ObservableList&) = delete;

  // The untyped list contract.
  void SetUntyped(int32_t index, const std::any& value) { Set(index, Cast(value)); }
  int32_t AddUntyped(const std::any& value) {
    Add(Cast(value));
    return Count() - 1;
  }
  void InsertUntyped(int32_t index, const std::any& value) { Insert(index, Cast(value)); }
  bool ContainsUntyped(const std::any& value) const {
    T holder{};
    const T* item = observable_detail::As<T>(value, holder);
    return item != nullptr && Contains(*item);
  }
  int32_t IndexOfUntyped(const std::any& value) const {
    T holder{};
    const T* item = observable_detail::As<T>(value, holder);
    return item == nullptr ? -1 : IndexOf(*item);
  }
  void RemoveUntyped(const std::any& value) {
    T holder{};
    if (const T* item = observable_detail::As<T>(value, holder)) Remove(*item);
  }

 private:
  static System::ArgumentOutOfRangeException OutOfRange() {
    return System::ArgumentOutOfRangeException("Index was out of range.", "index");
  }
  size_t Checked(int32_t index, size_t size) const {
    if (index < 0 || static_cast<size_t>(index) >= size) throw OutOfRange();
    return static_cast<size_t>(index);
  }
  size_t Checked(int32_t index) const { return Checked(index, objects_.size()); }
  static T Cast(const std::any& value) {
    T holder{};
    const T* item = observable_detail::As<T>(value, holder);
    if (item == nullptr) {
      throw System::ArgumentException("Failed to cast to " + observable_detail::TypeName<T>(), "value");
    }
    return *item;
  }

  std::vector<T> objects_;
  Framework::Helpers::SyncRoot syncRoot_;
};

}  // namespace Framework::Collections
