/*
 * Wraps single store entries as typed objects, so callers name a key and its default once instead
 * of at every access. BaseDav keeps those two and handles what does not depend on the type, while
 * each concrete class picks the JData pair that writes and reads its type. Calls go straight to
 * JData, so the objects share one store and its commit.
 */
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/store/jdata.h"

namespace Morvane::Persistency {

// A persisted value bound to one key and one default. It holds no copy of the stored
// value: two values with the same key see the same entry.
template <class T>
class IDav {
 public:
  virtual ~IDav() = default;
  // Without autocommit the value is handed to the store, but the write to disk waits for a commit.
  virtual void Save(const T& value, bool autocommit = false) = 0;
  // Gives the default when the entry is missing or unreadable; Exists tells a stored value equal
  // to the default from a missing one.
  virtual T Load() const = 0;
  virtual void Delete(bool autocommit = false) = 0;
  // Commits the whole store, not only this key.
  virtual void CommitChanges() = 0;
  virtual bool Exists() const = 0;
};

template <class T>
class BaseDav : public IDav<T> {
 public:
  // The default becomes the type's zero value: 0, false, an empty text or array, or the
  // enumeration value numbered 0 even if no member has it.
  explicit BaseDav(int32_t key) : myKey(key), myDefaultValue{} {}
  BaseDav(int32_t key, T defaultValue) : myKey(key), myDefaultValue(std::move(defaultValue)) {}

  void Delete(bool autocommit = false) override { JData::Delete(myKey, autocommit); }
  void CommitChanges() override { JData::CommitChanges(); }
  bool Exists() const override { return JData::Exists(myKey); }

  int32_t Key() const { return myKey; }
  const T& DefaultValue() const { return myDefaultValue; }

 protected:
  int32_t myKey;
  T myDefaultValue;
};

class IntDav : public BaseDav<int32_t> {
 public:
  using BaseDav::BaseDav;
  void Save(const int32_t& value, bool autocommit = false) override { JData::SaveInt(myKey, value, autocommit); }
  int32_t Load() const override { return JData::LoadInt(myKey, myDefaultValue); }
};

class FloatDav : public BaseDav<float> {
 public:
  using BaseDav::BaseDav;
  void Save(const float& value, bool autocommit = false) override { JData::SaveFloat(myKey, value, autocommit); }
  float Load() const override { return JData::LoadFloat(myKey, myDefaultValue); }
};

class BoolDav : public BaseDav<bool> {
 public:
  using BaseDav::BaseDav;
  void Save(const bool& value, bool autocommit = false) override { JData::SaveBool(myKey, value, autocommit); }
  bool Load() const override { return JData::LoadBool(myKey, myDefaultValue); }
};

class StringDav : public BaseDav<std::string> {
 public:
  using BaseDav::BaseDav;
  void Save(const std::string& value, bool autocommit = false) override {
    JData::SaveString(myKey, value, autocommit);
  }
  std::string Load() const override { return JData::LoadString(myKey, myDefaultValue); }
};

class TimeSpanDav : public BaseDav<System::TimeSpan> {
 public:
  using BaseDav::BaseDav;
  void Save(const System::TimeSpan& value, bool autocommit = false) override {
    JData::SaveTimeSpan(myKey, value, autocommit);
  }
  System::TimeSpan Load() const override { return JData::LoadTimeSpan(myKey, myDefaultValue); }
};

class DateTimeDav : public BaseDav<System::DateTime> {
 public:
  using BaseDav::BaseDav;
  void Save(const System::DateTime& value, bool autocommit = false) override {
    JData::SaveDateTime(myKey, value, autocommit);
  }
  System::DateTime Load() const override { return JData::LoadDateTime(myKey, myDefaultValue); }
};

template <Internal::ArrayElement T>
class ArrayDav : public BaseDav<std::vector<T>> {
 public:
  using BaseDav<std::vector<T>>::BaseDav;
  // The base depends on T, so its members are found only through this->. The elements are joined
  // into one text, {1, 2, 3} becoming 1§2§3; a string element holding the separator makes the save
  // log an error and leave the old entry in place.
  void Save(const std::vector<T>& value, bool autocommit = false) override {
    JData::SaveArray<T>(this->myKey, value, autocommit);
  }
  std::vector<T> Load() const override { return JData::LoadArray<T>(this->myKey, this->myDefaultValue); }
};

// Entries hold the member's number, so renumbering members changes what old entries mean; ArrayDav
// writes declared enumerations by name instead.
template <class T>
  requires std::is_enum_v<T>
class EnumDav : public BaseDav<T> {
 public:
  using BaseDav<T>::BaseDav;
  void Save(const T& value, bool autocommit = false) override { JData::SaveEnum(this->myKey, value, autocommit); }
  T Load() const override { return JData::LoadEnum(this->myKey, this->myDefaultValue); }
};

}  // namespace Morvane::Persistency
