#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/util/event.h"

namespace host {

// Texts by term in the current language. Each language's table is the resource
// "localization/<Language>" (assets/localization/English.json): an object from term to
// text, where nested objects spell their terms with "/" ({"LoseScreen": {"Best": ...}} is
// the term "LoseScreen/Best"). A table is loaded the first time its language is needed.
class Localization {
 public:
  static constexpr std::string_view kDefaultLanguage = "English";
  static constexpr std::string_view kFolder = "localization";

  Localization() = default;
  Localization(const Localization&) = delete;
  Localization& operator=(const Localization&) = delete;

  // The one the game uses.
  static Localization& Shared();

  const std::string& CurrentLanguage() const { return current_; }
  // Makes the language current and raises LanguageChanged, also when it already was
  // current, so every listener re-reads its texts. A language without a table still
  // becomes current (its terms then read as themselves). Names are plain words: one that
  // could reach outside the localisation folder is refused with a warning (false).
  bool SetCurrentLanguage(std::string_view language);
  Event<>& LanguageChanged() { return languageChanged_; }

  // The term's text in the current language. A term the table lacks reads as the term
  // itself, with one warning per language and term.
  std::string Translate(std::string_view term);
  // The term's text in a given language, nothing when that language lacks it.
  std::optional<std::string> TranslateIn(std::string_view term, std::string_view language);
  bool HasTerm(std::string_view term);
  // Every term of a language's table, in order; none when the language has no table.
  std::vector<std::string> Terms(std::string_view language);

  // Installs a language's table from JSON in the file's form, replacing any loaded one.
  void SetTable(std::string_view language, const nlohmann::json& terms);
  // Forgets the loaded tables, so the next look-up reads them again.
  void ReloadTables();

  static bool IsValidLanguageName(std::string_view language);

 private:
  using Table = std::map<std::string, std::string, std::less<>>;
  const Table& TableOf(std::string_view language);

  std::string current_{kDefaultLanguage};
  std::map<std::string, Table, std::less<>> tables_;
  std::set<std::string, std::less<>> warned_;
  Event<> languageChanged_;
};

}  // namespace host
