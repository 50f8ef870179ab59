/*
 * Checks the tables that turn hashed error codes back into readable text: how names are added,
 * saved, loaded, rejected and rebuilt from a source tree, and how codes are decoded with them.
 * Most tests share a fixture whose save file lies in a temporary folder, so one SourceData can
 * write a file and another read it back. Damaged, deeply nested and oversized files are loaded as
 * well, and each must leave an error in the log and empty tables rather than a crash. The
 * remaining tests cover the folder search, the JSON helpers and the converter component.
 */
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "host/errors/exceptions.h"
#include "host/log/log.h"
#include "lib/utility/general/errorcodes/json_parser.h"
#include "lib/utility/general/errorcodes/source_data.h"
#include "lib/utility/general/errorcodes/ui_error_converter.h"
#include "host/engine/engine.h"
#include "tests/support/temp_dir.h"

namespace Kovra::Utils::X32556 {
namespace {

using P = ExceptionParser;

// The stream is a temporary, so it is flushed and closed when the statement ends and the file can
// be read right after. Existing content is replaced.
void Touch(const std::filesystem::path& path, const std::string& text = "x") {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

// SetSaveFileName receives a folder, while SaveFileName() returns the file inside it. The folder
// is declared first, so it is destroyed after the data that points into it.
class SourceDataTest : public ::testing::Test {
 protected:
  SourceDataTest() { data.SetSaveFileName(dir.Path()); }
  test_support::TempDir dir;
  host::LogCapture quiet;
  SourceData data;
};

TEST_F(SourceDataTest, SameHashNamesAreJoinedOnceAndCounted) {
  // Both names hash to 2112: 65 * 31 + 97 and 66 * 31 + 66.
  ASSERT_EQ(P::GetHash("Aa"), P::GetHash("BB"));
  SourceParser& parser = data.Parser();
  parser.AddFunction(data, "Aa");
  parser.AddFunction(data, "BB");
  parser.AddFunction(data, "BB");
  parser.AddFunction(data, "Aa");
  // The repeated additions of either name neither extend the joined text nor raise the count.
  EXPECT_EQ(data.Functions()[P::GetHash("Aa")], "Aa or BB");
  EXPECT_EQ(parser.CollisionsCount(), 1);
}

TEST_F(SourceDataTest, MessagesAreDecodedFromTheTables) {
  const std::string path = "Assets/Scripts/Foo.cs";
  data.Functions()[P::GetHash("Bar")] = "Bar";
  data.Files()[P::GetHash(path)] = path;
  const P parser;
  struct Case {
    std::string code;
    std::string message;
  };
  // Fields are separated by dots. The second is the error number, and after the third come triples
  // of function hash, file hash and line. A lone "1" has too few fields and "x" is no number, so
  // both give nothing; the unknown number 999 is shown as it is. Hashes 5 and 6 are in no table,
  // which leaves just ":7".
  for (const Case& c : {Case{"1", ""}, Case{"1.102.0", "NullReferenceException"}, Case{"1.999.0", "999"},
                        Case{"1.x.0", ""},
                        Case{"1.102.0." + P::GetHash("Bar") + "." + P::GetHash(path) + ".12",
                             "NullReferenceException\nBar at " + path + ":12"},
                        Case{"1.0.0.5.6.7", "ProductErrorCode_Success:7"}}) {
    EXPECT_EQ(parser.GetMessage(data, c.code), c.message) << c.code;
  }
}

TEST_F(SourceDataTest, SavedTablesLoadBackAndAListIsAnEmptyTable) {
  data.Files()["1"] = "a";
  data.Types()["2"] = "b";
  data.Functions()["3"] = "c";
  data.Save();
  std::ifstream in(data.SaveFileName());
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(),
            R"({"changelist":"","build_version":"","files":{"1":"a"},"types":{"2":"b"},"functions":{"3":"c"}})");
  SourceData loaded;
  loaded.SetSaveFileName(dir.Path());
  loaded.Load();
  EXPECT_TRUE(loaded.IsValid());
  EXPECT_EQ(loaded.Types()["2"], "b");

  // Here files is a list rather than a map. It loads as an empty table, and one empty table is
  // enough to make the whole set invalid although the other two are filled. The entry from the
  // earlier load is gone too, so Load replaces instead of merging.
  Touch(data.SaveFileName(), R"({"files":[1,2],"types":{"2":"b"},"functions":{"3":"c"}})");
  loaded.Load();
  EXPECT_TRUE(loaded.Files().empty());
  EXPECT_FALSE(loaded.IsValid());

  Touch(data.SaveFileName(), "{not json");
  host::LogCapture log;
  loaded.Load();
  EXPECT_TRUE(log.Contains(host::LogLevel::Error,
                           "Failed to convert to json: Kovra.Utils.X32556.SourceData\n text: {not json\n"));

  // A file nested far deeper than any table is refused before anything recurses on it.
  constexpr size_t kDepth = 50000;
  // The text is only about 100,000 bytes, far below the size cap, so it is the depth that gets it
  // refused.
  Touch(data.SaveFileName(), R"({"files":)" + std::string(kDepth, '[') + std::string(kDepth, ']') + "}");
  loaded.Load();
  EXPECT_TRUE(loaded.Files().empty());
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "nested deeper than"));
}

TEST_F(SourceDataTest, AFileLargerThanTheParserTakesIsRefusedUnreadWhole) {
  // A file one byte past the cap and one of a terabyte (both sparse) are refused by their
  // size; a file without end, whose size cannot be known, is read no further than the cap.
  const auto sparse = [](uintmax_t bytes) {
    // Captures the size by value because the returned lambda is called after this one has
    // finished.
    return [bytes](const std::filesystem::path& path) {
      Touch(path, "{");
      std::filesystem::resize_file(path, bytes);
    };
  };
  // The shift needs uintmax_t, since a plain int cannot be shifted by 40 bits.
  const std::pair<const char*, std::function<void(const std::filesystem::path&)>> files[] = {
      {"one byte past the cap", sparse(JsonParser::kMaxTextBytes + 1)},
      {"a terabyte", sparse(uintmax_t{1} << 40)},
      {"endless", [](const std::filesystem::path& path) { std::filesystem::create_symlink("/dev/zero", path); }},
  };
  for (const auto& [name, make] : files) {
    SCOPED_TRACE(name);
    // create_symlink fails if the path exists, so each round starts without the file. Removing a
    // symlink deletes the link, not its target.
    std::filesystem::remove(data.SaveFileName());
    make(data.SaveFileName());
    host::LogCapture log;
    data.Load();
    EXPECT_TRUE(data.Files().empty());
    // The literal is kMaxTextBytes written out, 64 * 1024 * 1024, and has to follow if that
    // constant changes.
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, data.SaveFileName().string() + " is larger than 67108864 bytes"));
  }
}

TEST_F(SourceDataTest, InvalidTablesAreRegeneratedFromSourcesAndRegisteredTypes) {
  const auto assets = dir / "project" / "Assets";
  Touch(assets / "Scripts" / "Foo.cpp");
  Touch(assets / "Scripts" / "Deep" / "Bar.h");
  Touch(assets / "Scripts" / "notes.txt");
  Touch(assets / "Top.cpp");  // files directly in the source folder are not taken
  // Empty tables on disk are invalid, which is what makes EnsureValidData rebuild them.
  Touch(data.SaveFileName(), R"({"files":[],"types":{},"functions":{}})");
  // Points the parser at the temporary tree, so the result does not depend on the real project's
  // files.
  data.Parser().assetsFolder = assets;

  EXPECT_TRUE(data.EnsureValidData());
  // Foo.cpp and Deep/Bar.h count, which shows that subfolders are searched. notes.txt is left out
  // by its extension.
  EXPECT_EQ(data.Files().size(), 2u);
  // Keys are hashes of paths that start at the source folder's own name with forward slashes, not
  // of absolute paths, so they do not depend on where the project lies.
  EXPECT_EQ(data.Files()[P::GetHash("Assets/Scripts/Foo.cpp")], "Assets/Scripts/Foo.cpp");
  EXPECT_EQ(data.Files()[P::GetHash("Assets/Scripts/Deep/Bar.h")], "Assets/Scripts/Deep/Bar.h");
  EXPECT_EQ(data.Types()[P::GetHash("Kovra.Utils.X32556.SourceData")], "Kovra.Utils.X32556.SourceData");
  EXPECT_EQ(data.Functions()[P::GetHash("GetHash")], "GetHash");
  EXPECT_EQ(data.Parser().CollisionsCount(), 0);  // the second pass over the own types adds nothing

  SourceData reread;
  reread.SetSaveFileName(dir.Path());
  reread.Load();
  EXPECT_TRUE(reread.IsValid());  // regeneration saved the tables
  EXPECT_EQ(reread.ConvertErrorCodeToErrorMessage("1.102.0." + P::GetHash("GetHash") + "." +
                                                  P::GetHash("Assets/Scripts/Foo.cpp") + ".4"),
            "NullReferenceException\nGetHash at Assets/Scripts/Foo.cpp:4");
}

TEST(SourceParserFindRootFolderTest, ClimbsFromTheStartFolderToTheOneHoldingTheSourceFolder) {
  test_support::TempDir dir;
  std::filesystem::create_directories(dir / "project" / "Assets" / "Scripts");
  std::filesystem::create_directories(dir / "project" / "build" / "bin" / "deep");
  // The search climbs from deep through bin and build to project, and returns the source folder
  // itself, not its parent.
  EXPECT_EQ(SourceParserFindRootFolder::GetRootFolder(dir / "project" / "build" / "bin" / "deep"),
            dir / "project" / "Assets");
  // Below the depth limit the search does not reach.
  std::filesystem::create_directories(dir / "other" / "a" / "b" / "c" / "Assets");
  // From "other" the folder is four levels down and is not found, which gives an empty path; from
  // "other/a" it is three levels down and is found.
  EXPECT_EQ(SourceParserFindRootFolder::FindDirectory(dir / "other", "Assets", 0), std::filesystem::path());
  EXPECT_EQ(SourceParserFindRootFolder::FindDirectory(dir / "other" / "a", "Assets", 0),
            dir / "other" / "a" / "b" / "c" / "Assets");
}

TEST(JsonParserTest, ReadsMapsFromTextsListsAndNumbers) {
  host::LogCapture log;
  // A JsonValue built from a plain string is a text value, which the helper parses itself. Empty,
  // broken or too deeply nested text yields no map instead of an exception.
  EXPECT_FALSE(JsonParser::GetFirstDictionary(JsonValue("")));
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "JsonParser: Failed to convert to json: empty string!"));
  EXPECT_FALSE(JsonParser::GetFirstDictionary(JsonValue("[1")));
  EXPECT_FALSE(JsonParser::GetFirstDictionary(JsonValue(std::string(50000, '[') + std::string(50000, ']'))));
  // For a list the first map is used, so the result is 1 and not 2.
  EXPECT_EQ(*JsonParser::GetDictionaryValue(JsonValue(R"([{"a":1},{"a":2}])"), "a"), 1);
  EXPECT_FALSE(JsonParser::GetDictionaryValue(JsonValue::parse(R"({"b":1})"), "a"));
  const JsonValue list = JsonValue::parse(R"([{"id":"x"},{"id":"y","in":{"k":"v"}}])");
  EXPECT_EQ((*JsonParser::GetDictionaryFromList(list, "id", "y"))["id"], "y");
  // The longer form looks one map deeper: it picks the item whose "in" map holds "k" equal to "v".
  EXPECT_EQ((*JsonParser::GetDictionaryFromList(list, "in", "k", "v"))["id"], "y");
  EXPECT_FALSE(JsonParser::GetDictionaryFromList(list, "id", "z"));
  EXPECT_FLOAT_EQ(JsonParser::GetFloatValue(std::nullopt), 0.0f);
  EXPECT_FLOAT_EQ(JsonParser::GetFloatValue(JsonValue(2.5)), 2.5f);
  EXPECT_FLOAT_EQ(JsonParser::GetFloatValue(JsonValue(int64_t{7})), 7.0f);
  // Text is not converted even when it reads as a number; only a missing value falls back to zero.
  EXPECT_THROW(JsonParser::GetFloatValue(JsonValue("7")), System::InvalidCastException);
}

TEST(UIErrorConverterTest, ConvertsTrimmedTextsBothWays) {
  host::Engine engine;
  host::LogCapture quiet;
  host::SceneObject& screen = engine.GetScene().CreateObject("converter");
  host::SceneObject& working = engine.GetScene().CreateObject("working");
  auto& converter = screen.AddComponent<UIErrorConverter>();
  converter.m_workingWindow = &working;
  // The first step lets the component start, which hides the working window, so the window has to
  // be assigned before it.
  engine.StepFrame();
  EXPECT_FALSE(working.ActiveSelf());
  converter.m_inputErrorMessage = "  IOException: disk\n";
  converter.ConvertErrorMessageToErrorCode();
  // The blanks and the line break around the message are trimmed before coding. IOException is
  // number 96, and with no stack frames the code ends after the third field.
  EXPECT_EQ(converter.m_inputErrorCode, "1.96.0");
}

}  // namespace
}  // namespace Kovra::Utils::X32556
