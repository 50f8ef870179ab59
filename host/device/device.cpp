/*
 * Answers questions about the machine from the DMI product name, the host name, uname and the
 * locale variables. The getters without arguments work out their answer on the first call, in the
 * initializer of a static, and then return a reference to that same string, so a later change of
 * host name or environment isn't seen. LanguageOfLocale keeps nothing and can be called with any
 * locale text.
 */
#include "host/device/device.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>

namespace host {
namespace {

constexpr std::string_view kUnknown = "Unknown";

// Trims the end only; text made up entirely of whitespace becomes "Unknown" too.
std::string OrUnknown(std::string text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  return text.empty() ? std::string(kUnknown) : text;
}

// A file that can't be opened gives an empty string, which the caller has to handle.
std::string FirstLineOf(const char* path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

// The environment variables the C library consults for messages, in its order.
std::string LocaleFromEnvironment() {
  // The first variable that isn't empty wins, even if its language turns out not to be in the
  // table.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

struct LanguageCode {
  std::string_view code;
  std::string_view name;
};

constexpr std::array<LanguageCode, 31> kLanguages{{
    {"af", "Afrikaans"}, {"ar", "Arabic"},    {"bg", "Bulgarian"},  {"ca", "Catalan"},
    {"cs", "Czech"},     {"da", "Danish"},    {"de", "German"},     {"el", "Greek"},
    {"en", "English"},   {"es", "Spanish"},   {"et", "Estonian"},   {"fi", "Finnish"},
    {"fr", "French"},    {"he", "Hebrew"},    {"hu", "Hungarian"},  {"id", "Indonesian"},
    {"is", "Icelandic"}, {"it", "Italian"},   {"ja", "Japanese"},   {"ko", "Korean"},
    {"lt", "Lithuanian"}, {"lv", "Latvian"},  {"nl", "Dutch"},      {"no", "Norwegian"},
    {"pl", "Polish"},    {"pt", "Portuguese"}, {"ro", "Romanian"},  {"ru", "Russian"},
    {"sv", "Swedish"},   {"tr", "Turkish"},    {"zh", "Chinese"},
}};

}  // namespace

std::string Device::LanguageOfLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]: only the language part names the language.
  const size_t end = locale.find_first_of("_.@");
  // Without a separator, end is npos and the whole text is the code. "pt_BR.UTF-8" gives "pt" and
  // so Portuguese; "C.UTF-8" gives "c", which has no entry.
  std::string code(locale.substr(0, end));
  // The cast to unsigned char matters because tolower is undefined for negative values other than
  // EOF.
  for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Both written forms of Norwegian share the table's one entry.
  if (code == "nb" || code == "nn") code = "no";
  for (const LanguageCode& language : kLanguages) {
    if (language.code == code) return std::string(language.name);
  }
  return std::string(kUnknown);
}

const std::string& Device::Model() {
  static const std::string model = [] {
    std::string product = FirstLineOf("/sys/devices/virtual/dmi/id/product_name");
    // Tested before trimming: a missing or empty file reads as "Linux PC", but a line of blanks
    // reads as "Unknown".
    return product.empty() ? std::string("Linux PC") : OrUnknown(std::move(product));
  }();
  return model;
}

const std::string& Device::Name() {
  static const std::string name = [] {
    std::array<char, 256> buffer{};
    // Passing one byte less than the zeroed buffer holds keeps the text terminated even if the
    // name is cut off.
    if (gethostname(buffer.data(), buffer.size() - 1) != 0) return std::string(kUnknown);
    return OrUnknown(buffer.data());
  }();
  return name;
}

const std::string& Device::OperatingSystem() {
  static const std::string system = [] {
    utsname info{};
    if (uname(&info) != 0) return std::string(kUnknown);
    return OrUnknown(std::string(info.sysname) + " " + info.release);
  }();
  return system;
}

const std::string& Device::SystemLanguage() {
  static const std::string language = LanguageOfLocale(LocaleFromEnvironment());
  return language;
}

}  // namespace host
