/*
 * Exercises small independent helpers with worked values: interval and modular arithmetic,
 * probability triggers, non-repeating picks, a ring, a two-way table, id parsing and text
 * formatting. Each test builds its own objects, and the shared random generator is seeded where
 * the sequence of picks matters. Log captures are opened just before the calls whose messages are
 * checked, so earlier output does not count.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/collections/bijection_table.h"
#include "foundation/collections/circle_list.h"
#include "foundation/helpers/general_parser.h"
#include "foundation/helpers/string_builder_extensions.h"
#include "foundation/math/gmath.h"
#include "foundation/random/human_random.h"
#include "host/log/log.h"

namespace {

using Morvane::Library::HumanRandom;
using Morvane::Library::Extensions::ExtensionsStringBuilder;
using Morvane::Library::Extensions::StringExtensions;
using Morvane::Library::Math::GMath;
using Morvane::Library::Zidovaz::BijectionTable;
using Morvane::Library::Zidovaz::CircleList;
using Morvane::Library::Zidovaz::GeneralParser;

TEST(GMath, IntervalMappingsAndModularSteps) {
  // 5 is halfway through 0 to 10, giving 100 + 0.5 * 100 = 150. Inputs outside the source interval
  // are clamped to the nearer end of the target.
  EXPECT_FLOAT_EQ(GMath::IntervalMapping(5, 0, 10, 100, 200), 150);
  EXPECT_FLOAT_EQ(GMath::IntervalMapping(-1, 0, 10, 100, 200), 100);
  EXPECT_FLOAT_EQ(GMath::IntervalMapping(11, 0, 10, 100, 200), 200);
  // GMap does not clamp: -1 lies a tenth below the interval, so the result is 100 - 10 = 90.
  EXPECT_FLOAT_EQ(GMath::GMap(-1, 0, 10, 100, 200), 90);
  EXPECT_TRUE(GMath::IsInRange(10, 0, 10));
  // As floats the difference is about 0.00100005, slightly above the tolerance.
  EXPECT_FALSE(GMath::NearlyEqual(1.0f, 1.001f, 0.001f));

  int i = 0;
  // Stepping down from 0 wraps to 3, and stepping up from 3 wraps back to 0, so the index stays
  // within 0 to 3.
  GMath::ModularDecrement(i, 4);
  EXPECT_EQ(i, 3);
  GMath::ModularIncrement(i, 4);
  EXPECT_EQ(i, 0);
  EXPECT_EQ(GMath::Module(-4, 4), 0);
  EXPECT_NEAR(GMath::Degree({0, 0}, {1, 1}), 45.0f, 1e-4f);
}

TEST(GMath, ProbTriggerOutOfRangeCountsAsOneHalf) {
  // The first argument is the probability, the second the roll. 1.5 is replaced by 0.5, and a roll
  // equal to the probability still triggers.
  EXPECT_TRUE(GMath::ProbTriggerFor(1.5f, 0.5f));
  EXPECT_FALSE(GMath::ProbTriggerFor(1.5f, 0.51f));
  // Because the comparison includes equality, a probability of zero triggers on a roll of exactly
  // 0.
  EXPECT_TRUE(GMath::ProbTriggerFor(0.0f, 0.0f));
  EXPECT_FALSE(GMath::ProbTriggerFor(0.0f, 0.0001f));
  for (int k = 0; k < 100; ++k) ASSERT_TRUE(GMath::ProbTrigger(1.0f));
}

TEST(HumanRandom, NeverRepeatsThePreviousPick) {
  host::Random::Shared().Seed(99);
  // The repeated 7 is stored once. Otherwise a pick could move from one 7 to the other and look
  // like a repeat.
  HumanRandom<int> two(std::vector<int>{7, 7, 9});
  EXPECT_EQ(two.Count(), 2u);
  int previous = two.Choose();
  for (int k = 0; k < 20; ++k) {
    const int next = two.Choose();
    ASSERT_NE(next, previous);
    previous = next;
  }
  HumanRandom<int> three{1, 2, 3};
  previous = three.Choose();
  for (int k = 0; k < 50; ++k) {
    const int next = three.Choose();
    ASSERT_NE(next, previous);
    previous = next;
  }
  HumanRandom<int> one{5};
  // With a single element there is nothing else to pick, so repeating it is allowed.
  EXPECT_EQ(one.Choose(), 5);
  EXPECT_EQ(one.Choose(), 5);

  host::LogCapture capture;
  HumanRandom<int> fresh{4};
  // Asking for the last pick before any Choose still returns an element, along with a warning.
  EXPECT_EQ(fresh.GetLastChoosen(), 4);
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "No choosen elements"));
  EXPECT_THROW(HumanRandom<int>(std::vector<int>{}).Choose(), System::InvalidOperationException);
}

TEST(CircleList, StepsWrapBothWays) {
  CircleList<char> ring{'A', 'B', 'C'};
  EXPECT_EQ(ring.GoCounterClockwise(1), 'C');
  ring.ResetPivot();
  // From A, four clockwise steps visit B, C, A and B, one full turn plus one.
  EXPECT_EQ(ring.GoClockwise(4), 'B');
  EXPECT_EQ(ring.GoClockwise(0), 'B');
  CircleList<char> copy = ring;
  EXPECT_EQ(copy.GoClockwise(1), 'C');
  EXPECT_EQ(ring.GetSelectedElement(), 'B') << "a copy moves on its own";
  try {
    ring.GoClockwise(-1);
    // FAIL returns from the test at once, so a missing exception also skips the check below.
    FAIL();
  } catch (const System::InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "'steps' must be greather than 0.");
  }
  EXPECT_THROW(CircleList<int>(std::vector<int>{}), System::InvalidOperationException);
}

TEST(BijectionTable, BothSidesAgree) {
  BijectionTable<int, std::string> table;
  table.Add(3002, std::string("skins/kelvane"));
  table.Add(std::string("skins/grundel"), 3008);
  EXPECT_EQ(table[3008], "skins/grundel");
  EXPECT_EQ(table[std::string("skins/kelvane")], 3002);
  // A duplicate on either side is refused, even when the other half is new. The count of 2
  // afterwards shows that neither refused pair was added.
  EXPECT_THROW(table.Add(3002, std::string("other")), std::invalid_argument);
  EXPECT_THROW(table.Add(1, std::string("skins/grundel")), std::invalid_argument);
  EXPECT_EQ(table.Count(), 2u);
  table.Remove(std::string("skins/kelvane"));
  // Removing by the string also drops the int side, so the two directions cannot drift apart.
  EXPECT_FALSE(table.Contains(3002));
  EXPECT_EQ(table.KeysT1(), std::vector<int>{3008});
}

TEST(GeneralParser, IdsFromObjectNames) {
  EXPECT_EQ(GeneralParser::GetIDFromGOName("coin$15"), 15);
  // The id ends at the next '$', so trailing text is ignored.
  EXPECT_EQ(GeneralParser::GetIDFromGOName("a$12$b"), 12);
  // These lack the separator, the id and a numeric id, in that order.
  for (const char* bad : {"coin15", "coin$", "coin$x1"}) {
    try {
      GeneralParser::GetIDFromGOName(bad);
      ADD_FAILURE() << bad;
    } catch (const System::FormatException& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Invalid GO name format. The correct format is 'xxx$id' ") + bad + "'");
    }
  }
}

TEST(StringHelpers, WorkedExamples) {
  EXPECT_EQ(StringExtensions::Truncate("abcdefghijklmnopqrstuvwxy", 20), "abcdefghijklmnopqrst");
  EXPECT_EQ(StringExtensions::Truncate("abcde", 20), "abcde");
  // The limit counts characters, not bytes: c, a, f and the two-byte é make four, and the s is
  // cut.
  EXPECT_EQ(StringExtensions::Truncate("caf\xC3\xA9s", 4), "caf\xC3\xA9") << "never half a character";
  // Only one level is decoded. Replacing &amp; before &lt; in separate passes would turn this into
  // a bare '<'.
  EXPECT_EQ(StringExtensions::UnescapeXML("&amp;lt;"), "&lt;");
  EXPECT_EQ(StringExtensions::UnescapeXML("&apos;&quot;&gt;"), "'\">");
  EXPECT_EQ(StringExtensions::RemoveEnd("Skin(Clone)", "(Clone)"), "Skin");
  EXPECT_EQ(StringExtensions::RemoveEnd("Skin", "(Clone)"), "Skin");
  EXPECT_EQ(ExtensionsStringBuilder::ToTitleCase("hELLO wORLD"), "Hello World");
  EXPECT_TRUE(ExtensionsStringBuilder::ComparePrefix("Lose::Inf", "Lose::"));
  // Text shorter than the prefix is simply no match.
  EXPECT_FALSE(ExtensionsStringBuilder::ComparePrefix("Lo", "Lose"));

  std::string builder = "x";
  const struct {
    int n;
    const char* text;
  } ints[] = {{0, "x0"}, {-3, "x0"}, {1200, "x1200"}};
  // The starting "x" shows that digits are appended, not written over the text. Negative numbers
  // come out as 0.
  for (const auto& c : ints) {
    builder = "x";
    ExtensionsStringBuilder::AppendPositiveInt(builder, c.n);
    EXPECT_EQ(builder, c.text);
  }
}

TEST(StringHelpers, TimerTexts) {
  // The leftover text must vanish, since the timer formatters replace the builder's content.
  std::string builder = "stale";
  ExtensionsStringBuilder::FormatTimerEvents(builder, System::TimeSpan::FromSeconds(3600 + 5 * 60 + 9), 1, 3);
  EXPECT_EQ(builder, "01h 05m 09s ");
  ExtensionsStringBuilder::FormatTimer(builder, System::TimeSpan::FromSeconds(75.5), 0, 2);
  EXPECT_EQ(builder, "01:15.50");
  // 26 hours and 61 seconds are 1 day, 2 hours, 1 minute and 1 second; the leading day is not
  // padded.
  ExtensionsStringBuilder::FormatTimer(builder, System::TimeSpan::FromSeconds(26 * 3600 + 61), 1, 4);
  EXPECT_EQ(builder, "1:02:01:01");
  ExtensionsStringBuilder::FormatTimerEvents(builder, System::TimeSpan::FromSeconds(86400 + 7), 0, 4);
  EXPECT_EQ(builder, "1d 00h 00m 00") << "no seconds once there is a whole day";
}

TEST(StringHelpers, SafeFormatNeverThrows) {
  EXPECT_EQ(ExtensionsStringBuilder::SafeFormat("Best: {0} by {1}", 42, "Ann"), "Best: 42 by Ann");
  // Doubled braces stand for literal ones, so only the last {0} is filled.
  EXPECT_EQ(ExtensionsStringBuilder::SafeFormat("{{0}} {0}", "x"), "{0} x");
  host::LogCapture capture;
  // An index without an argument and an unclosed brace both return the format unchanged and log
  // one error each, hence the count of 2.
  EXPECT_EQ(ExtensionsStringBuilder::SafeFormat("Best: {1}", 42), "Best: {1}");
  EXPECT_EQ(ExtensionsStringBuilder::SafeFormat("Best: {0", 42), "Best: {0");
  EXPECT_EQ(capture.Count(host::LogLevel::Error), 2u);
  EXPECT_TRUE(capture.Contains(host::LogLevel::Error, "String SafeFormat Error: "));
}

}  // namespace
