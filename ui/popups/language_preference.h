#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The player's chosen language, stored under its localisation name. It is applied at
// start-up, so the choice survives a restart instead of waiting for the language popup.
class LanguagePreference {
 public:
  // The popup's languages, in its button order.
  static constexpr std::array<std::string_view, 8> Languages{
      "English", "Italian", "German", "French", "Spanish (Spain)", "Portuguese (Brazil)", "Russian", "Polish"};

  LanguagePreference() = delete;

  // Makes the stored language current, when one is stored.
  static void ApplyStoredLanguage();
  // Makes the language current and stores it without commit.
  static void Choose(std::string_view language);
  static std::optional<size_t> IndexOf(std::string_view language);
};
