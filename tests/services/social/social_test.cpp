/*
 * Runs the follow-to-unlock button against in-memory storage and an opener that records addresses.
 * The fixture installs these behind static accessors, then a tap leaves a request in the opener,
 * and stepping the engine stands for the player being away and coming back. The unlock shows up in
 * the character model and in the list filled by the ChatBought signal.
 */
#include <gtest/gtest.h>

#include "characters/unlock/unlock_chars_model.h"
#include "registry/pg_sig.h"
#include "core/save/save_regions.h"
#include "foundation/store/jdata.h"
#include "host/engine/engine.h"
#include "host/schedule/scheduler.h"
#include "host/store/prefs.h"
#include "host/store/region_store.h"
#include "platform/native/native_sharing.h"
#include "platform/native/url_opener.h"
#include "services/social/follow_to_unlock_buttons.h"

namespace {

class SocialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Morvane::Persistency::JData::UsePrefs(prefs);
    region.CreateRegion(SaveRegions::DefaultRegion, "test password", true);
    SaveRegions::Use(region);
    UnlockCharsModel::me()->Load();
    platform::UseUrlOpener(&opener);
    pgSIG::Char().ChatBought.AddListener<&SocialTest::Bought>(this);
  }
  // The signal and the opener hook outlive each fixture, so both must drop their pointers to it
  // here.
  void TearDown() override {
    pgSIG::Char().ChatBought.RemoveListener<&SocialTest::Bought>(this);
    platform::UseUrlOpener(nullptr);
  }
  void Bought(IDCharacter id) { bought.push_back(id); }

  host::Prefs prefs = host::Prefs::InMemory();
  host::RegionStore region = host::RegionStore::InMemory();
  host::Engine engine;
  host::Scheduler scheduler{engine};
  platform::RecordingUrlOpener opener;
  std::vector<IDCharacter> bought;
};

TEST_F(SocialTest, FollowUnlocksAtTheFirstReturnAfterTheTap) {
  auto& button = engine.GetScene().CreateObject("Follow").AddComponent<OnlyFacebookButtonView>();
  button.SetCharToUnlock(IDCharacter::Pesca);
  // A pause and resume before any tap unlocks nothing.
  engine.SetApplicationPaused(true);
  // This pause happens without a tap, so the return that follows has nothing to reward.
  engine.StepFrames(1);
  engine.SetApplicationPaused(false);
  engine.StepSeconds(2.0f);
  EXPECT_TRUE(UnlockCharsModel::me()->IsCharLocked(IDCharacter::Pesca));

  button.OnTap();
  button.OnTap();  // opens nothing more
  ASSERT_EQ(opener.requested.size(), 1u) << "the app address; the player left, so no browser";
  EXPECT_TRUE(button.Clicked());
  // At 1.5 s after the tap the character is still locked; the next step brings the total to 3.5 s,
  // past the return and the extra second.
  engine.StepSeconds(1.5f);
  EXPECT_EQ(opener.requested.size(), 1u);
  EXPECT_TRUE(UnlockCharsModel::me()->IsCharLocked(IDCharacter::Pesca)) << "still away";
  engine.StepSeconds(2.0f);  // back after the page, then one second more
  EXPECT_TRUE(UnlockCharsModel::me()->IsCharOpen(IDCharacter::Pesca));
  EXPECT_EQ(bought, (std::vector<IDCharacter>{IDCharacter::Pesca}));
  EXPECT_FALSE(button.Clicked());
}

}  // namespace
