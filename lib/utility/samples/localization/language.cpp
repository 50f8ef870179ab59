/*
 * Chooses a language, loads its text sheets into memory and answers lookups by sheet title and
 * key. The public lookups call EnsureStarted, so the first of them runs StartUp, which lists the
 * languages that have files and picks one through SwitchLanguage. DoSwitch then replaces the
 * loaded sheets, swaps localized pictures and broadcasts the change through the scene. All state
 * is static and has no locking, so calls from several threads need outside ordering.
 */
#include "lib/utility/samples/localization/language.h"
#include "lib/utility/samples/localization/localized_asset.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "host/device/device.h"
#include "host/log/log.h"
#include "host/resources/resources.h"
#include "host/scene/ref.h"
#include "host/scene/scene.h"
#include "host/util/named_methods.h"
#include "lib/utility/general/objects/scene_object_extensions.h"
#include "lib/utility/samples/datastore/data_keys.h"

namespace Kovra::Examples {
namespace {

// The search resumes after the inserted text, so a replacement is not scanned again and the loop
// ends even when `to` contains `from`. `from` must not be empty, since an empty string matches at
// every position.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

std::string Trim(std::string_view text) {
  const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!text.empty() && isSpace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && isSpace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return std::string(text);
}

// Sheets come from resource files and downloads; deeper elements make a sheet unreadable,
// which keeps the recursive text collection below far from the stack's end.
constexpr int kMaxSheetDepth = 64;

bool NestedTooDeep(pugi::xml_document& document) {
  struct DepthWalker : pugi::xml_tree_walker {
    bool tooDeep = false;
    bool for_each(pugi::xml_node&) override {
      // Top-level nodes have depth 0, so 63 is the deepest level accepted. Returning false stops
      // the traversal, which keeps tooDeep from being overwritten by a later, shallower node.
      tooDeep = depth() >= kMaxSheetDepth;
      return !tooDeep;
    }
  } walker;
  document.traverse(walker);
  return walker.tooDeep;
}

// Joins text and CDATA in document order, including text inside nested elements, so markup within
// an entry is dropped but its words stay.
void CollectText(const pugi::xml_node& node, std::string& out) {
  for (const pugi::xml_node& child : node.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
      out += child.value();
    else if (child.type() == pugi::node_element)
      CollectText(child, out);
  }
}

std::string CultureFromEnvironment() {
  // The first variable that is set and not empty decides, even if a later one names a real
  // language. "de_DE.UTF-8" gives "de", while "C.UTF-8" gives "iv", the value StartUp reads as no
  // known culture.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    const std::string locale(value);
    if (locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return "iv";
    std::string two = locale.substr(0, 2);
    std::transform(two.begin(), two.end(), two.begin(), [](unsigned char c) { return std::tolower(c); });
    return two;
  }
  return "iv";
}

// A receiver may destroy its object, a sibling or an ancestor at once: the children are
// held by handle from after the object's own message, one gone meanwhile is skipped, and
// the walk ends with its object.
void Broadcast(host::SceneObject& object, std::string_view methodName) {
  // An inactive object shuts out its whole subtree, not just itself.
  if (!object.ActiveInHierarchy()) return;
  const host::Ref<host::SceneObject> self(&object);
  host::SendMessage(object, methodName);
  if (!self) return;
  Kovra::Extensions::detail::ForEachChild(object, [methodName](host::SceneObject& child) { Broadcast(child, methodName); });
}

}  // namespace

std::string UnescapeXML(std::string text) {
  if (text.empty()) return text;
  ReplaceAll(text, "&apos;", "'");
  ReplaceAll(text, "&quot;", "\"");
  ReplaceAll(text, "&gt;", ">");
  ReplaceAll(text, "&lt;", "<");
  // The ampersand goes last so that one call removes one level of escaping: "&amp;lt;" becomes
  // "&lt;". Done first, it would produce "&lt;" early and the later step would turn that into "<".
  ReplaceAll(text, "&amp;", "&");
  return text;
}

// The position in kLanguageCodeNames is the enum value, so the index is cast directly. "pt_br"
// gives PT_BR, but "pt-BR" with a hyphen matches nothing and gives EN.
LanguageCode LocalizationSettings::GetLanguageEnum(std::string_view code) {
  std::string upper(code);
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  for (int32_t i = 0; i < kLanguageCodeCount; ++i)
    if (kLanguageCodeNames[static_cast<size_t>(i)] == upper) return static_cast<LanguageCode>(i);
  host::Log::Error("ERORR: There is no language: [" + upper + "]");
  return LanguageCode::EN;
}

const std::optional<LocalizationSettings>& Language::settings() {
  // Only a successful load is cached. While the resource is missing or is not a JSON object, each
  // call tries again and returns an empty optional.
  if (!_settings) {
    const std::string path = settingsAssetPath;
    // Reduces the asset path to its bare file name:
    // "Assets/Resources/Languages/LocalizationSettings.asset" is loaded as
    // "Languages/LocalizationSettings".
    std::string file = path.substr(path.find_last_of('/') + 1);
    file = file.substr(0, file.find_last_of('.'));
    const auto json = host::Resources::LoadJson("Languages/" + file);
    if (json && json->is_object()) {
      LocalizationSettings loaded;
      if (const auto it = json->find("sheetTitles"); it != json->end() && it->is_array())
        for (const auto& title : *it)
          if (title.is_string()) loaded.sheetTitles.push_back(title.get<std::string>());
      loaded.useSystemLanguagePerDefault = json->value("useSystemLanguagePerDefault", true);
      // The authored default stands; a missing one is English.
      if (const auto it = json->find("defaultLangCode"); it != json->end() && it->is_string())
        loaded.defaultLangCode = it->get<std::string>();
      _settings = std::move(loaded);
    }
  }
  return _settings;
}

// The reference points into _settings or to the static empty string, so a caller must not keep it
// across Restart.
const std::string& Language::FirstSheetTitle() {
  static const std::string none;
  const auto& s = settings();
  return s && !s->sheetTitles.empty() ? s->sheetTitles.front() : none;
}

void Language::LoadAvailableLanguages() {
  availableLanguages.clear();
  const auto& s = settings();
  if (!s || s->sheetTitles.empty()) {
    host::Log::Info("None available");
    return;
  }
  // Only the first sheet is probed; a language that has just later sheets does not count as
  // available. The list keeps the order of kLanguageCodeNames, which decides the emergency choice
  // in SwitchLanguage.
  for (std::string_view name : kLanguageCodeNames)
    if (HasLanguageFile(name, s->sheetTitles.front())) availableLanguages.emplace_back(name);
}

std::vector<std::string> Language::GetLanguages() {
  EnsureStarted();
  return availableLanguages;
}

bool Language::SwitchLanguage(std::string_view language) {
  return SwitchLanguage(LocalizationSettings::GetLanguageEnum(language));
}

bool Language::SwitchLanguage(LanguageCode code) {
  EnsureStarted();
  const std::string name(LanguageName(code));
  if (std::find(availableLanguages.begin(), availableLanguages.end(), name) != availableLanguages.end()) {
    DoSwitch(code);
    return true;
  }
  host::Log::Error("Could not switch from language " + std::string(LanguageName(currentLanguage)) + " to " + name);
  // With no language chosen yet, the first available one is loaded so that lookups have texts. The
  // result is still false, because the requested language was not the one loaded. If a language is
  // already active, a failed switch leaves it and its sheets untouched.
  if (currentLanguage == LanguageCode::N) {
    if (!availableLanguages.empty()) {
      DoSwitch(LocalizationSettings::GetLanguageEnum(availableLanguages.front()));
      host::Log::Error("Switched to " + std::string(LanguageName(currentLanguage)) + " instead");
    } else {
      host::Log::Error("Please verify that you have the file: Resources/Languages/" + name);
    }
  }
  return false;
}

void Language::ReadSheet(const std::string& title, const std::string& contents,
                         std::unordered_map<std::string, std::string>& entries) {
  // pugixml resolves only the predefined entities and never expands a document type's
  // own, so a sheet cannot grow by entity tricks.
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(contents.data(), contents.size(),
                                                             pugi::parse_default, pugi::encoding_utf8);
  // The depth is checked only after a successful parse. Either problem leaves before anything is
  // stored, so a broken sheet adds no partial entries.
  const std::string problem = !parsed                  ? std::string(parsed.description())
                              : NestedTooDeep(document) ? "elements nested deeper than " +
                                                              std::to_string(kMaxSheetDepth) + " levels"
                                                        : std::string();
  if (!problem.empty()) {
    host::Log::Error("The language sheet " + title + " of " + std::string(LanguageName(currentLanguage)) +
                     " is not readable XML: " + problem);
    return;
  }
  struct Walker : pugi::xml_tree_walker {
    std::unordered_map<std::string, std::string>* entries = nullptr;
    bool for_each(pugi::xml_node& node) override {
      if (node.type() != pugi::node_element || std::string_view(node.name()) != "entry") return true;
      // The first attribute is the key whatever its name is, so attribute order matters in an
      // entry. When two entries share a key, the later one wins.
      const pugi::xml_attribute key = node.first_attribute();
      if (!key) return true;  // nothing to file the text under
      std::string text;
      CollectText(node, text);
      (*entries)[key.value()] = UnescapeXML(Trim(text));
      return true;
    }
  } walker;
  walker.entries = &entries;
  document.traverse(walker);
}

void Language::DoSwitch(LanguageCode code) {
  DataKeys::LastLanguage(std::string(LanguageName(code)));
  // This must come before the sheets are read, because GetLanguageFileContents builds the file
  // name from currentLanguage.
  currentLanguage = code;
  currentEntrySheets.clear();
  if (const auto& s = settings()) {
    for (const std::string& title : s->sheetTitles) {
      // The sheet is registered even if its file is missing or unreadable. A lookup in it then
      // returns the marked key instead of reporting an unknown sheet.
      auto& entries = currentEntrySheets[title];
      entries.clear();
      const std::string contents = GetLanguageFileContents(title);
      if (!contents.empty()) ReadSheet(title, contents, entries);
    }
  }
  // Pictures and the message come after the sheets, so a receiver that calls Get already sees the
  // new texts.
  if (scene != nullptr) LocalizedAsset::LocalizeAll(*scene);
  SendMonoMessage("ChangedLanguage", 1);
}

bool Language::HasLanguageFile(std::string_view language, std::string_view sheetTitle) {
  return host::Resources::Exists("Languages/" + std::string(language) + "_" + std::string(sheetTitle));
}

std::string Language::GetLanguageFileContents(std::string_view sheetTitle) {
  const std::string name = "Languages/" + std::string(LanguageName(currentLanguage)) + "_" + std::string(sheetTitle);
  // A missing file and an empty one both come back as an empty string, and DoSwitch skips parsing
  // for either.
  if (!host::Resources::Exists(name)) return {};
  return host::Resources::LoadText(name).value_or("");
}

LanguageCode Language::CurrentLanguage() {
  EnsureStarted();
  return currentLanguage;
}

std::string Language::Get(std::string_view key, bool /*fixArabic*/) {
  EnsureStarted();
  return Get(key, FirstSheetTitle());
}

std::string Language::Get(std::string_view key, std::string_view sheetTitle) {
  EnsureStarted();
  if (key.empty()) return {};
  const auto sheet = currentEntrySheets.find(std::string(sheetTitle));
  if (sheet == currentEntrySheets.end()) {
    host::Log::Error("The sheet with title \"" + std::string(sheetTitle) + "\" does not exist!");
    return {};
  }
  const auto entry = sheet->second.find(std::string(key));
  if (entry != sheet->second.end()) return TranslateWithColor(entry->second);
  // An unknown key stays visible on screen: "title" comes back as "#!#title#!#". An empty key or
  // an unknown sheet gives an empty string instead.
  return "#!#" + std::string(key) + "#!#";
}

std::string Language::TranslateWithColor(std::string text) {
  // The closing mark decides whether anything is converted: "[C-FF0000-C]Hi[-]" becomes
  // "<color=FF0000>Hi</color>", while the same text without "[-]" is returned unchanged.
  if (text.find("[-]") == std::string::npos) return text;
  ReplaceAll(text, "[C-", "<color=");
  ReplaceAll(text, "-C]", ">");
  ReplaceAll(text, "[-]", "</color>");
  return text;
}

bool Language::Has(std::string_view key) {
  EnsureStarted();
  return Has(key, FirstSheetTitle());
}

bool Language::Has(std::string_view key, std::string_view sheetTitle) {
  EnsureStarted();
  const auto sheet = currentEntrySheets.find(std::string(sheetTitle));
  // Unlike Get, a missing sheet is simply false here and is not logged.
  return sheet != currentEntrySheets.end() && sheet->second.contains(std::string(key));
}

void Language::SendMonoMessage(std::string_view methodName, size_t parameterCount) {
  // The count serves only this check; the message is still sent after the error.
  if (parameterCount >= 2) host::Log::Error("We cannot pass more than one argument currently!");
  if (scene == nullptr) return;
  // Roots held by handle too: a receiver that destroys its root must not hide the next.
  const host::Scene::WalkScope walk(*scene);
  // All roots are collected before the first message, since a receiver may change the scene's root
  // list during the loop.
  std::vector<host::Ref<host::SceneObject>> roots;
  roots.reserve(scene->RootCount());
  for (size_t i = 0; i < scene->RootCount(); ++i) roots.emplace_back(&scene->Root(i));
  for (const host::Ref<host::SceneObject>& root : roots) {
    if (host::SceneObject* live = root.Get()) Broadcast(*live, methodName);
  }
}

LanguageCode Language::LanguageNameToCode(std::string_view language) {
  static const std::unordered_map<std::string_view, LanguageCode> table = {
      {"Afrikaans", LanguageCode::AF}, {"Arabic", LanguageCode::AR},     {"Basque", LanguageCode::EU},
      {"Belarusian", LanguageCode::BE}, {"Bulgarian", LanguageCode::BG}, {"Catalan", LanguageCode::CA},
      {"Chinese", LanguageCode::ZH},   {"Czech", LanguageCode::CS},      {"Danish", LanguageCode::DA},
      {"Dutch", LanguageCode::NL},     {"English", LanguageCode::EN},    {"Estonian", LanguageCode::ET},
      {"Faroese", LanguageCode::FO},   {"Finnish", LanguageCode::FI},    {"French", LanguageCode::FR},
      {"German", LanguageCode::DE},    {"Greek", LanguageCode::EL},      {"Hebrew", LanguageCode::HE},
      {"Hungarian", LanguageCode::HU}, {"Icelandic", LanguageCode::IS},  {"Indonesian", LanguageCode::ID},
      {"Italian", LanguageCode::IT},   {"Japanese", LanguageCode::JA},   {"Korean", LanguageCode::KO},
      {"Latvian", LanguageCode::LV},   {"Lithuanian", LanguageCode::LT}, {"Norwegian", LanguageCode::NO},
      {"Polish", LanguageCode::PL},    {"Portuguese", LanguageCode::PT}, {"Romanian", LanguageCode::RO},
      {"Russian", LanguageCode::RU},   {"Serbo-Croatian", LanguageCode::SH}, {"Slovak", LanguageCode::SK},
      {"Slovenian", LanguageCode::SL}, {"Spanish", LanguageCode::ES},    {"Swedish", LanguageCode::SV},
      {"Thai", LanguageCode::TH},      {"Turkish", LanguageCode::TR},    {"Ukrainian", LanguageCode::UK},
      {"Vietnamese", LanguageCode::VI}};
  // The match is exact and case-sensitive. N tells StartUp to try the culture name next.
  const auto it = table.find(language);
  return it == table.end() ? LanguageCode::N : it->second;
}

// Keeps the scene and the two language callbacks, which callers have set from outside; only loaded
// and chosen data is dropped.
void Language::Restart() {
  started = false;
  _settings.reset();
  availableLanguages.clear();
  currentLanguage = LanguageCode::N;
  currentEntrySheets.clear();
}

void Language::EnsureStarted() {
  if (started) return;
  // Set before StartUp runs, because StartUp calls SwitchLanguage, which calls EnsureStarted
  // again. Set afterwards, the two would recurse without end.
  started = true;
  StartUp();
}

void Language::StartUp() {
  LoadAvailableLanguages();
  const auto& s = settings();
  const LanguageCode fallback = LocalizationSettings::GetLanguageEnum(s ? s->defaultLangCode : "EN");
  const auto available = [](LanguageCode code) {
    const std::string name(LanguageName(code));
    return std::find(availableLanguages.begin(), availableLanguages.end(), name) != availableLanguages.end();
  };
  const std::string last = DataKeys::LastLanguage();
  // The remembered language wins over the device's, but only while its files are still there.
  if (!last.empty() && std::find(availableLanguages.begin(), availableLanguages.end(), last) != availableLanguages.end()) {
    SwitchLanguage(std::string_view(last));
    return;
  }
  LanguageCode code = LanguageNameToCode(systemLanguage ? systemLanguage() : host::Device::SystemLanguage());
  if (code == LanguageCode::N) {
    const std::string culture = cultureTwoLetterName ? cultureTwoLetterName() : CultureFromEnvironment();
    if (culture != "iv") code = LocalizationSettings::GetLanguageEnum(culture);
  }
  // If the device language has no files, English tries EN_GB and Portuguese tries PT_BR before the
  // configured default. A Portuguese device with only PT_BR sheets therefore gets PT_BR. Should
  // the default lack files too, SwitchLanguage takes the first available language.
  LanguageCode choice = fallback;
  if (available(code))
    choice = code;
  else if (code == LanguageCode::EN)
    choice = available(LanguageCode::EN_GB) ? LanguageCode::EN_GB : fallback;
  else if (code == LanguageCode::PT)
    choice = available(LanguageCode::PT_BR) ? LanguageCode::PT_BR : fallback;
  SwitchLanguage(choice);
}

}  // namespace Kovra::Examples
