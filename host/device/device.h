#pragma once

#include <string>
#include <string_view>

namespace host {

// What the game may ask about the machine it runs on. Answers come from the system once
// and stay the same for the whole run; a value the system does not give reads as
// "Unknown", never as an empty text.
class Device {
 public:
  static const std::string& Model();
  static const std::string& Name();
  static const std::string& OperatingSystem();
  // The system language by its English name ("English", "Italian", ...), taken from the
  // locale environment the way the C library picks it.
  static const std::string& SystemLanguage();

  // The English name of the language of a POSIX locale ("it_IT.UTF-8" -> "Italian");
  // "Unknown" for a locale it does not recognise and for "C" / "POSIX".
  static std::string LanguageOfLocale(std::string_view locale);
};

}  // namespace host
