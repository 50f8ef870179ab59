/*
 * Answers which currency to show for a country, and what a currency is called, from one fixed
 * table compiled into the program. Both look-ups walk the rows from the top and hand back a
 * pointer to the first match, or nullptr. The country look-up tidies its input before the walk,
 * while the currency look-up compares the text exactly as given. The country-to-code call is built
 * on the country look-up and turns a miss into US dollars. The table is constant, so no call
 * depends on an earlier one.
 */
#include "lib/extras/currency/currency_symbol.h"

#include <array>
#include <cctype>

namespace Morvane::Globalization {
namespace {

using Row = CurrencySymbol::CurrencyDescription;

// Myanmar carries its own code ("mm"): under Mongolia's it could never be found. Syria's
// currency columns hold name, code and symbol in that order like every other row. Puerto
// Rico's name keeps the trailing blank it has always been stored with.
constexpr std::array<Row, 191> kRows{{
  {"Albania", "al", "Euro", "EUR", "€"},
  {"Afghanistan", "af", "Dollar", "USD", "$"},
  {"Argentina", "ar", "Dollar", "USD", "$"},
  {"Aruba", "aw", "Dollar", "USD", "$"},
  {"Austria", "at", "Euro", "EUR", "€"},
  {"Australia", "au", "Dollar", "AUD", "$"},
  {"Azerbaijan", "az", "Dollar", "USD", "$"},
  {"Bahamas", "bs", "Dollar", "USD", "$"},
  {"Barbados", "bb", "Dollar", "USD", "$"},
  {"Belarus", "by", "Euro", "EUR", "€"},
  {"Belize", "bz", "Dollar", "USD", "$"},
  {"Bermuda", "bm", "Dollar", "USD", "$"},
  {"Bolivia", "bo", "Dollar", "USD", "$"},
  {"Bosnia and Herzegovina", "ba", "Euro", "EUR", "€"},
  {"Botswana", "bw", "Euro", "EUR", "€"},
  {"Bulgaria", "bg", "Euro", "EUR", "€"},
  {"Brazil", "br", "Dollar", "USD", "$"},
  {"Brunei Darussalam", "bn", "Dollar", "USD", "$"},
  {"Cambodia", "kh", "Dollar", "USD", "$"},
  {"Canada", "ca", "Dollar", "CAD", "C$"},
  {"Cayman", "ky", "Dollar", "USD", "$"},
  {"Chile", "cl", "Dollar", "USD", "$"},
  {"China", "cn", "Yuan", "CNY", "¥"},
  {"Colombia", "co", "Dollar", "USD", "$"},
  {"Costa Rica", "cr", "Dollar", "USD", "$"},
  {"Croatia", "hr", "Euro", "EUR", "€"},
  {"Cuba", "cu", "Peso", "CUP", "₱"},
  {"Czech Republic", "cz", "Euro", "EUR", "€"},
  {"Denmark", "dk", "Krone", "DKK", "kr"},
  {"Dominican Republic", "do", "Dollar", "USD", "$"},
  {"Egypt", "eg", "Euro", "EUR", "€"},
  {"El Salvador", "sv", "Dollar", "USD", "$"},
  {"Estonia", "ee", "Euro", "EUR", "€"},
  {"Falkland Islands", "fk", "Dollar", "USD", "$"},
  {"Fiji", "fj", "Dollar", "USD", "$"},
  {"France", "fr", "Euro", "EUR", "€"},
  {"Georgia", "ge", "Dollar", "USD", "$"},
  {"Germany", "de", "Euro", "EUR", "€"},
  {"Ghana", "gh", "Euro", "EUR", "€"},
  {"Gibraltar", "gi", "Pound", "GBP", "£"},
  {"Greece", "gr", "Euro", "EUR", "€"},
  {"Greenland", "gl", "Krone", "DKK", "kr"},
  {"Grenada", "gd", "Dollar", "USD", "$"},
  {"Guam", "gu", "Dollar", "USD", "$"},
  {"Guatemala", "gt", "Dollar", "USD", "$"},
  {"Guernsey", "gg", "Pound", "GBP", "£"},
  {"Guyana", "gy", "Dollar", "USD", "$"},
  {"Guinea", "gn", "Dollar", "USD", "$"},
  {"Haiti", "ht", "Dollar", "USD", "$"},
  {"Honduras", "hn", "Dollar", "USD", "$"},
  {"Hong Kong", "hk", "Dollar", "USD", "$"},
  {"Hungary", "hu", "Euro", "EUR", "€"},
  {"Iceland", "is", "Euro", "EUR", "€"},
  {"India", "in", "Euro", "EUR", "€"},
  {"Indonesia", "id", "Dollar", "USD", "$"},
  {"Iran", "ir", "Rial", "IRR", "﷼"},
  {"Iraq", "iq", "Euro", "EUR", "€"},
  {"Ireland", "ie", "Euro", "EUR", "€"},
  {"Isle of Man", "im", "Pound", "IMP", "£"},
  {"Israel", "il", "Euro", "EUR", "€"},
  {"Jamaica", "jm", "Dollar", "USD", "$"},
  {"Japan", "jp", "Dollar", "USD", "$"},
  {"Jersey", "je", "Pound", "GBP", "£"},
  {"Jordan", "jo", "Euro", "EUR", "€"},
  {"Kazakhstan", "kz", "Dollar", "USD", "$"},
  {"Kenya", "ke", "Euro", "EUR", "€"},
  {"Kiribati", "ki", "Dollar", "USD", "$"},
  {"Korea (North)", "kp", "Dollar", "USD", "$"},
  {"Korea (South)", "kr", "Dollar", "USD", "$"},
  {"Kuwait", "kw", "Euro", "EUR", "€"},
  {"Kyrgyzstan", "kg", "Dollar", "USD", "$"},
  {"Laos", "la", "Dollar", "USD", "$"},
  {"Latvia", "lv", "Euro", "EUR", "€"},
  {"Lebanon", "lb", "Euro", "EUR", "€"},
  {"Liberia", "lr", "Euro", "EUR", "€"},
  {"Lithuania", "lt", "Euro", "EUR", "€"},
  {"Luxembourg", "lu", "Euro", "EUR", "€"},
  {"Macao", "mo", "Dollar", "USD", "$"},
  {"Macedonia", "mk", "Euro", "EUR", "€"},
  {"Madagascar", "mg", "Euro", "EUR", "€"},
  {"Malawi", "mw", "Euro", "EUR", "€"},
  {"Malaysia", "my", "Dollar", "USD", "$"},
  {"Maldives", "mv", "Dollar", "USD", "$"},
  {"Mali", "ml", "Euro", "EUR", "€"},
  {"Malta", "mt", "Euro", "EUR", "€"},
  {"Marshall Islands", "mh", "Dollar", "USD", "$"},
  {"Martinique", "mq", "Dollar", "USD", "$"},
  {"Mauritania", "mr", "Euro", "EUR", "€"},
  {"Mauritius", "mu", "Euro", "EUR", "€"},
  {"Mayotte", "yt", "Euro", "EUR", "€"},
  {"Mexico", "mx", "Dollar", "USD", "$"},
  {"Micronesia", "fm", "Dollar", "USD", "$"},
  {"Moldova", "md", "Euro", "EUR", "€"},
  {"Monaco", "mc", "Euro", "EUR", "€"},
  {"Mongolia", "mn", "Dollar", "USD", "$"},
  {"Montenegro", "me", "Euro", "EUR", "€"},
  {"Montserrat", "ms", "Dollar", "USD", "$"},
  {"Morocco", "ma", "Euro", "EUR", "€"},
  {"Mozambique", "mz", "Euro", "EUR", "€"},
  {"Myanmar", "mm", "Dollar", "USD", "$"},
  {"Namibia", "na", "Euro", "EUR", "€"},
  {"Nauru", "nr", "Dollar", "USD", "$"},
  {"Nepal", "np", "Dollar", "USD", "$"},
  {"Netherlands", "nl", "Euro", "EUR", "€"},
  {"New Caledonia", "nc", "Dollar", "USD", "$"},
  {"New Zealand", "nz", "Dollar", "NZD", "$"},
  {"Nicaragua", "ni", "Dollar", "USD", "$"},
  {"Niger", "ne", "Euro", "EUR", "€"},
  {"Nigeria", "ng", "Euro", "EUR", "€"},
  {"Niue", "nu", "Euro", "EUR", "€"},
  {"Norfolk Island", "nf", "Dollar", "AUD", "$"},
  {"Northern Mariana Islands", "mp", "Dollar", "USD", "$"},
  {"Norway", "no", "Krone", "NOK", "kr"},
  {"Oman", "om", "Euro", "EUR", "€"},
  {"Pakistan", "pk", "Dollar", "USD", "$"},
  {"Palau", "pw", "Dollar", "USD", "$"},
  {"Palestine", "ps", "Euro", "EUR", "€"},
  {"Panama", "pa", "Dollar", "USD", "$"},
  {"Papua New Guinea", "pg", "Dollar", "USD", "$"},
  {"Paraguay", "py", "Dollar", "USD", "$"},
  {"Peru", "pe", "Dollar", "USD", "$"},
  {"Philippines", "ph", "Dollar", "USD", "$"},
  {"Pitcairn", "pn", "Dollar", "USD", "$"},
  {"Poland", "pl", "Zloty", "PLN", "zł"},
  {"Portugal", "pt", "Euro", "EUR", "€"},
  {"Puerto Rico ", "pr", "Dollar", "USD", "$"},
  {"Qatar", "qa", "Euro", "EUR", "€"},
  {"Romania", "ro", "Euro", "EUR", "€"},
  {"Russia", "ru", "Ruble", "RUB", "₽"},
  {"Saint Helena", "sh", "Pound", "GBP", "£"},
  {"Saint Kitts and Nevis", "kn", "Dollar", "USD", "$"},
  {"Saint Lucia", "lc", "Dollar", "USD", "$"},
  {"Saint Martin", "mf", "Dollar", "USD", "$"},
  {"Saint Pierre and Miquelon", "pm", "Euro", "EUR", "€"},
  {"Saint Vincent and the Grenadines", "vc", "Dollar", "USD", "$"},
  {"Samoa", "ws", "Dollar", "USD", "$"},
  {"San Marino", "sm", "Euro", "EUR", "€"},
  {"Sao Tome and Principe", "st", "Euro", "EUR", "€"},
  {"Saudi Arabia", "sa", "Euro", "EUR", "€"},
  {"Senegal", "sn", "Euro", "EUR", "€"},
  {"Serbia", "rs", "Euro", "EUR", "€"},
  {"Seychelles", "sc", "Euro", "EUR", "€"},
  {"Sierra Leone", "sl", "Euro", "EUR", "€"},
  {"Singapore", "sg", "Dollar", "USD", "$"},
  {"Sint Maarten", "sx", "Dollar", "USD", "$"},
  {"Slovakia", "sk", "Euro", "EUR", "€"},
  {"Slovenia", "si", "Euro", "EUR", "€"},
  {"Solomon Islands", "sb", "Dollar", "USD", "$"},
  {"Somalia", "so", "Euro", "EUR", "€"},
  {"South Africa", "za", "Euro", "EUR", "€"},
  {"South Georgia and the South Sandwich Islands", "gs", "Dollar", "USD", "$"},
  {"South Sudan", "ss", "Dollar", "USD", "$"},
  {"Spain", "es", "Euro", "EUR", "€"},
  {"Sri Lanka", "lk", "Dollar", "USD", "$"},
  {"Sudan", "sd", "Dollar", "USD", "$"},
  {"Suriname", "sr", "Dollar", "USD", "$"},
  {"Svalbard and Jan Mayen", "sj", "Krone", "NOK", "kr"},
  {"Swaziland", "sz", "Euro", "EUR", "€"},
  {"Sweden", "se", "Krona", "SEK", "kr"},
  {"Switzerland", "ch", "Euro", "EUR", "€"},
  {"Syrian Arab Republic", "sy", "Pound", "SYP", "£"},
  {"Taiwan", "tw", "Dollar", "USD", "$"},
  {"Tajikistan", "tj", "Dollar", "USD", "$"},
  {"United Republic of Tanzania", "tz", "Euro", "EUR", "€"},
  {"Thailand", "th", "Dollar", "USD", "$"},
  {"Timor-Leste", "tl", "Dollar", "USD", "$"},
  {"Togo", "tg", "Euro", "EUR", "€"},
  {"Tokelau", "tk", "Euro", "EUR", "€"},
  {"Tonga", "to", "Dollar", "USD", "$"},
  {"Trinidad and Tobago", "tt", "Dollar", "USD", "$"},
  {"Tunisia", "tn", "Euro", "EUR", "€"},
  {"Turkey", "tr", "Euro", "EUR", "€"},
  {"Turkmenistan", "tm", "Dollar", "USD", "$"},
  {"Turks and Caicos Islands", "tc", "Dollar", "USD", "$"},
  {"Tuvalu", "tv", "Dollar", "USD", "$"},
  {"Uganda", "ug", "Euro", "EUR", "€"},
  {"Ukraine", "ua", "Euro", "EUR", "€"},
  {"United Arab Emirates", "ae", "Euro", "EUR", "€"},
  {"United Kingdom", "gb", "Pound", "GBP", "£"},
  {"United States", "us", "Dollar", "USD", "$"},
  {"United States Minor Outlying Islands", "um", "Dollar", "USD", "$"},
  {"Uruguay", "uy", "Dollar", "USD", "$"},
  {"Uzbekistan", "uz", "Dollar", "USD", "$"},
  {"Vanuatu", "vu", "Dollar", "USD", "$"},
  {"Venezuela Bolivar", "ve", "Dollar", "USD", "$"},
  {"Viet Nam", "vn", "Dollar", "USD", "$"},
  {"British Virgin Islands", "vg", "Dollar", "USD", "$"},
  {"Wallis and Futuna", "wf", "Dollar", "USD", "$"},
  {"Yemen", "ye", "Euro", "EUR", "€"},
  {"Zambia", "zm", "Euro", "EUR", "€"},
  {"Zimbabwe", "zw", "Euro", "EUR", "€"},
}};

}  // namespace

// Hands out a view, not a copy: the 191 rows have static storage, so the span and the texts inside
// it stay valid for the whole run. Row order is part of the behaviour, since several countries
// share a currency and the currency look-up stops at the first of them.
std::span<const CurrencySymbol::CurrencyDescription> CurrencySymbol::Rows() { return kRows; }

// Many rows carry the same currency code, so the country in the result is just the first one
// listed. "EUR" gives Albania's row, "USD" Afghanistan's and "GBP" Gibraltar's. Rows that share a
// code also share the currency name and symbol, so those columns can be relied on while Country
// and CountryCode2 say nothing about the caller's country. Keep the three currency columns in step
// when adding a row, or the answer will depend on row order.
const CurrencySymbol::CurrencyDescription* CurrencySymbol::GetCurrencyDescriptionFromCurrencyCode(
    std::string_view currencyCode) {
  // The loop variable must stay a reference: its address is returned, and the address of a copied
  // row would dangle once the loop ended.
  for (const Row& row : kRows) {
    // The views are compared by length and content, so "eur" or "EUR " with a blank finds nothing.
    // A caller holding user input has to bring it to upper case first.
    if (row.CurrencyCode == currencyCode) return &row;
  }
  // Reached for an unlisted code and for an empty one, as no row has an empty currency code.
  return nullptr;
}

// Accepts loosely typed codes: " GB " is trimmed to "GB", lowered to "gb" and finds the United
// Kingdom. Only blanks at the two ends are dropped, so "g b" stays as it is and finds nothing. The
// returned pointer refers to the static table, so the caller must not free it and may keep it
// after the argument is gone.
const CurrencySymbol::CurrencyDescription* CurrencySymbol::CurrencyDescriptionFromCountryCode(
    std::string_view countryCode2) {
  // The cast to unsigned char is required: std::isspace is undefined for negative values, which a
  // plain char can hold for bytes above 127, such as those of UTF-8 text.
  const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!countryCode2.empty() && isSpace(countryCode2.front())) countryCode2.remove_prefix(1);
  while (!countryCode2.empty() && isSpace(countryCode2.back())) countryCode2.remove_suffix(1);
  // The argument is a read-only view of the caller's text, so lowering the letters needs a copy.
  // It is made after trimming, which keeps it down to the characters that are compared.
  std::string code(countryCode2);
  // Table codes are stored in lower case, so this step is what lets "US" and "Us" both match "us".
  // A new row with an upper-case country code could never be found here.
  for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // A plain walk is enough for a table of this size and needs no index that would have to be kept
  // in step with the rows.
  for (const Row& row : kRows) {
    // The whole code must match, so a three-letter form such as "usa" does not find the "us" row.
    if (row.CountryCode2 == code) return &row;
  }
  // An argument that was empty or all blanks also ends here, because no row has an empty country
  // code.
  return nullptr;
}

// Never reports a miss, so a caller that must tell an unknown country from one shown in dollars
// has to use CurrencyDescriptionFromCountryCode. "ca" gives "CAD", while the unlisted "zz" gives
// "USD", the same answer as "us".
std::string CurrencySymbol::GetCountryCurrencyCode(std::string_view countryCode2) {
  // Trimming and lower-casing happen inside this call, so the argument is passed on untouched.
  const Row* row = CurrencyDescriptionFromCountryCode(countryCode2);
  // The null test has to come before the row is read. The explicit std::string is needed because a
  // string_view does not convert to one by itself, and it gives the caller a text of its own.
  return row == nullptr ? "USD" : std::string(row->CurrencyCode);
}

}  // namespace Morvane::Globalization
