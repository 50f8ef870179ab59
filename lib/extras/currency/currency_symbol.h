#pragma once

#include <span>
#include <string>
#include <string_view>

namespace Morvane::Globalization {

// For a country, the currency the product shows prices in. Most countries are shown in
// US dollars or euros rather than their own currency.
class CurrencySymbol {
 public:
  struct CurrencyDescription {
    std::string_view Country;
    std::string_view CountryCode2;  // lower case
    std::string_view Currency;
    std::string_view CurrencyCode;  // upper case
    std::string_view Symbol;        // UTF-8
  };

  // The whole table in its fixed order; look-ups take the first match.
  static std::span<const CurrencyDescription> Rows();

  // Exact, case-sensitive match of the code; nullptr when none.
  static const CurrencyDescription* GetCurrencyDescriptionFromCurrencyCode(std::string_view currencyCode);
  // The code trimmed and lower-cased first; nullptr when none.
  static const CurrencyDescription* CurrencyDescriptionFromCountryCode(std::string_view countryCode2);
  // "USD" for a country without a row.
  static std::string GetCountryCurrencyCode(std::string_view countryCode2);
};

}  // namespace Morvane::Globalization
