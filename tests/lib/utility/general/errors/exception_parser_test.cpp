#include <string>

#include <gtest/gtest.h>

#include "host/log/log.h"
#include "lib/utility/general/errors/exception_parser.h"

namespace Kovra::Utils::X32556 {
namespace {

using P = ExceptionParser;

TEST(ExceptionParserTest, HashIsTheThirtyOneFoldOverUtf16Units) {
  uint32_t wrapped = 0;
  for (int i = 0; i < 8; ++i) wrapped = wrapped * 31u + 'z';
  struct Case {
    std::string text;
    std::string hash;
  };
  for (const Case& c : {Case{"abc", "96354"}, Case{"", "0"}, Case{"\xC3\xA9", "233"},
                        // one code point beyond the basic plane is two units: 55357 * 31 + 56832
                        Case{"\xF0\x9F\x98\x80", "1772899"},
                        // wraps around 32 bits and is written unsigned
                        Case{"zzzzzzzz", std::to_string(wrapped)}}) {
    EXPECT_EQ(P::GetHash(c.text), c.hash) << c.text;
  }
}

TEST(ExceptionParserTest, CodesTheErrorNameAndEachUsableFrame) {
  host::LogCapture quiet;
  P parser;
  const std::string path = "Assets/Scripts/Foo.cs";
  EXPECT_EQ(parser.GetCode("NullReferenceException: Object reference not set\nFoo.Bar () (at " + path + ":12)"),
            "1.102.0." + P::GetHash("Bar") + "." + P::GetHash(path) + ".12");
  // Without source information: method and type hashes and a zero line.
  EXPECT_EQ(parser.ParseLine("Foo.Bar (Int32 x)"), P::GetHash("Bar") + "." + P::GetHash("Foo") + ".0");
  EXPECT_EQ(parser.ParseLine("Game.Foo[T].Bar (T x)"), P::GetHash("Bar") + "." + P::GetHash("Game.Foo") + ".0");
  // A resumable method's generated name counts as the method.
  EXPECT_EQ(parser.ParseLine("Foo.<Start>d__1.MoveNext () (at Assets/Foo.cs:3)"),
            P::GetHash("Start") + "." + P::GetHash("Assets/Foo.cs") + ".3");
  EXPECT_EQ(parser.ParseLine("nothing to see"), "");
  EXPECT_EQ(parser.GetCode("plain text"), "1.0.0");
  // Windows line breaks and empty lines are tolerated.
  EXPECT_EQ(parser.GetCode("IOException\r\n\r\nA.B (x)"), "1.96.0." + P::GetHash("B") + "." + P::GetHash("A") + ".0");
}

TEST(ExceptionParserTest, LowestKnownErrorNumberWins) {
  host::LogCapture log;
  EXPECT_EQ(P::GetExeptionCode("ArgumentNullException after ArgumentException"), "62");
  EXPECT_EQ(P::GetExeptionCode("ArgumentNullException: value"), "165");
  EXPECT_TRUE(log.Contains(host::LogLevel::Normal, "Error: ArgumentNullException"));
  EXPECT_EQ(P::GetExeptionCode("ProductErrorCode_Max"), "0");  // the closing entry is not an error
}

TEST(ExceptionParserTest, FormattingKeepsLettersDigitsAndDotsAndCutsAt255) {
  EXPECT_EQ(P::ApplyQelpFormattingRules("1 2-3_a.B\xC3\xA9!"), "1.23a.B");
  const std::string longCode = "1.0.0." + std::string(300, '7');
  const std::string cut = P::ApplyQelpFormattingRules(longCode);
  EXPECT_EQ(cut.size(), 255u);
  EXPECT_EQ(cut, longCode.substr(0, 255));
}

}  // namespace
}  // namespace Kovra::Utils::X32556
