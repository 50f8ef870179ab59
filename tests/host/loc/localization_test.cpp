/*
 * Checks the lookup of texts by language and the filling of numbered placeholders. Terms are
 * slash-separated paths, found in tables that are set directly or loaded from a JSON file named
 * after the language when first needed. A term the current language lacks is returned as its own
 * name, with a warning. Formatting is a separate step that works on any text and leaves alone what
 * it does not recognise.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "host/loc/format.h"
#include "host/loc/localization.h"
#include "host/log/log.h"
#include "host/resources/resources.h"
#include "tests/support/temp_dir.h"

namespace host {
namespace {

class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Shows both ways to store a term: Best sits in a nested object, GPScreen/Perfect is one flat
    // key. Lookups use the slash path for either.
    loc.SetTable("English", {{"LoseScreen", {{"Best", "Best: {0}"}}}, {"GPScreen/Perfect", "Perfect!"}});
    loc.SetTable("Italian", {{"GPScreen/Perfect", "Perfetto!"}});
  }
  Localization loc;
};

TEST_F(LocalizationTest, TranslatesFlatAndNestedTermsInTheCurrentLanguage) {
  EXPECT_EQ(loc.CurrentLanguage(), "English");
  EXPECT_EQ(loc.Translate("LoseScreen/Best"), "Best: {0}");
  EXPECT_EQ(loc.Translate("GPScreen/Perfect"), "Perfect!");
  ASSERT_TRUE(loc.SetCurrentLanguage("Italian"));
  EXPECT_EQ(loc.Translate("GPScreen/Perfect"), "Perfetto!");
  EXPECT_EQ(loc.TranslateIn("LoseScreen/Best", "English"), "Best: {0}");
  // Asking for a given language does not fall back to another one or to the term itself; a missing
  // term gives no value.
  EXPECT_EQ(loc.TranslateIn("LoseScreen/Best", "Italian"), std::nullopt);
}

TEST_F(LocalizationTest, MissingTermReadsAsItselfWithOneWarningPerLanguage) {
  LogCapture capture;
  EXPECT_EQ(loc.Translate("Tutorial/Cut"), "Tutorial/Cut");
  EXPECT_EQ(loc.Translate("Tutorial/Cut"), "Tutorial/Cut");
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Tutorial/Cut"));
  loc.SetCurrentLanguage("Italian");
  EXPECT_EQ(loc.Translate("Tutorial/Cut"), "Tutorial/Cut");
  // Warnings are remembered per term and language: the two English lookups gave one, and the first
  // Italian lookup adds another.
  EXPECT_EQ(capture.Count(LogLevel::Warning), 2u);
}

TEST_F(LocalizationTest, EverySetRaisesTheChangeEventButUnsafeNamesAreRefused) {
  int changes = 0;
  loc.LanguageChanged().Add(Event<>::Handler::FromCallable(this, &changes, [&] { ++changes; }));
  loc.SetCurrentLanguage("English");  // already current: listeners still refresh
  loc.SetCurrentLanguage("German");   // no table: becomes current all the same
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(loc.CurrentLanguage(), "German");

  LogCapture capture;
  // The name selects the file to load, so names that could lead outside the folder are refused
  // before anything changes: no event, the same language as before, and one warning for each of
  // the five.
  for (const char* unsafe : {"../settings/JLogSettings", "a/b", "", "English.json", "C:\\x"}) {
    EXPECT_FALSE(loc.SetCurrentLanguage(unsafe)) << unsafe;
  }
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(loc.CurrentLanguage(), "German");
  EXPECT_EQ(capture.Count(LogLevel::Warning), 5u);
}

TEST(LocalizationFilesTest, TablesLoadFromTheLocalisationFolderOnFirstUse) {
  test_support::TempDir assets;
  std::filesystem::create_directories(assets / "localization");
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // read. Bad is a number, neither text nor a nested object, so it is skipped with a warning while
  // the rest of the table loads.
  std::ofstream(assets / "localization" / "French.json") << R"({"Tutorial": {"Grow": "Grandis !"}, "Bad": 3})";
  const std::filesystem::path previousRoot = Resources::Root();
  Resources::SetRoot(assets.Path());
  {
    LogCapture capture;
    Localization loc;
    loc.SetCurrentLanguage("French");
    EXPECT_EQ(loc.Translate("Tutorial/Grow"), "Grandis !");
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "'Bad'"));
    EXPECT_TRUE(loc.HasTerm("Tutorial/Grow"));
    EXPECT_FALSE(loc.HasTerm("Bad"));
  }
  // Put back only after the localization is gone, as it reads from this root when a table is first
  // needed.
  Resources::SetRoot(previousRoot);
}

struct FormatCase {
  const char* format;
  const char* expected;
};

// A placeholder is an opening brace, one digit and a closing brace, with an argument of that
// number. Anything else is copied as written and raises no error. In "{{0}}" the inner three
// characters match and become 42, so the outer braces remain: "{42}".
TEST(FormatTest, OnlyNumberedPlaceholdersWithAnArgumentAreReplaced) {
  const FormatCase cases[] = {
      {"Best: {0}", "Best: 42"},
      {"{0}{0}-{1}", "4242-x"},
      {"{2} stays", "{2} stays"},          // no third argument
      {"{10}", "{10}"},                    // two digits are not a placeholder
      {"{{0}}", "{42}"},                   // braces around are kept as written
      {"{ 0}{0 }{-1}{a}", "{ 0}{0 }{-1}{a}"},
      {"%s %d {0:D2} {", "%s %d {0:D2} {"},  // no formatting instructions
      {"trailing {0", "trailing {0"},
      {"", ""},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(Format(c.format, 42, "x"), c.expected) << c.format;
}

TEST(FormatTest, ArgumentsOfEveryKindBecomeText) {
  // A bool is written as True with a capital letter, and 1.5f without trailing zeros.
  EXPECT_EQ(Format("{0} {1} {2} {3} {4}", std::string("a"), -7, 1.5f, true, std::string_view("v")),
            "a -7 1.5 True v");
  EXPECT_EQ(Format("no arguments {0}"), "no arguments {0}");
}

}  // namespace
}  // namespace host
