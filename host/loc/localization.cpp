/*
 * Looks up texts by term in per-language tables, each read from a JSON resource on first need and
 * flattened into a sorted map. Look-ups go through TableOf, which fills the cache; SetTable writes
 * to the same cache, so a table installed there is used in place of the resource until
 * ReloadTables. Neither of those two raises LanguageChanged, so listeners re-read their texts only
 * after SetCurrentLanguage. Even a look-up can change the cache and nothing here locks it, so
 * calls from different threads must not overlap.
 */
#include "host/loc/localization.h"

#include <cctype>

#include "host/log/log.h"
#include "host/resources/resources.h"

namespace host {
namespace {

using Table = std::map<std::string, std::string, std::less<>>;

// Two spellings can give one term, and the later one wins. Keys come in sorted order, so {"A":
// {"B": "y"}, "A/B": "x"} first stores "y" under "A/B" and then replaces it with "x".
void Flatten(const nlohmann::json& node, const std::string& prefix, std::string_view language, Table& out) {
  for (const auto& [key, value] : node.items()) {
    const std::string term = prefix.empty() ? key : prefix + "/" + key;
    if (value.is_string()) {
      out[term] = value.get<std::string>();
    } else if (value.is_object()) {
      Flatten(value, term, language, out);
    } else {
      Log::Warning("Localisation term '" + term + "' of " + std::string(language) + " is not a text; ignored",
                   "Localization");
    }
  }
}

Table ParseTable(const nlohmann::json& terms, std::string_view language) {
  Table table;
  if (!terms.is_object()) {
    Log::Warning("Localisation table of " + std::string(language) + " is not an object of terms", "Localization");
    return table;
  }
  Flatten(terms, {}, language, table);
  return table;
}

}  // namespace

Localization& Localization::Shared() {
  static Localization shared;
  return shared;
}

bool Localization::IsValidLanguageName(std::string_view language) {
  if (language.empty() || language.size() > 64) return false;
  for (char c : language) {
    // The name becomes part of a resource path, so separators and dots are left out: "../x" fails
    // at its first character. The cast is needed because isalnum is undefined for negative char
    // values.
    const bool plain = std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '-' || c == '_' ||
                       c == '(' || c == ')';
    if (!plain) return false;
  }
  return true;
}

bool Localization::SetCurrentLanguage(std::string_view language) {
  if (!IsValidLanguageName(language)) {
    Log::Warning("Refused the language name '" + std::string(language) + "'", "Localization");
    return false;
  }
  current_ = std::string(language);
  // Raised after the new name is stored, because listeners call Translate from their handlers and
  // must get the new language.
  languageChanged_.Raise();
  return true;
}

// The returned reference survives the loading of other languages, since a std::map does not move
// its nodes; ReloadTables ends it.
const Localization::Table& Localization::TableOf(std::string_view language) {
  if (auto found = tables_.find(language); found != tables_.end()) return found->second;
  Table table;
  if (IsValidLanguageName(language)) {
    const std::string name = std::string(kFolder) + "/" + std::string(language);
    if (std::optional<nlohmann::json> json = Resources::LoadJson(name)) table = ParseTable(*json, language);
  }
  // Stored even when empty, so a missing table is looked for once, not at every term.
  return tables_.emplace(std::string(language), std::move(table)).first->second;
}

std::string Localization::Translate(std::string_view term) {
  const Table& table = TableOf(current_);
  if (auto found = table.find(term); found != table.end()) return found->second;
  // A language name cannot contain a newline, so two different pairs of language and term never
  // share a key.
  std::string key = current_ + "\n" + std::string(term);
  if (warned_.insert(std::move(key)).second) {
    Log::Warning("No text for the term '" + std::string(term) + "' in " + current_, "Localization");
  }
  return std::string(term);
}

std::optional<std::string> Localization::TranslateIn(std::string_view term, std::string_view language) {
  const Table& table = TableOf(language);
  if (auto found = table.find(term); found != table.end()) return found->second;
  return std::nullopt;
}

bool Localization::HasTerm(std::string_view term) {
  const Table& table = TableOf(current_);
  return table.find(term) != table.end();
}

std::vector<std::string> Localization::Terms(std::string_view language) {
  std::vector<std::string> terms;
  for (const auto& [term, text] : TableOf(language)) terms.push_back(term);
  return terms;
}

void Localization::SetTable(std::string_view language, const nlohmann::json& terms) {
  tables_[std::string(language)] = ParseTable(terms, language);
}

void Localization::ReloadTables() {
  tables_.clear();
  // Warnings start afresh too, so a term still missing after the reload is reported again.
  warned_.clear();
}

}  // namespace host
