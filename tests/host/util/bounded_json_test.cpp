/*
 * Tests JSON and CBOR parsing under two caps, one on input bytes and one on nesting depth. A
 * refused input yields an empty result and writes its reason to `why`, so the tests compare both.
 * Small generators build documents of an exact depth, and the last test applies the same limits to
 * files on disk.
 */
#include "host/util/bounded_json.h"

#include <chrono>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace {

// The innermost pair is empty, so the depth equals the number of opening characters: 3 gives
// [[[]]].
std::string Nested(size_t depth, char open = '[', char close = ']') {
  return std::string(depth, open) + std::string(depth, close);
}

// {"a":{"a":...{}...}}
std::string NestedObjects(size_t depth) {
  std::string text;
  // Starts at 1 because the innermost {} is itself a level; a depth of 3 adds two wrappers. The
  // depth must be at least 1, as `depth - 1` is unsigned.
  for (size_t i = 1; i < depth; ++i) text += R"({"a":)";
  text += "{}";
  text += std::string(depth - 1, '}');
  return text;
}

TEST(BoundedJson, AcceptsUpToTheDepthCapAndRefusesOneMore) {
  const host::JsonLimits limits{1 << 20, 8};
  for (const auto& [text, ok] : {std::pair{Nested(8), true}, std::pair{Nested(9), false},
                                 std::pair{NestedObjects(8), true}, std::pair{NestedObjects(9), false},
                                 std::pair{std::string("[[1],[2],{\"a\":[3]}]"), true},
                                 std::pair{std::string("7"), true}}) {
    std::string why;
    const auto parsed = host::ParseBoundedJson(text, limits, &why);
    EXPECT_EQ(parsed.has_value(), ok) << text;
    if (!ok) {
      EXPECT_EQ(why, "nested deeper than 8 levels") << text;
    }
  }
  // Seven arrays, but none deeper than three levels, so a cap of 3 admits them.
  const auto siblings = host::ParseBoundedJson("[[[1]],[[2]],[[3]]]", {1 << 20, 3});
  ASSERT_TRUE(siblings) << "depth counts nesting, not the number of containers";
  EXPECT_EQ((*siblings)[2][0][0], 3);
}

TEST(BoundedJson, AHugelyNestedDocumentIsRefusedQuicklyAndSafely) {
  // Deep enough to overflow the stack at the first copy of the parsed value.
  const std::string deep = Nested(500'000);
  const auto start = std::chrono::steady_clock::now();
  std::string why;
  EXPECT_FALSE(host::ParseBoundedJson(deep, {}, &why));
  EXPECT_EQ(why, "nested deeper than 64 levels");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << "the parse stops at the cap";

  // CBOR nests through the reader's own recursion: 0x81 is an array of one item.
  std::string cbor(500'000, '\x81');
  // CBOR null fills the innermost array, which makes the input complete and leaves its depth as
  // the reason to refuse it.
  cbor += '\xf6';
  EXPECT_FALSE(host::ParseBoundedCbor(cbor, {}, &why));
  EXPECT_EQ(why, "nested deeper than 64 levels");
}

TEST(BoundedJson, OversizedAndMalformedInputsSayWhy) {
  struct Case {
    std::string input;
    bool cbor;
    std::string why;
  };
  // The first input is 102 bytes of otherwise valid JSON, so only the size cap of 100 can refuse
  // it. The last one opens a CBOR map of indefinite length and never ends it.
  for (const Case& c : {Case{std::string(101, ' ') + "1", false, "larger than 100 bytes"},
                        Case{"{\"a\":", false, "not valid JSON"}, Case{"", false, "not valid JSON"},
                        Case{"[1] [2]", false, "not valid JSON"},
                        // An array claiming more items than the input holds.
                        Case{"\x9b\xff\xff\xff\xff\xff\xff\xff\xff", true, "not valid CBOR"},
                        Case{"\xbf", true, "not valid CBOR"}}) {
    std::string why;
    const auto parsed =
        c.cbor ? host::ParseBoundedCbor(c.input, {100, 64}, &why) : host::ParseBoundedJson(c.input, {100, 64}, &why);
    EXPECT_FALSE(parsed) << c.why;
    // Only the start is compared, so a reason may carry further detail after it.
    EXPECT_EQ(why.substr(0, c.why.size()), c.why) << why;
  }
  const nlohmann::json value = {{"n", 1}, {"list", {1, 2, 3}}};
  const std::vector<uint8_t> bytes = nlohmann::json::to_cbor(value);
  EXPECT_EQ(host::ParseBoundedCbor(std::string(bytes.begin(), bytes.end())), value);
}

TEST(BoundedJson, FilesAreReadOnlyUpToTheCap) {
  test_support::TempDir dir;
  const auto file = dir.Path() / "doc.json";
  // The temporary stream is closed at the end of this statement, so the file is complete before it
  // is read. It holds 13 + 1000 bytes: over the cap of 100, under that of 2000.
  std::ofstream(file) << R"({"a": [1, 2]})" << std::string(1000, ' ');
  std::string why;
  EXPECT_FALSE(host::ReadBoundedJsonFile(file, {100, 64}, &why));
  EXPECT_EQ(why, "larger than 100 bytes");
  EXPECT_EQ(host::ReadBoundedJsonFile(file, {2000, 64}), nlohmann::json::parse(R"({"a": [1, 2]})"));
  EXPECT_FALSE(host::ReadBoundedJsonFile(dir.Path() / "missing.json", {}, &why));
  EXPECT_EQ(why, "unreadable");
}

}  // namespace
