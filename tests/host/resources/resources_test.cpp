/*
 * Checks how resources are found, read and overridden, against real files in a temporary folder.
 * The fixture points the static resource root at that folder for the length of one test, and each
 * test writes the files it needs before loading them. Failed loads are expected to return nothing
 * and leave a log entry, which a log capture picks up. Overrides live beside the files and show
 * only in the JSON that is loaded.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "host/log/log.h"
#include "host/resources/resources.h"

namespace host {
namespace {

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot_ = Resources::Root();
    // The seed and the test's name go into the path, so that tests of one run do not meet in the
    // same folder.
    root_ = std::filesystem::temp_directory_path() /
            ("vemto-resources-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(root_ / "settings");
    Resources::SetRoot(root_);
  }
  // Root and overrides are static and would reach the next test, so both are put back before the
  // folder is deleted.
  void TearDown() override {
    Resources::ClearJsonOverrides();
    Resources::SetRoot(previousRoot_);
    std::filesystem::remove_all(root_);
  }
  void Write(const std::string& relative, const std::string& text) {
    std::ofstream(root_ / relative) << text;
  }

  std::filesystem::path root_;
  std::filesystem::path previousRoot_;
};

TEST_F(ResourcesTest, FindsByNameWithOrWithoutExtension) {
  Write("settings/Flags.json", R"({"on": true})");
  Write("notes.txt", "hello");
  auto json = Resources::LoadJson("settings/Flags");
  ASSERT_TRUE(json.has_value());
  EXPECT_TRUE((*json)["on"].get<bool>());
  EXPECT_EQ(Resources::LoadText("notes").value_or(""), "hello");
  EXPECT_EQ(Resources::LoadText("notes.txt").value_or(""), "hello");
}

TEST_F(ResourcesTest, MissingOrBrokenResourceIsLoggedAndReadsAsNothing) {
  LogCapture capture;
  EXPECT_FALSE(Resources::LoadJson("settings/Absent").has_value());
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "settings/Absent"));
  Write("settings/Broken.json", "{not json");
  EXPECT_FALSE(Resources::LoadJson("settings/Broken").has_value());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "settings/Broken"));
  // The brackets balance, so this is well-formed JSON and has to be turned down for its depth, not
  // its syntax.
  Write("settings/Deep.json", std::string(100'000, '[') + std::string(100'000, ']'));
  EXPECT_FALSE(Resources::LoadJson("settings/Deep").has_value());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "settings/Deep is nested deeper than"));
}

TEST_F(ResourcesTest, NamesCannotLeaveTheAssetsFolder) {
  LogCapture capture;
  Write("inside.txt", "x");
  EXPECT_FALSE(Resources::Exists("../inside.txt"));
  EXPECT_FALSE(Resources::Exists("/etc/passwd"));
  EXPECT_TRUE(Resources::Exists("inside"));
}

TEST_F(ResourcesTest, OverridesMergeOverTheFileInTheOrderTheyWereSet) {
  Write("settings/Net.json", R"({"site": "a", "timeout": 10, "nested": {"x": 1, "y": 2}, "gone": true})");
  ASSERT_TRUE(Resources::SetJsonOverride("settings/Net", nlohmann::json::parse(
                                                              R"({"timeout": 1, "nested": {"y": 3}, "gone": null})")));
  // Named with its extension it is the same file; the later override wins where both speak.
  ASSERT_TRUE(Resources::SetJsonOverride("settings/Net.json", nlohmann::json::parse(R"({"site": "b", "gone": 5})")));
  // The first override turns timeout 10 into 1, changes only y inside nested and removes gone with
  // its null. The second sets site to b and brings gone back as 5.
  const auto json = Resources::LoadJson("settings/Net");
  ASSERT_TRUE(json.has_value());
  EXPECT_EQ(*json, nlohmann::json::parse(R"({"site": "b", "timeout": 1, "nested": {"x": 1, "y": 3}, "gone": 5})"));
  // Plain text loading does not apply overrides, so it still shows the site as a.
  EXPECT_EQ(Resources::LoadText("settings/Net").value_or("").find("\"b\""), std::string::npos)
      << "the file itself is left as it is";

  Resources::ClearJsonOverrides();
  EXPECT_EQ((*Resources::LoadJson("settings/Net"))["site"], "a");
}

TEST_F(ResourcesTest, AnOverrideNeedsAFileToOverride) {
  LogCapture capture;
  EXPECT_FALSE(Resources::SetJsonOverride("settings/Absent", nlohmann::json::object()));
  EXPECT_FALSE(Resources::SetJsonOverride("../settings/Net", nlohmann::json::object()));
  // The refused override must leave nothing behind that would make the absent file load.
  EXPECT_FALSE(Resources::LoadJson("settings/Absent").has_value());
}

}  // namespace
}  // namespace host
