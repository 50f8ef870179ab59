/*
 * Tests lenient number parsing, where text that does not fit the type or the format yields an
 * empty optional instead of an error.
 */
#include "host/util/number_text.h"

#include <gtest/gtest.h>

namespace host {
namespace {

TEST(NumberTextTest, ReadsIntegersInAnyStyleAndRefusesTheRest) {
  // A trailing minus or parentheses negate. An exponent or fraction passes if the value is whole,
  // so 2.0 reads as 2 but 2.5 is refused. The range ends are included; one above the maximum is
  // not wrapped.
  const struct {
    const char* text;
    std::optional<int32_t> value;
  } cases[] = {{"0", 0},           {" 42 \n", 42},       {"+7", 7},
               {"7-", -7},         {"(1,024)", -1024},   {"\xC2\xA4 5", 5},
               {"1e3", 1000},      {"2.0", 2},           {"2147483647", 2147483647},
               {"-2147483648", -2147483647 - 1},         {"2147483648", std::nullopt},
               {"2.5", std::nullopt}, {"12,34", std::nullopt}, {"--1", std::nullopt},
               {"0x10", std::nullopt}, {"", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(ParseNumberInt(c.text), c.value) << c.text;
}

TEST(NumberTextTest, ReadsFloatsAndTrims) {
  EXPECT_EQ(ParseNumberFloat("2,500.5"), 2500.5f);
  EXPECT_EQ(ParseNumberFloat(" -1e-2 "), -0.01f);
  EXPECT_EQ(ParseNumberFloat("1.5.5"), std::nullopt);
  EXPECT_EQ(TrimSpace("\t a b \r\n"), "a b");
}

}  // namespace
}  // namespace host
