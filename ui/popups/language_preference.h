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
  // At start-up: the stored language; without one, the device's (named as the device
  // names languages, "Spanish") when the game has it, as a phone starts in its settings'
  // language. The device's language is not stored: only the player's choice is.
  static void ApplyStartLanguage(std::string_view deviceLanguage);
  // The game's language for a device language; none when the game does not have it.
  static std::optional<std::string_view> ForDeviceLanguage(std::string_view deviceLanguage);
  // Makes the language current and stores it without commit.
  static void Choose(std::string_view language);
  static std::optional<size_t> IndexOf(std::string_view language);
};
