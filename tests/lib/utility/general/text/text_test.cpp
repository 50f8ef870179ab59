/*
 * Tests the text helpers: natural ordering, time and number texts, parsing of scales, vectors and
 * colours, encodings, and the cleaning of strings. Several results depend on ICU's default locale,
 * which is process-wide, so tests that need a certain one hold a LocaleScope that restores the
 * former locale when it ends. Non-ASCII text is mostly written as UTF-8 byte escapes, which lets
 * the checks tell characters from bytes.
 */
#include <gtest/gtest.h>

#include <unicode/locid.h>

#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "lib/utility/general/text/extension_methods_text.h"
#include "lib/utility/general/text/natural_string_comparer.h"
#include "lib/utility/general/text/string_extensions.h"
#include "lib/utility/general/text/string_utils.h"
#include "lib/utility/general/text/text_form.h"

using namespace Kovra::Extensions;
namespace GE = Kovra::Extensions::General::GeneralExtensions;
namespace SE = Kovra::Extensions::StringExtensions;
namespace EM = Kovra::Extensions::ExtensionMethods;

namespace {

// Switches the current locale for one test.
class LocaleScope {
 public:
  // The old locale is copied in the initializer list, before the body replaces it.
  explicit LocaleScope(const char* name) : previous_(icu::Locale::getDefault()) {
    // ICU calls do nothing when the status passed in already holds a failure, so it has to start
    // as U_ZERO_ERROR.
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale(name), status);
  }
  ~LocaleScope() {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(previous_, status);
  }

 private:
  icu::Locale previous_;
};

class NaturalOrder : public ::testing::Test {
 protected:
  void SetUp() override { english_ = std::make_unique<LocaleScope>("en_US"); }
  std::unique_ptr<LocaleScope> english_;
};

TEST_F(NaturalOrder, DigitRunsCompareAsNumbers) {
  NaturalStringComparer comparer;
  // By characters "file10" would come first, since 1 sorts before 2; as numbers, 2 is less than
  // 10.
  EXPECT_LT(comparer.Compare("file2", "file10"), 0);
  EXPECT_GT(comparer.Compare("file", "file2"), 0);  // more parts sorts first
  // Both numbers exceed 32 bits, so digit runs must not be squeezed into an int.
  EXPECT_LT(comparer.Compare("file99999999999", "file100000000000"), 0);
  EXPECT_EQ(comparer.Compare("same", "same"), 0);
  EXPECT_LT(comparer.Compare("apple", "Banana"), 0);  // culture order, not ordinal
}

TEST_F(NaturalOrder, TextsEqualPartByPartAreStillOrdered) {
  NaturalStringComparer comparer;
  // Each pair is equal part by part, as 007 and 7 are the same number, yet the full comparison
  // must still pick an order, and the opposite one when the arguments are swapped.
  const std::array<std::pair<const char*, const char*>, 2> pairs{{{"file10", "file 10"}, {"a007b", "a7b"}}};
  for (auto [a, b] : pairs) {
    const int ab = comparer.Compare(a, b);
    EXPECT_NE(ab, 0) << a << " " << b;
    EXPECT_EQ(ab, -comparer.Compare(b, a));
  }
  // Leading zeros do not decide before a later part does.
  EXPECT_LT(comparer.Compare("a007b", "a7c"), 0);
  EXPECT_GT(comparer.Compare("a007d", "a7c"), 0);
}

TEST_F(NaturalOrder, SortingIsConsistent) {
  std::vector<std::string> texts{"x10", "x2", "x 2", "x02", "x", "x1y", "x1", "y", "x10a", "x002"};
  NaturalStringComparer comparer;
  // std::ref keeps the sort working on this one comparer instead of copies. std::sort needs a
  // strict and consistent order; the loops below check neighbours in one direction and every later
  // text in the other.
  std::sort(texts.begin(), texts.end(), std::ref(comparer));
  for (size_t i = 0; i + 1 < texts.size(); ++i) {
    EXPECT_LT(comparer.Compare(texts[i], texts[i + 1]), 0) << texts[i] << " " << texts[i + 1];
    for (size_t j = i + 1; j < texts.size(); ++j) EXPECT_GT(comparer.Compare(texts[j], texts[i]), 0);
  }
  // A single part treats 007 and 7 as equal; the tie is broken in Compare, not here.
  EXPECT_EQ(NaturalStringComparer::PartCompare("007", "7"), 0);
  // Signs count as part of the number: -50 is below -4, +7 equals 7 and -0 equals 0. The last row
  // exceeds 32 bits.
  const std::tuple<const char*, const char*, int> parts[] = {
      {"8", "10", -1}, {"-50", "-4", -1}, {"-4", "-50", 1}, {"+7", "7", 0}, {"-0", "0", 0},
      {"99999999999", "100", 1}};
  for (auto [left, right, sign] : parts) {
    const int32_t order = NaturalStringComparer::PartCompare(left, right);
    // Reduces the result to -1, 0 or 1, because just its sign matters here.
    EXPECT_EQ((order > 0) - (order < 0), sign) << left << " " << right;
  }
  comparer.Dispose();
  EXPECT_THROW(comparer.Compare("a", "b"), System::InvalidOperationException);
}

TEST(StringUtils, Ordinals) {
  // 11, 12, 13 and 111 take "th" in spite of their last digit, while 21 follows its last digit.
  // Zero gives "0" instead of a suffix.
  const std::pair<int, const char*> table[] = {{1, "st"},   {2, "nd"},   {3, "rd"},  {4, "th"},  {11, "th"},
                                               {12, "th"},  {13, "th"},  {21, "st"}, {111, "th"}, {0, "0"}};
  for (auto [n, suffix] : table) EXPECT_EQ(StringUtils::GetOrdinal(n), suffix) << n;
}

TEST(StringUtils, TimeTexts) {
  // The total is 3725.25 seconds. The full hour is left out and the remaining 125.25 seconds give
  // 2m 5s 250ms.
  EXPECT_EQ(StringUtils::FormatTimeAsString(3600 + 120 + 5.25f), "2m 5s 250ms");
  EXPECT_EQ(GE::FormatFloatToTime(65.5f, GE::TIME_FORMAT::ToSeconds), "01:05");
  // The last part reads as the milliseconds written with at least two digits and cut to two
  // characters: 500 gives 50, 5 gives 05, and -5, written -05, gives -0.
  EXPECT_EQ(GE::FormatFloatToTime(65.5f, GE::TIME_FORMAT::ToMilliseconds), "01:05:50");
  EXPECT_EQ(GE::FormatFloatToTime(0.005f, GE::TIME_FORMAT::ToMilliseconds), "00:00:05");
  // Negative parts keep two digits after their sign.
  EXPECT_EQ(GE::FormatFloatToTime(-5, GE::TIME_FORMAT::ToSeconds), "00:-05");
  // The parts are cut toward zero and each carries its own sign: -65.5 seconds is -1 minute and -5
  // seconds.
  EXPECT_EQ(GE::FormatFloatToTime(-65.5f, GE::TIME_FORMAT::ToSeconds), "-01:-05");
  EXPECT_EQ(GE::FormatFloatToTime(-0.005f, GE::TIME_FORMAT::ToMilliseconds), "00:00:-0");
  // A value too large for this formatter comes back as an error text, whereas FormatTimeAsString
  // throws for one, and for NaN too.
  EXPECT_EQ(GE::FormatFloatToTime(3.4028235e38f, GE::TIME_FORMAT::ToSeconds), "[ERROR] Format Owerflow");
  EXPECT_EQ(GE::FormatFloatToTime(1, static_cast<GE::TIME_FORMAT>(7)), "");
  EXPECT_THROW(StringUtils::FormatTimeAsString(1e30f), System::OverflowException);
  EXPECT_THROW(StringUtils::FormatTimeAsString(std::numeric_limits<float>::quiet_NaN()), System::OverflowException);
}

TEST(StringUtils, CleaningAndShortening) {
  EXPECT_TRUE(StringUtils::DoesStringContainOneOfManyIgnoreCase("Hello", "xx,ELL"));
  // The trailing comma leaves an empty entry in the list, and an empty text is contained in any
  // text, so the answer is true.
  EXPECT_TRUE(StringUtils::DoesStringContainOneOfManyIgnoreCase("Anything", "xx,"));
  EXPECT_FALSE(StringUtils::DoesStringContainOneOfManyIgnoreCase("Hello", "xx,yy"));
  // Digits are collected in order and everything else is skipped, the minus sign included, so the
  // result is 123 and not negative.
  EXPECT_EQ(StringUtils::GetIntFromString("a-1b2\xD9\xA3"), 123);  // an Arabic-Indic three counts
  EXPECT_EQ(StringUtils::GetIntFromString("none"), 0);
  // Too many digits for an int give 0, the same answer as no digits at all.
  EXPECT_EQ(StringUtils::GetIntFromString("99999999999"), 0);
  EXPECT_EQ(StringUtils::MakeAlphaNumeric("Hé-Llo_9"), "hllo9");
  EXPECT_EQ(StringUtils::MakeGameCenterSafe("A b_C!"), "ab_c");
  EXPECT_EQ(StringUtils::MakeNumericSafe("V1.2-b3"), "1.23");
  // The limit counts characters, not bytes: two characters are three bytes here. The suffix comes
  // on top of the limit, and a text that just fits gets none.
  EXPECT_EQ(StringUtils::Shorten("h\xC3\xA9llo", 2, "..."), "h\xC3\xA9...");
  EXPECT_EQ(StringUtils::Shorten("abc", 3, "..."), "abc");
  EXPECT_EQ(StringUtils::GetFileName("a/b/c.png"), "c.png");
  EXPECT_EQ(StringUtils::ReplaceUnderscoreWithDashes("a_b_c"), "a-b-c");
  EXPECT_EQ(StringUtils::UpppercaseFirst(""), "");
  EXPECT_EQ(StringUtils::UpppercaseFirst("\xC3\xA9t\xC3\xA9"), "\xC3\x89t\xC3\xA9");
  // U+10428 (a small Deseret letter, two code units) becomes U+10400.
  EXPECT_EQ(StringUtils::UpppercaseFirst("\xF0\x90\x90\xA8x"), "\xF0\x90\x90\x80x");
}

TEST(StringUtils, NumbersFollowTheCurrentLocale) {
  {
    LocaleScope english("en_US");
    EXPECT_EQ(StringUtils::FormatInt(1234567), "1,234,567");
    // A half is rounded up to 3; rounding to the nearest even number would give 2.
    EXPECT_EQ(StringUtils::FormatAsCoins(2.5f), "3");
    EXPECT_EQ(Text::ToLower("TITLE"), "title");
  }
  LocaleScope german("de_DE");
  EXPECT_EQ(StringUtils::FormatInt(1234567), "1.234.567");
  host::Vec3 scale;
  // German uses the comma as its decimal sign, but the text is split at commas first, which leaves
  // two parts where a Vec3 takes one or three.
  EXPECT_TRUE(StringHelper::TryParseScale("1,5", scale) == false);  // the comma splits first
  host::Vec2 flat;
  EXPECT_TRUE(StringHelper::TryParseScale("2", flat));
  // Set while the German scope is still alive. Destruction runs in reverse, so German comes back
  // first and then the original locale.
  LocaleScope turkish("tr_TR");
  EXPECT_EQ(Text::ToLower("I"), "\xC4\xB1");  // dotless i
}

TEST(StringHelper, ScaleTable) {
  LocaleScope english("en_US");
  host::Vec3 v;
  EXPECT_TRUE(StringHelper::TryParseScale("2", v));
  EXPECT_EQ(v, (host::Vec3{2, 2, 2}));
  // A scale of zero is refused. Every failure checked here also resets the output to ones, so the
  // 2, 2, 2 parsed before does not survive.
  EXPECT_FALSE(StringHelper::TryParseScale("0", v));
  EXPECT_EQ(v, (host::Vec3{1, 1, 1}));
  EXPECT_FALSE(StringHelper::TryParseScale("1,2", v));
  EXPECT_EQ(v, (host::Vec3{1, 1, 1}));
  EXPECT_TRUE(StringHelper::TryParseScale(" 1.5, 2 ,3", v));
  EXPECT_EQ(v, (host::Vec3{1.5f, 2, 3}));
  EXPECT_FALSE(StringHelper::TryParseScale("1,x,3", v));
  host::Vec2 w;
  EXPECT_TRUE(StringHelper::TryParseScale("1,2", w));
  EXPECT_EQ(w, (host::Vec2{1, 2}));
  EXPECT_FALSE(StringHelper::TryParseScale("1,2,3", w));
  EXPECT_EQ(w, (host::Vec2{1, 1}));
  // A space goes in where a small letter meets a capital; the run of capitals stays joined to the
  // word after it.
  EXPECT_EQ(StringHelper::ParseDisplayString("MyXMLParser"), "My XMLParser");
}

TEST(StringExtensions, VectorsColoursAndBytes) {
  EXPECT_EQ(SE::ToVector3("(1.5, 2, -3)"), (host::Vec3{1.5f, 2, -3}));
  // Exponents and a currency sign are accepted, and a part that is no number becomes 0. Fewer than
  // three parts throw instead.
  EXPECT_EQ(SE::ToVector3(" (1e3, x, \xC2\xA4 2.5) "), (host::Vec3{1000, 0, 2.5f}));
  EXPECT_THROW(SE::ToVector3("1,2"), System::ArgumentOutOfRangeException);
  const auto orange = SE::ToRgbColor("#FF8000");
  ASSERT_TRUE(orange.has_value());
  EXPECT_EQ(*orange, (host::Color{1, 128 / 255.0f, 0, 1}));
  EXPECT_FALSE(SE::ToRgbColor("#FF80").has_value());
  EXPECT_FALSE(SE::ToRgbColor("#GG8000").has_value());
  // The first character need not be #, and blanks within the digits are accepted.
  EXPECT_TRUE(SE::ToRgbColor("x F 8000").has_value());
  const auto bytes = SE::StringToBytes("A\xC3\xA9");
  // Two bytes per UTF-16 code unit, low byte first, so the accented letter is E9 00. Three bytes
  // cannot form whole units and are rejected below.
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0x41, 0, 0xE9, 0}));
  EXPECT_EQ(SE::BytesToString(bytes), "A\xC3\xA9");
  EXPECT_THROW(SE::BytesToString({1, 2, 3}), System::ArgumentException);
}

TEST(StringExtensions, Base64RoundTripAndErrors) {
  // The lengths cover each padding case: one byte left over takes two = signs, two take one, and
  // full groups of three take none.
  for (const char* text : {"", "f", "fo", "foo", "foob", "h\xC3\xA9llo"}) {
    EXPECT_EQ(SE::DecodeFrom64(SE::EncodeTo64(text)), text);
  }
  EXPECT_EQ(SE::EncodeTo64("foob"), "Zm9vYg==");
  // Seven characters are not a multiple of four; the next text has the right length but a padding
  // sign in its middle.
  EXPECT_THROW(SE::DecodeFrom64("Zm9vYg="), System::FormatException);
  EXPECT_THROW(SE::DecodeFrom64("Zm=vYg=="), System::FormatException);
}

TEST(StringExtensions, XmlEscaping) {
  EXPECT_EQ(SE::EscapeXML("<a & b>"), "&lt;a &amp; b&gt;");
  // Escaped even without angle brackets, so the text cannot leave an attribute.
  EXPECT_EQ(SE::EscapeXML("a \" & 'b'"), "a &quot; &amp; &apos;b&apos;");
  // Unescaping makes one pass: the &lt; that results from &amp; is not unescaped again.
  EXPECT_EQ(SE::UnEscapeXML("&amp;lt;"), "&lt;");
  EXPECT_EQ(SE::UnEscapeXML(SE::EscapeXML("<x y=\"1\">'&'</x>")), "<x y=\"1\">'&'</x>");
}

TEST(ExtensionMethods, CleaningTexts) {
  // The literal is split so that the c is not read as another hex digit of the escape before it.
  EXPECT_EQ(EM::RemoveControlCharacters(std::string("a\x01\tb\x1F" "c", 6)), "abc");
  EXPECT_EQ(EM::RemoveWhiteSpaces(" a \t b\xE2\x80\x83" "c\n"), "abc");  // an em space is white space
  // A vertical bar becomes an apostrophe, and curly quotes, the ellipsis, the long dash and single
  // angle quotes get plain ASCII forms.
  EXPECT_EQ(EM::ReplaceMSWordChars("it|s \xE2\x80\x9Cok\xE2\x80\x9D\xE2\x80\xA6 \xE2\x80\x94 \xE2\x80\xB9x\xE2\x80\xBA"),
            "it's \"ok\"... - <x>");
}

TEST(ExtensionMethods, TrimPunctuation) {
  const std::string question = "?";
  const std::string none;
  // The second argument lists punctuation to keep. The leading dots go, but the final ? stops the
  // trimming, so the ! before it stays as well.
  EXPECT_EQ(EM::TrimPunctuation("...hello!?", &question), "hello!?");
  EXPECT_EQ(EM::TrimPunctuation("!!", &none), "");
  EXPECT_EQ(EM::TrimPunctuation("plain", nullptr), "plain");
  try {
    // The null list matters once a punctuation mark is met, which is why "plain" passes above and
    // this throws.
    EM::TrimPunctuation("!x", nullptr);
    FAIL();
  } catch (const System::ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "col");
  }
}

enum class Fruit { Apple, Pear };
// The pointer parameter has no name and is not read; its type alone selects the member table for
// Fruit.
[[maybe_unused]] constexpr auto VemtoEnumMembers(const Fruit*) {
  struct Member {
    std::string_view name;
    Fruit value;
  };
  return std::array{Member{"Apple", Fruit::Apple}, Member{"Pear", Fruit::Pear}};
}

TEST(ExtensionMethods, ToEnumByExactName) {
  EXPECT_EQ(EM::ToEnum("Pear", Fruit::Apple), Fruit::Pear);
  EXPECT_EQ(EM::ToEnum("pear", Fruit::Apple), Fruit::Apple);
  // Numbers in text form are not accepted as enum values; like a name in the wrong case, they give
  // the fallback.
  EXPECT_EQ(EM::ToEnum("1", Fruit::Apple), Fruit::Apple);
  EXPECT_THROW(EM::ToEnum(static_cast<const char*>(nullptr), Fruit::Apple), System::ArgumentNullException);
}

TEST(GeneralExtensions, TextForms) {
  EXPECT_EQ(GE::ToStringLong(host::Vec3{1, 2.5f, -3}), "1,2.5,-3");
  EXPECT_EQ(GE::ToStringLong(host::Plane({0, 1, 0}, 2.0f)), "0, 1, 0 : 2");
  // The suffix is appended as it stands, so it has to bring its own leading space.
  EXPECT_EQ(GE::ToStringWithSuffix(1, " life", " lives"), "1 life");
  EXPECT_EQ(GE::ToStringWithSuffix(3, " life", " lives"), "3 lives");
}

}  // namespace
