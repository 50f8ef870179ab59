/*
 * Follows a settings file from its text to its effect on the game. ReadSettingsFile checks the
 * text and gives overrides or a ParseError, InstallSettingsOverrides lays the overrides over the
 * game's own settings, and RunGame does both for a whole run. Installed overrides are shared by
 * the whole process, so the fixture takes them out again after each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/game_runner.h"
#include "app/options.h"
#include "host/log/log.h"
#include "host/resources/resources.h"
#include "platform/ads/desktop_rewarded_video_service.h"
#include "platform/stand_ins/stand_in_settings.h"
#include "tests/support/temp_dir.h"

namespace app {
namespace {

class SettingsFileTest : public ::testing::Test {
 protected:
  // The overrides go first, so that the reload cannot pick them up again and carry them into the
  // next test.
  void TearDown() override {
    host::Resources::ClearJsonOverrides();
    platform::ReloadStandInSettings();
  }

  // Each call writes a new file, so one test can hold several at once. The temporary stream closes
  // at the end of its statement, before the path is returned.
  std::filesystem::path Write(const std::string& text) {
    const std::filesystem::path file = dir / ("settings-" + std::to_string(++written) + ".json");
    std::ofstream(file) << text;
    return file;
  }

  // Three frames let an accepted run end by itself; the length in seconds stays unset.
  Options HeadlessRun(const std::filesystem::path& settings) {
    Options options;
    options.headless = true;
    options.frames = 3;
    options.dataDirectory = dir / "data";
    options.settingsFile = settings;
    return options;
  }

  test_support::TempDir dir{"vemto-settings-file"};
  int written = 0;
};

// Each text is refused twice, by the reader and by a run, which returns 2. The last one has a
// valid first section, which the check after the loop relies on.
TEST_F(SettingsFileTest, AFileThatIsNotAnObjectOfObjectsIsAUsageError) {
  const char* bad[] = {"", "{not json", "[1, 2]", "\"text\"", R"({"ConnectivitySettings": 3})",
                       R"({"JLogSettings": {"ActiveLog": false}, "StandIns": [true]})"};
  for (const char* text : bad) {
    EXPECT_TRUE(std::holds_alternative<ParseError>(ReadSettingsFile(Write(text)))) << text;
    EXPECT_EQ(RunGame(HeadlessRun(Write(text))), 2) << text;
  }
  EXPECT_EQ(RunGame(HeadlessRun(dir / "missing.json")), 2);
  // The fallback is false, so this passes only if the game's own true is still what is read.
  EXPECT_TRUE(host::Resources::LoadJson("settings/JLogSettings")->value("ActiveLog", false))
      << "a refused file installs nothing, not even its good part";
}

TEST_F(SettingsFileTest, ADeeplyNestedFileIsRefusedWithItsReason) {
  // Nested far past the depth a copy of the value survives; the run exits as for any bad file.
  const size_t depth = 200'000;
  std::string deep;
  deep.reserve(depth * 6 + 32);
  deep += R"({"StandIns": {"x": )";
  // As many brackets close as open, so the text is well-formed JSON and only its depth can be the
  // reason for the refusal.
  deep += std::string(depth, '[') + std::string(depth, ']');
  deep += "}}";
  const auto file = Write(deep);
  const auto read = ReadSettingsFile(file);
  ASSERT_TRUE(std::holds_alternative<ParseError>(read));
  EXPECT_NE(std::get<ParseError>(read).message.find("nested deeper than"), std::string::npos)
      << std::get<ParseError>(read).message;
  EXPECT_EQ(RunGame(HeadlessRun(file)), 2);
}

TEST_F(SettingsFileTest, OverridesReachEveryReaderAndUnknownNamesAreOnlyNamed) {
  auto read = ReadSettingsFile(Write(R"({
    "ConnectivitySettings": {"requestTimeoutMilliseconds": 250},
    "NoSuchSettings": {"x": 1},
    "../skins/Anything": {},
    "StandIns": {"network": {"online": false}}
  })"));
  ASSERT_TRUE(std::holds_alternative<SettingsOverrides>(read));
  const auto unknown = InstallSettingsOverrides(std::get<SettingsOverrides>(read));
  // The names come back sorted, not in the file's order: "." sorts before "N". The name with a
  // path in it is reported like any other unknown one, and StandIns counts as known.
  EXPECT_EQ(unknown, (std::vector<std::string>{"../skins/Anything", "NoSuchSettings"}));

  const auto connectivity = host::Resources::LoadJson("settings/ConnectivitySettings");
  ASSERT_TRUE(connectivity.has_value());
  EXPECT_EQ((*connectivity)["requestTimeoutMilliseconds"], 250);
  EXPECT_EQ((*connectivity)["testAddressSite1"], "https://example.com/") << "values not named stay";
  EXPECT_FALSE(platform::StandInNetworkOnline());
}

TEST_F(SettingsFileTest, ARunAppliesTheFileBeforeTheSceneIsBuiltAndForgetsItAfterwards) {
  // Set up before the run, since the messages looked for below are logged while RunGame is
  // working.
  host::LogCapture capture;
  const auto file = Write(R"({
    "AdsSettings": {"appKey": ""},
    "StandIns": {"rewardedVideo": {"available": false}},
    "NoSuchSettings": {}
  })");
  ASSERT_EQ(RunGame(HeadlessRun(file)), 0);
  EXPECT_TRUE(capture.Contains(host::LogLevel::Normal, "started without an application key"))
      << "the scene read the overridden ads settings";
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "NoSuchSettings"));
  EXPECT_FALSE(platform::DesktopRewardedVideoService::Shared().Configure().available)
      << "the shared stand-in took its behaviour from the file";
  // Read after RunGame has returned and before TearDown, so it is the run itself that must have
  // removed the overrides. Otherwise a later run in the same process would start with this file's
  // values.
  EXPECT_EQ((*host::Resources::LoadJson("settings/AdsSettings"))["appKey"], "desktop-stand-in");
}

}  // namespace
}  // namespace app
