/*
 * Maps each typed save and load onto the integer, float and text entries of the preferences store.
 * Saves write the entry and then pass through Commit; loads go through the readers, which tell a
 * missing entry from one of the wrong kind before the default is applied. Only objects pass
 * through the serializer and the crypter, so both must be set the same way for a load as for the
 * save that wrote the entry. The storer does not own either of them or the preferences, and all
 * must outlive its use of them.
 */
#include "foundation/store/storers/prefs_storer.h"

#include <exception>
#include <string>

#include "foundation/helpers/int_text.h"
#include "foundation/text/cached_stringed_ints.h"
#include "host/log/log.h"
#include "host/store/prefs.h"

namespace Morvane::Persistency::Internal::Storers {

namespace {

// The reference points into a shared cache that can evict texts as other numbers are formatted, so
// use it at once and do not keep it.
const std::string& KeyText(int32_t key) { return CachedStringedInts::ToStringFast(key); }

// Only logs: the damaged entry stays in the store, so later loads report it again until it is
// overwritten or deleted.
void ReportDamaged(int32_t key, std::string_view what, std::string_view why) {
  host::Log::Error("JData: the " + std::string(what) + " under key " + KeyText(key) + " cannot be read back (" +
                   std::string(why) + "); the default is used");
}

}  // namespace

// Without autoCommit a change waits in the preferences until CommitChanges or a later call that
// commits. Save takes no key, so that call covers the waiting changes too.
void PrefsStorer::Commit(bool autoCommit) {
  if (autoCommit) prefs_.Save();
}

void PrefsStorer::CommitChanges() { prefs_.Save(); }

std::string PrefsStorer::Encrypt(std::string_view text) const {
  return _crypter != nullptr ? _crypter->Encrypt(text) : std::string(text);
}

std::string PrefsStorer::Decrypt(std::string_view text) const {
  return _crypter != nullptr ? _crypter->Decrypt(text) : std::string(text);
}

void PrefsStorer::Save(int32_t key, const nlohmann::json& value, bool autoCommit) {
  try {
    if (_serializer == nullptr) throw std::logic_error("no serializer is set");
    // The text is fully built before SetString runs, so a failure in the serializer or crypter
    // leaves the previous entry as it was.
    prefs_.SetString(KeyText(key), Encrypt(_serializer->Serialize(value)));
    Commit(autoCommit);
  } catch (const std::exception& e) {
    host::Log::Error(std::string("JSave save failed: ") + e.what());
  }
}

std::optional<nlohmann::json> PrefsStorer::Load(int32_t key) {
  // A missing key is normal and returns before the try block, so nothing is logged for it, even
  // with no serializer set.
  if (!prefs_.HasKey(KeyText(key))) return std::nullopt;
  try {
    if (_serializer == nullptr) throw std::logic_error("no serializer is set");
    const auto text = ReadText(key, "object");
    if (!text) throw std::invalid_argument("the entry is not a text");
    return _serializer->Deserialize(Decrypt(*text));
  } catch (const std::exception& e) {
    host::Log::Error(std::string("JSave load failed: ") + e.what());
    return std::nullopt;
  }
}

void PrefsStorer::SaveInt(int32_t key, int32_t value, bool autoCommit) {
  prefs_.SetInt(KeyText(key), value);
  Commit(autoCommit);
}

void PrefsStorer::SaveFloat(int32_t key, float value, bool autoCommit) {
  prefs_.SetFloat(KeyText(key), value);
  Commit(autoCommit);
}

void PrefsStorer::SaveString(int32_t key, const std::string& value, bool autoCommit) {
  prefs_.SetString(KeyText(key), value);
  Commit(autoCommit);
}

void PrefsStorer::SaveBool(int32_t key, bool value, bool autoCommit) { SaveInt(key, value ? 1 : 0, autoCommit); }

void PrefsStorer::SaveEnum(int32_t key, int32_t value, bool autoCommit) { SaveInt(key, value, autoCommit); }

void PrefsStorer::SaveTimeSpan(int32_t key, System::TimeSpan value, bool autoCommit) {
  // Ticks go into a text because 32 bits are too few: at 10,000,000 ticks a second they would
  // overflow after about 214 seconds.
  SaveString(key, std::to_string(value.Ticks()), autoCommit);
}

void PrefsStorer::SaveDateTime(int32_t key, System::DateTime value, bool autoCommit) {
  SaveString(key, std::to_string(value.Ticks()), autoCommit);
}

void PrefsStorer::SaveArray(int32_t key, const std::string& joinedElements, bool autoCommit) {
  SaveString(key, joinedElements, autoCommit);
}

std::optional<int32_t> PrefsStorer::ReadInt(int32_t key, std::string_view what) {
  const std::string& text = KeyText(key);
  if (!prefs_.HasKey(text)) return std::nullopt;
  // A non-zero answer cannot be the fallback, so one read settles it. A stored 0 answers 0 and 0,
  // an entry of another kind 0 and 1.
  const int32_t value = prefs_.GetInt(text, 0);
  // The store answers the fallback for an entry of another kind; two fallbacks tell it
  // from a stored value.
  if (value == 0 && prefs_.GetInt(text, 1) == 1) {
    ReportDamaged(key, what, "not an integer entry");
    return std::nullopt;
  }
  return value;
}

std::optional<std::string> PrefsStorer::ReadText(int32_t key, std::string_view what) {
  const std::string& text = KeyText(key);
  if (!prefs_.HasKey(text)) return std::nullopt;
  std::string value = prefs_.GetString(text, std::string());
  // The same double read as in ReadInt, with an empty text as the doubtful answer. A text really
  // stored empty is returned as a value, not as missing.
  if (value.empty() && prefs_.GetString(text, std::string("\x01")) == "\x01") {
    ReportDamaged(key, what, "not a text entry");
    return std::nullopt;
  }
  return value;
}

std::optional<int64_t> PrefsStorer::ReadTicks(int32_t key, std::string_view what) {
  const auto text = ReadText(key, what);
  if (!text) return std::nullopt;
  const auto ticks = Morvane::Library::Zidovaz::ParseInt64(*text);
  if (!ticks) ReportDamaged(key, what, "'" + *text + "' is not a tick count");
  return ticks;
}

int32_t PrefsStorer::LoadInt(int32_t key, int32_t defaultValue) { return ReadInt(key, "int").value_or(defaultValue); }

float PrefsStorer::LoadFloat(int32_t key, float defaultValue) {
  const std::string& text = KeyText(key);
  if (!prefs_.HasKey(text)) return defaultValue;
  const float value = prefs_.GetFloat(text, 0.0f);
  if (value == 0.0f && prefs_.GetFloat(text, 1.0f) == 1.0f) {
    ReportDamaged(key, "float", "not a float entry");
    return defaultValue;
  }
  return value;
}

std::string PrefsStorer::LoadString(int32_t key, const std::string& defaultValue) {
  return ReadText(key, "text").value_or(defaultValue);
}

bool PrefsStorer::LoadBool(int32_t key, bool defaultValue) {
  const auto value = ReadInt(key, "bool");
  // Only 1 is true: any other stored integer, such as 2, reads as false and not as the default.
  return value ? *value == 1 : defaultValue;
}

int32_t PrefsStorer::LoadEnum(int32_t key, int32_t defaultValue) {
  return ReadInt(key, "enumeration").value_or(defaultValue);
}

System::TimeSpan PrefsStorer::LoadTimeSpan(int32_t key, System::TimeSpan defaultValue) {
  const auto ticks = ReadTicks(key, "time span");
  return ticks ? System::TimeSpan(*ticks) : defaultValue;
}

System::DateTime PrefsStorer::LoadDateTime(int32_t key, System::DateTime defaultValue) {
  // The default loses its kind too, so callers get an unspecified date whether or not an entry was
  // found.
  const System::DateTime fallback(defaultValue.Ticks(), System::DateTimeKind::Unspecified);
  const auto ticks = ReadTicks(key, "date");
  if (!ticks) return fallback;
  // A text such as \"-5\" parses as a tick count but is no date, so the range is checked before a
  // DateTime is built from it.
  if (!System::DateTime::IsValidTicks(*ticks)) {
    ReportDamaged(key, "date", "tick count outside the years 1 to 9999");
    return fallback;
  }
  return System::DateTime(*ticks, System::DateTimeKind::Unspecified);
}

std::optional<std::string> PrefsStorer::LoadArray(int32_t key) { return ReadText(key, "array"); }

void PrefsStorer::Delete(int32_t key, bool autoCommit) {
  prefs_.DeleteKey(KeyText(key));
  Commit(autoCommit);
}

void PrefsStorer::DeleteAll(bool autoCommit) {
  prefs_.DeleteAll();
  Commit(autoCommit);
}

bool PrefsStorer::Exists(int32_t key) { return prefs_.HasKey(KeyText(key)); }

}  // namespace Morvane::Persistency::Internal::Storers
