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
    root_ = std::filesystem::temp_directory_path() /
            ("vemto-resources-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(root_ / "settings");
    Resources::SetRoot(root_);
  }
  void TearDown() override {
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
}

TEST_F(ResourcesTest, NamesCannotLeaveTheAssetsFolder) {
  LogCapture capture;
  Write("inside.txt", "x");
  EXPECT_FALSE(Resources::Exists("../inside.txt"));
  EXPECT_FALSE(Resources::Exists("/etc/passwd"));
  EXPECT_TRUE(Resources::Exists("inside"));
}

}  // namespace
}  // namespace host
