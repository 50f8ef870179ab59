#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lib/utility/samples/localization/language_code.h"

namespace host {
class Scene;
}

namespace Kovra::Examples {

// The settings asset: a JSON resource with "sheetTitles", "useSystemLanguagePerDefault"
// and "defaultLangCode".
struct LocalizationSettings {
  std::vector<std::string> sheetTitles;
  bool useSystemLanguagePerDefault = true;
  std::string defaultLangCode = "EN";

  // Upper-cases the code; an unknown name is logged and reads as EN.
  static LanguageCode GetLanguageEnum(std::string_view code);
};

// Class-wide localisation: picks a language at first use, loads that language's text
// sheets (XML text resources "Languages/<language>_<sheet>") and looks texts up by key.
class Language {
 public:
  static inline const std::string settingsAssetPath = "Assets/Resources/Languages/LocalizationSettings.asset";

  // Where the device language and the culture's two-letter name come from; the host's
  // answers unless a caller (a test, a settings screen) puts its own in place.
  static inline std::function<std::string()> systemLanguage;
  static inline std::function<std::string()> cultureTwoLetterName;
  // The scene that receives "ChangedLanguage"; none means nobody is told.
  static inline host::Scene* scene = nullptr;

  static const std::optional<LocalizationSettings>& settings();
  static void LoadAvailableLanguages();
  static std::vector<std::string> GetLanguages();
  static bool SwitchLanguage(std::string_view language);
  static bool SwitchLanguage(LanguageCode code);
  static void DoSwitch(LanguageCode code);
  static bool HasLanguageFile(std::string_view language, std::string_view sheetTitle);
  static std::string GetLanguageFileContents(std::string_view sheetTitle);
  static LanguageCode CurrentLanguage();
  // The texture name of the current language's picture of that name
  // ("Languages/Assets/<language>/<name>"), none when the language has no such picture.
  static std::optional<std::string> GetAsset(std::string_view name);
  // The text is returned for every language: right-to-left shaping is the renderer's job.
  static std::string Get(std::string_view key, bool fixArabic);
  static std::string Get(std::string_view key, std::string_view sheetTitle);
  // A literal sheet title would otherwise pick the bool overload.
  static std::string Get(std::string_view key, const char* sheetTitle) {
    return Get(key, std::string_view(sheetTitle));
  }
  static std::string TranslateWithColor(std::string text);
  static bool Has(std::string_view key);
  static bool Has(std::string_view key, std::string_view sheetTitle);
  // Receivers read the new language from CurrentLanguage(): the host's messages carry no
  // argument.
  static void SendMonoMessage(std::string_view methodName, size_t parameterCount);
  static LanguageCode LanguageNameToCode(std::string_view systemLanguage);

  // Forgets everything so that the next use starts up again (after new resources arrive).
  static void Restart();

 private:
  static void EnsureStarted();
  static void StartUp();
  static const std::string& FirstSheetTitle();
  static void ReadSheet(const std::string& title, const std::string& contents,
                        std::unordered_map<std::string, std::string>& entries);

  static inline bool started = false;
  static inline std::optional<LocalizationSettings> _settings;
  static inline std::vector<std::string> availableLanguages;
  static inline LanguageCode currentLanguage = LanguageCode::N;
  static inline std::unordered_map<std::string, std::unordered_map<std::string, std::string>> currentEntrySheets;
};

// The foundation's text helper the sheets go through: the five predefined entities,
// in a fixed order.
std::string UnescapeXML(std::string text);

}  // namespace Kovra::Examples
