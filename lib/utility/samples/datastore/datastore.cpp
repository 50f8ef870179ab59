/*
 * Implements a static key-value store that forwards its calls to one replaceable container. One
 * container passes everything on to the host's preferences, and the other keeps typed values in a
 * map in memory. Initialise or UseContainer has to run first, because the remaining calls reach
 * the container through Local(), which throws when there is none. Booleans and mangled integers
 * have no storage form of their own and travel as plain integers.
 */
#include "lib/utility/samples/datastore/datastore.h"

#include "host/errors/exceptions.h"
#include "host/store/prefs.h"

namespace Kovra::Examples {

// This container keeps a reference to the preferences object, which must therefore outlive it.
bool LocalPreferencesStorage::Has(std::string_view key) const { return prefs_.HasKey(key); }
void LocalPreferencesStorage::DeleteKey(std::string_view key) { prefs_.DeleteKey(key); }
void LocalPreferencesStorage::DeleteAll() { prefs_.DeleteAll(); }
void LocalPreferencesStorage::SetString(std::string_view key, std::string value) {
  prefs_.SetString(key, std::move(value));
}
std::string LocalPreferencesStorage::GetString(std::string_view key, std::string defaultValue) const {
  return prefs_.GetString(key, std::move(defaultValue));
}
void LocalPreferencesStorage::SetInt(std::string_view key, int32_t value) { prefs_.SetInt(key, value); }
int32_t LocalPreferencesStorage::GetInt(std::string_view key, int32_t defaultValue) const {
  return prefs_.GetInt(key, defaultValue);
}
void LocalPreferencesStorage::SetFloat(std::string_view key, float value) { prefs_.SetFloat(key, value); }
float LocalPreferencesStorage::GetFloat(std::string_view key, float defaultValue) const {
  return prefs_.GetFloat(key, defaultValue);
}
void LocalPreferencesStorage::Save() { prefs_.Save(); }

bool TemporaryPreferencesStorage::Has(std::string_view key) const { return values.contains(std::string(key)); }
// Erasing an absent key does nothing. The key is copied because the map looks up by std::string.
void TemporaryPreferencesStorage::DeleteKey(std::string_view key) { values.erase(std::string(key)); }

// A missing key gives the default, but a key holding another type throws instead of falling back:
// after SetInt("a", 1), GetFloat("a") raises the cast error.
template <class T>
T TemporaryPreferencesStorage::Read(std::string_view key, T defaultValue) const {
  const auto it = values.find(std::string(key));
  if (it == values.end()) return defaultValue;
  if (const T* value = std::get_if<T>(&it->second)) return *value;
  throw System::InvalidCastException("Specified cast is not valid.");
}

std::string TemporaryPreferencesStorage::GetString(std::string_view key, std::string defaultValue) const {
  return Read<std::string>(key, std::move(defaultValue));
}
int32_t TemporaryPreferencesStorage::GetInt(std::string_view key, int32_t defaultValue) const {
  return Read<int32_t>(key, defaultValue);
}
float TemporaryPreferencesStorage::GetFloat(std::string_view key, float defaultValue) const {
  return Read<float>(key, defaultValue);
}

// The container is set before Synchronize(), which reaches it through Local(). The flag comes
// last, so a call that throws on the way can be repeated.
void Datastore::Initialise(host::Prefs& prefs) {
  if (initialised) return;
  local = std::make_unique<LocalPreferencesStorage>(prefs);
  local->Initialise();
  Synchronize();
  initialised = true;
}

// Replaces the container whether or not one is in place, without saving the old one first. Passing
// null removes it and clears the flag, so a later Initialise() takes effect again; after a real
// container, Initialise() does nothing.
void Datastore::UseContainer(std::unique_ptr<DatastoreContainer> container) {
  local = std::move(container);
  if (local) local->Initialise();
  initialised = local != nullptr;
}

DatastoreContainer& Datastore::Local() {
  if (!local) throw System::InvalidOperationException("Datastore is used before Datastore.Initialise");
  return *local;
}

void Datastore::SetString(std::string_view key, std::string value, Location) {
  Local().SetString(key, std::move(value));
}
void Datastore::SetInt(std::string_view key, int32_t value, Location) { Local().SetInt(key, value); }
void Datastore::SetFloat(std::string_view key, float value, Location) { Local().SetFloat(key, value); }
// Booleans share the integer form, so GetBool on a key holding 5 gives true.
void Datastore::SetBool(std::string_view key, bool value, Location location) { SetInt(key, value ? 1 : 0, location); }
std::string Datastore::GetString(std::string_view key, std::string defaultValue) {
  return Local().GetString(key, std::move(defaultValue));
}
int32_t Datastore::GetInt(std::string_view key, int32_t defaultValue) { return Local().GetInt(key, defaultValue); }
float Datastore::GetFloat(std::string_view key, float defaultValue) { return Local().GetFloat(key, defaultValue); }
bool Datastore::GetBool(std::string_view key, bool defaultValue) { return GetInt(key, defaultValue ? 1 : 0) != 0; }

// Wrap-around arithmetic on the unsigned form: the largest value still round-trips.
void Datastore::SetMangledInt(std::string_view key, int32_t value, int32_t mangle, Location location) {
  // With value 5 and mangle 3 the sum is 8, and 3 ^ 8 stores 11. Reading undoes the steps in
  // reverse: 3 ^ 11 is 8, and 8 - 3 is 5.
  const uint32_t sum = static_cast<uint32_t>(value) + static_cast<uint32_t>(mangle);
  SetInt(key, static_cast<int32_t>(static_cast<uint32_t>(mangle) ^ sum), location);
}
// Needs the same mangle the value was written with. A missing key still reads as 0: the stored 0
// leaves the mangle itself after the XOR, and the subtraction cancels it.
int32_t Datastore::GetMangledInt(std::string_view key, int32_t mangle) {
  const uint32_t stored = static_cast<uint32_t>(GetInt(key, 0));
  return static_cast<int32_t>((static_cast<uint32_t>(mangle) ^ stored) - static_cast<uint32_t>(mangle));
}

bool Datastore::HasKey(std::string_view key) { return Local().Has(key); }
void Datastore::DeleteKey(std::string_view key) { Local().DeleteKey(key); }
void Datastore::DeleteAll() { Local().DeleteAll(); }
void Datastore::Save() { Local().Save(); }
void Datastore::Synchronize() { Local().Synchronize(); }

}  // namespace Kovra::Examples
