/*
 * Gives each language code a number and a name, tied together by position alone. An enumerator's
 * value is its index in kLanguageCodeNames, which LanguageName uses to turn a code into text.
 * LocalizationSettings::GetLanguageEnum searches the same array for the way back, so the enum, the
 * count and the names must change together.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Kovra::Examples {

// N means no language; the others are numbered 0 to 206 in this order.
enum class LanguageCode : int32_t {
  // No enumerator has an explicit value, so N is 0, AA is 1, EN is 44 and ZU is 206. Inserting one
  // in the middle shifts all that follow it.
  N, AA, AB, AF, AM, AR, AR_SA, AR_EG, AR_DZ, AR_YE, AR_JO, AR_KW,
  AR_BH, AR_IQ, AR_MA, AR_LY, AR_OM, AR_SY, AR_LB, AR_AE, AR_QA, AS, AY, AZ,
  BA, BE, BG, BH, BI, BN, BO, BR, CA, CO, CS, CY,
  DA, DE, DE_AT, DE_LI, DE_CH, DE_LU, DZ, EL, EN, EN_US, EN_AU, EN_NZ,
  EN_ZA, EN_CB, EN_TT, EN_GB, EN_CA, EN_IE, EN_JM, EN_BZ, EO, ES, ES_MX, ES_CR,
  ES_DO, ES_CO, ES_AR, ES_CL, ES_PY, ES_SV, ES_NI, ES_GT, ES_PA, ES_VE, ES_PE, ES_EC,
  ES_UY, ES_BO, ES_HN, ES_PR, ET, EU, FA, FI, FJ, FO, FR, FR_BE,
  FR_CH, FR_CA, FR_LU, FY, GA, GD, GL, GN, GU, HA, HI, HE,
  HR, HU, HY, IA, ID, IE, IK, IN, IS, IT, IT_CH, IU,
  IW, JA, JI, JW, KA, KK, KL, KM, KN, KO, KS, KU,
  KY, LA, LN, LO, LT, LV, MG, MI, MK, ML, MN, MO,
  MR, MS, MT, MY, NA, NE, NL, NL_BE, NO, OC, OM, OR,
  PA, PL, PS, PT, PT_BR, QU, RM, RN, RO, RO_MO, RU, RU_MO,
  RW, SA, SD, SG, SH, SI, SK, SL, SM, SN, SO, SQ,
  SR, SS, ST, SU, SV, SV_FI, SW, TA, TE, TG, TH, TI,
  TK, TL, TN, TO, TR, TS, TT, TW, UG, UK, UR, UZ,
  VI, VO, WO, XH, YI, YO, ZA, ZH, ZH_TW, ZH_HK, ZH_CN, ZH_SG,
  ZH_TW_IOS, ZH_CN_IOS, ZU,
};

// Counts N as well, so the highest valid value is 206. If it is larger than the number of names,
// the array still compiles and ends in empty names.
inline constexpr int32_t kLanguageCodeCount = 207;

// Names stay in upper case because GetLanguageEnum upper-cases its input before comparing. They
// also form part of resource names, so changing one changes which files are looked up.
inline constexpr std::array<std::string_view, kLanguageCodeCount> kLanguageCodeNames = {{
    "N", "AA", "AB", "AF", "AM", "AR", "AR_SA", "AR_EG", "AR_DZ", "AR_YE", "AR_JO", "AR_KW",
    "AR_BH", "AR_IQ", "AR_MA", "AR_LY", "AR_OM", "AR_SY", "AR_LB", "AR_AE", "AR_QA", "AS", "AY", "AZ",
    "BA", "BE", "BG", "BH", "BI", "BN", "BO", "BR", "CA", "CO", "CS", "CY",
    "DA", "DE", "DE_AT", "DE_LI", "DE_CH", "DE_LU", "DZ", "EL", "EN", "EN_US", "EN_AU", "EN_NZ",
    "EN_ZA", "EN_CB", "EN_TT", "EN_GB", "EN_CA", "EN_IE", "EN_JM", "EN_BZ", "EO", "ES", "ES_MX", "ES_CR",
    "ES_DO", "ES_CO", "ES_AR", "ES_CL", "ES_PY", "ES_SV", "ES_NI", "ES_GT", "ES_PA", "ES_VE", "ES_PE", "ES_EC",
    "ES_UY", "ES_BO", "ES_HN", "ES_PR", "ET", "EU", "FA", "FI", "FJ", "FO", "FR", "FR_BE",
    "FR_CH", "FR_CA", "FR_LU", "FY", "GA", "GD", "GL", "GN", "GU", "HA", "HI", "HE",
    "HR", "HU", "HY", "IA", "ID", "IE", "IK", "IN", "IS", "IT", "IT_CH", "IU",
    "IW", "JA", "JI", "JW", "KA", "KK", "KL", "KM", "KN", "KO", "KS", "KU",
    "KY", "LA", "LN", "LO", "LT", "LV", "MG", "MI", "MK", "ML", "MN", "MO",
    "MR", "MS", "MT", "MY", "NA", "NE", "NL", "NL_BE", "NO", "OC", "OM", "OR",
    "PA", "PL", "PS", "PT", "PT_BR", "QU", "RM", "RN", "RO", "RO_MO", "RU", "RU_MO",
    "RW", "SA", "SD", "SG", "SH", "SI", "SK", "SL", "SM", "SN", "SO", "SQ",
    "SR", "SS", "ST", "SU", "SV", "SV_FI", "SW", "TA", "TE", "TG", "TH", "TI",
    "TK", "TL", "TN", "TO", "TR", "TS", "TT", "TW", "UG", "UK", "UR", "UZ",
    "VI", "VO", "WO", "XH", "YI", "YO", "ZA", "ZH", "ZH_TW", "ZH_HK", "ZH_CN", "ZH_SG",
    "ZH_TW_IOS", "ZH_CN_IOS", "ZU",
}};

// The range check covers integers cast to the enum: 44 gives "EN", while -1 or 207 gives "N"
// instead of reading outside the array.
constexpr std::string_view LanguageName(LanguageCode code) {
  const auto index = static_cast<int32_t>(code);
  return index >= 0 && index < kLanguageCodeCount ? kLanguageCodeNames[static_cast<size_t>(index)] : "N";
}

}  // namespace Kovra::Examples
