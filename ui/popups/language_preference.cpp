/*
 * Reads and writes the chosen language in the key store and hands it to the shared localization.
 * Start-up prefers the stored choice and falls back on a match for the device's language; when
 * neither exists, the current language is left alone. Choosing sets the language first and then
 * stores it.
 */
#include "ui/popups/language_preference.h"

#include "foundation/store/jdata.h"
#include "foundation/store/pg_keys.h"
#include "host/loc/localization.h"

using Morvane::Persistency::JData;

void LanguagePreference::ApplyStoredLanguage() {
  if (!JData::Exists(PGKeys::xLanguage::ChosenLang)) return;
  host::Localization& localization = host::Localization::Shared();
  // The current language is the fallback value, so a failed load changes nothing.
  localization.SetCurrentLanguage(JData::LoadString(PGKeys::xLanguage::ChosenLang, localization.CurrentLanguage()));
}

void LanguagePreference::ApplyStartLanguage(std::string_view deviceLanguage) {
  if (JData::Exists(PGKeys::xLanguage::ChosenLang)) {
    ApplyStoredLanguage();
  } else if (const auto language = ForDeviceLanguage(deviceLanguage)) {
    host::Localization::Shared().SetCurrentLanguage(*language);
  }
}

std::optional<std::string_view> LanguagePreference::ForDeviceLanguage(std::string_view deviceLanguage) {
  if (deviceLanguage.empty()) return std::nullopt;
  // The game's names add the variety in brackets: "Spanish (Spain)" is the Spanish it has.
  for (std::string_view language : Languages) {
    // The rest must begin with a space and a bracket: "Spanish" matches "Spanish (Spain)", while
    // "Span" does not.
    if (language == deviceLanguage ||
        (language.starts_with(deviceLanguage) && language.substr(deviceLanguage.size()).starts_with(" ("))) {
      return language;
    }
  }
  return std::nullopt;
}

void LanguagePreference::Choose(std::string_view language) {
  host::Localization& localization = host::Localization::Shared();
  localization.SetCurrentLanguage(language);
  // Stores what the localization reports after the change, not the argument.
  JData::SaveString(PGKeys::xLanguage::ChosenLang, localization.CurrentLanguage());
}

std::optional<size_t> LanguagePreference::IndexOf(std::string_view language) {
  for (size_t i = 0; i < Languages.size(); ++i) {
    if (Languages[i] == language) return i;
  }
  return std::nullopt;
}
