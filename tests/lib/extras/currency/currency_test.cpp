/*
 * Looks up currency rows by country code and by currency code, then checks the table both lookups
 * rest on. Country codes are unique, so their row order does not matter, while currency codes
 * repeat and the first matching row wins. Reordering or inserting rows can therefore change
 * results without changing any row.
 */
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "lib/extras/currency/currency_symbol.h"

namespace Morvane::Globalization {
namespace {

TEST(CurrencySymbolTest, CountryLookupsTrimLowerCaseAndFallBackToDollars) {
  struct Case {
    const char* code;
    const char* currency;
  };
  // Padding and case are ignored, and an empty code gives dollars instead of an error.
  for (const Case& c : {Case{" GB ", "GBP"}, Case{"IT", "USD"}, Case{"fr", "EUR"}, Case{"sy", "SYP"},
                        Case{"ru", "RUB"}, Case{"", "USD"}}) {
    EXPECT_EQ(CurrencySymbol::GetCountryCurrencyCode(c.code), c.currency) << c.code;
  }
  EXPECT_EQ(CurrencySymbol::CurrencyDescriptionFromCountryCode("mn")->Country, "Mongolia");
  EXPECT_EQ(CurrencySymbol::CurrencyDescriptionFromCountryCode("MM")->Country, "Myanmar");
  EXPECT_EQ(CurrencySymbol::CurrencyDescriptionFromCountryCode("pr")->Country, "Puerto Rico ");
}

TEST(CurrencySymbolTest, CodeLookupsTakeTheFirstRowExactly) {
  const std::map<std::string, std::string> firstCountry{
      {"USD", "Afghanistan"}, {"EUR", "Albania"}, {"GBP", "Gibraltar"}, {"AUD", "Australia"}};
  for (const auto& [code, country] : firstCountry) {
    EXPECT_EQ(CurrencySymbol::GetCurrencyDescriptionFromCurrencyCode(code)->Country, country) << code;
  }
  // Unlike country codes, currency codes are matched with their case, and a miss returns null
  // without a fallback.
  EXPECT_EQ(CurrencySymbol::GetCurrencyDescriptionFromCurrencyCode("usd"), nullptr);
  EXPECT_EQ(CurrencySymbol::GetCurrencyDescriptionFromCurrencyCode("EUR")->Symbol, "\u20ac");
}

TEST(CurrencySymbolTest, TableShape) {
  const auto rows = CurrencySymbol::Rows();
  // Stops the test on a wrong size, because fixed positions up to 178 are read below.
  ASSERT_EQ(rows.size(), 191u);
  std::map<std::string, int> perCode;
  std::map<std::string, int> perCountry;
  for (const auto& row : rows) {
    ++perCode[std::string(row.CurrencyCode)];
    ++perCountry[std::string(row.CountryCode2)];
    EXPECT_EQ(row.CountryCode2.size(), 2u) << row.Country;
    EXPECT_EQ(row.CurrencyCode.size(), 3u) << row.Country;
    EXPECT_FALSE(row.Symbol.empty()) << row.Country;
    // Comparing two truths checks both directions: this row must keep its trailing space and no
    // other row may have one.
    EXPECT_EQ(row.Country.back() == ' ', row.CountryCode2 == "pr") << row.Country;  // only Puerto Rico's
  }
  // EUR and USD fill 170 of the 191 rows, leaving 21 for all other codes.
  EXPECT_EQ(perCode["EUR"], 77);
  EXPECT_EQ(perCode["USD"], 93);
  for (const auto& [code, count] : perCountry) EXPECT_EQ(count, 1) << code;
  EXPECT_EQ(rows[5].CountryCode2, "au");
  EXPECT_EQ(rows[178].Country, "United Kingdom");
}

}  // namespace
}  // namespace Morvane::Globalization
