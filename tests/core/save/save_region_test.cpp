/*
 * Runs the startup saver against in-memory stores and checks that it creates the default region,
 * deletes what is reported as corrupted, and commits the prefs on pause and quit. The fixture
 * points the static save classes at its own stores and adds the saver to a scene. Each test then
 * calls Initialize and drives the saver through the region store's corruption signals or the
 * engine's pause and quit.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/save/save_regions.h"
#include "shell/startup/pg_deep_saver_initer.h"
#include "foundation/constants/game_constants.h"
#include "foundation/store/jdata.h"
#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/scene/scene_object.h"
#include "host/store/prefs.h"
#include "host/store/region_store.h"

namespace {

using Morvane::Persistency::JData;

class SaveRegionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SaveRegions::Use(regions);
    JData::UsePrefs(prefs);
    host::SceneObject& object = scene.CreateObject("Saver");
    object.AddComponent<PGDeepSaverErrorsHandler>();
    saver = &object.AddComponent<PGDeepSaverIniter>();
  }

  // The stores are declared before the engine, so they are destroyed after it and outlive the
  // components in its scene.
  host::RegionStore regions = host::RegionStore::InMemory();
  host::Prefs prefs = host::Prefs::InMemory();
  host::Engine engine;
  host::Scene& scene = engine.GetScene();
  PGDeepSaverIniter* saver = nullptr;
};

TEST_F(SaveRegionTest, CreatesTheRegionAndFindsNoClosingDate) {
  saver->Initialize();
  EXPECT_TRUE(regions.HasRegion("DefaultRegion"));
  const std::vector<int32_t> open{0, 1000};
  EXPECT_TRUE(regions.SetIntList("UnlockedCharsList", open, "DefaultRegion"));
  // With nothing stored yet, the closing date holds the impossible date, which marks that there is
  // none.
  EXPECT_EQ(GameConstants::App::DateWhenAppWasClosed, GameConstants::App::IMPOSSIBLE_DATE_4CLOSING_APP);
}

TEST_F(SaveRegionTest, CorruptionReportsDropWhatCannotBeReadAndSayWhetherItWasDropped) {
  saver->Initialize();
  const std::vector<int32_t> open{0, 1000};
  regions.SetIntList("UnlockedCharsList", open, "DefaultRegion");
  regions.SetInt("Other", 4, "DefaultRegion");
  host::LogCapture capture;

  // The two reason texts come first, then the name of the value and its region. A value report
  // deletes that value by name.
  regions.ValueCorrupted().Fire("value check failed", "sealed text did not open", "Other", "DefaultRegion");
  EXPECT_FALSE(regions.HasValue("Other", "DefaultRegion"));
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "The value Other from region DefaultRegion is been deleted"));

  regions.RegionCorrupted().Fire("header damaged", "salt unreadable", "DefaultRegion");
  // The region is deleted with all its values, so the list written above reads as an empty
  // optional.
  EXPECT_FALSE(regions.GetIntList("UnlockedCharsList", "DefaultRegion").has_value());
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "header damaged"));
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "salt unreadable"));
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "The region DefaultRegion is been deleted"));

  // A report may name a region that does not exist. The deletion then fails, and a different
  // warning says so.
  regions.RegionCorrupted().Fire("header damaged", "again", "NoSuchRegion");
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "The region NoSuchRegion could not be deleted"));

  const std::string password = SaveRegions::RegionPassword();
  // Goes through every entry captured since the reports began; npos means that the password does
  // not occur in the message.
  for (const auto& entry : capture.Entries()) {
    EXPECT_EQ(entry.message.find(password), std::string::npos) << "never logged";
  }
}

TEST_F(SaveRegionTest, PausingAndQuittingCommitTheStoreButResumingDoesNot) {
  saver->Initialize();
  // Leaves an unsaved change behind, so that a commit on resume would be noticed.
  JData::SaveInt(1234, 7);
  engine.SetApplicationPaused(false);
  EXPECT_TRUE(prefs.HasUnsavedChanges()) << "resume commits nothing";
  engine.SetApplicationPaused(true);
  EXPECT_FALSE(prefs.HasUnsavedChanges());
  // The pause has committed everything, so a new change is needed for the quit to have something
  // to commit.
  JData::SaveInt(1234, 8);
  engine.Quit();
  EXPECT_FALSE(prefs.HasUnsavedChanges());
}

}  // namespace
