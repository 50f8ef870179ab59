/*
 * Drives the cloud manager against scripted game services, where the test itself raises each
 * answer and reads the requests recorded so far. A sign-in leads to one load, an answered load
 * opens saving, and from then on game signals and screen transitions each ask for a save. The
 * answers to those saves decide what is remembered as seen by the cloud. Tests therefore follow a
 * fixed order: SilentSignIn, SignIn, a load answer, then the events under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "registry/pg_sig.h"
#include "registry/types/id_character.h"
#include "host/log/log.h"
#include "platform/game_services/scripted_game_services.h"
#include "services/cloud/cloud_manager_monom.h"
#include "tests/services/cloud/cloud_fixture.h"
#include "navigation/juliet.h"

namespace {

using State = Transit::State;

class CloudManagerTest : public CloudFixture {
 protected:
  void SetUp() override {
    CloudFixture::SetUp();
    host::SceneObject& object = data->Object();
    // The object is off while the manager is added, so the manager has its saver before it becomes
    // active.
    object.SetActive(false);
    manager = &object.AddComponent<CloudManagerMonom>();
    manager->cloudSaver = std::make_unique<AndroidCloudSaver>(services);
    object.SetActive(true);
  }

  // The manager lets go of the services' events before they go.
  void TearDown() override {
    // services is a member of this class and goes before the base's engine. Left to the engine,
    // the manager would outlive the services it is bound to.
    engine.GetScene().DestroyImmediate(data->Object());
    CloudFixture::TearDown();
  }

  // Answers the request made by SilentSignIn, which the tests call first.
  void SignIn() { services.AnswerSignIn(true); }

  platform::ScriptedGameServices services;
  CloudManagerMonom* manager = nullptr;
};

TEST_F(CloudManagerTest, LoadsOnceAfterSignInAndSavesOnlyAfterTheLoadAnswered) {
  pgSIG::GP().NewBestScoreMadeByP.Fire(10);
  EXPECT_TRUE(services.snapshotLoads.empty()) << "nothing before the sign-in";
  EXPECT_TRUE(services.snapshotSaves.empty());

  services.SilentSignIn();
  SignIn();
  ASSERT_EQ(services.snapshotLoads.size(), 1u);
  EXPECT_EQ(services.snapshotLoads[0], "PelkoRoad");

  // A record while the load is out must not overwrite the cloud copy with this phone's.
  pgSIG::GP().NewBestScoreMadeByP.Fire(11);
  EXPECT_TRUE(services.snapshotSaves.empty());

  // The cloud's 40 is above the count of a fresh store, so the merge takes it.
  services.SnapshotLoadSucceeded.Raise(true, "{\"GamesPlayedAllTime\":40}");
  EXPECT_EQ(StatisticsDirector::me()->GamesPlayedAllTime(), 40);
  EXPECT_EQ(manager->LoadsMerged(), 1);

  pgSIG::GP().NewBestScoreMadeByP.Fire(12);
  // One save, not three: the records 10 and 11 fired earlier were dropped, not queued for later.
  ASSERT_EQ(services.snapshotSaves.size(), 1u);
  const platform::SnapshotWrite& write = services.snapshotSaves[0];
  EXPECT_EQ(write.name, "PelkoRoad");
  EXPECT_EQ(write.description, "description");
  EXPECT_TRUE(write.createIfMissing);
  EXPECT_EQ(write.conflictPolicy, platform::SnapshotConflictPolicy::MostRecentlyModified);
  EXPECT_EQ(write.playedTimeMs, 0);
  EXPECT_EQ(write.progress, -1);
  // Nothing changed since the save was asked for, so the models still give the text it carried.
  EXPECT_EQ(write.bytes, data->GetJsonData());
  services.SnapshotSaveSucceeded.Raise();
  // Counts saves the services confirmed; asking for one is not enough.
  EXPECT_EQ(manager->SavesWritten(), 1);

  // A later sign-in does not load again.
  services.SignInSucceeded.Raise("test-player");
  EXPECT_EQ(services.snapshotLoads.size(), 1u);
}

TEST_F(CloudManagerTest, NewAccountWithoutSnapshotMayBeSaved) {
  services.SilentSignIn();
  SignIn();
  host::LogCapture capture;
  // The load succeeded but found no snapshot. That counts as an answer and opens saving, though
  // nothing was merged.
  services.SnapshotLoadSucceeded.Raise(false, "");
  EXPECT_TRUE(capture.Contains(host::LogLevel::Normal, "Snapshot ha not valid data"));
  EXPECT_EQ(manager->LoadsMerged(), 0);
  pgSIG::Mix().GiftOpened.Fire();
  pgSIG::Char().NewCharPrinted.Fire();
  // The second save is asked for while the first is still unanswered; one does not wait for the
  // other.
  EXPECT_EQ(services.snapshotSaves.size(), 2u);
}

TEST_F(CloudManagerTest, FailedLoadIsRetriedAFewTimesAndKeepsSavingOff) {
  services.SilentSignIn();
  SignIn();
  // Attempt 0 is the first load, so the loop runs MaxLoadRetries + 1 times and fails each load
  // once.
  for (int attempt = 0; attempt <= CloudManagerMonom::MaxLoadRetries; ++attempt) {
    ASSERT_EQ(services.snapshotLoads.size(), static_cast<size_t>(attempt + 1));
    services.SnapshotLoadFailed.Raise("offline");
    // Has to cover the wait before a retry, because the next round expects the new load to be out
    // already.
    engine.StepSeconds(20.0f);
  }
  // The last failure was followed by the same wait, yet no further load was made.
  EXPECT_EQ(services.snapshotLoads.size(), static_cast<size_t>(CloudManagerMonom::MaxLoadRetries + 1));
  pgSIG::GP().NewBestScoreMadeByP.Fire(3);
  EXPECT_TRUE(services.snapshotSaves.empty());
}

TEST_F(CloudManagerTest, SavesOnTheWayHomeFromTheLoseAndGachaScreens) {
  services.SilentSignIn();
  SignIn();
  services.SnapshotLoadSucceeded.Raise(false, "");
  struct Step {
    IDUI current;
    IDUI next;
    State state;
    // A running total, since the steps share one manager.
    size_t savesAfter;
  };
  // The first three steps each miss one condition: the next screen is not home, the state is not
  // S8, or the player comes from S2GP. The last two meet them all and add one save each.
  const Step steps[] = {
      {IDUI::M::S4Lose, IDUI::M::S7Gacha, State::S8_NextWillBeShown, 0},
      {IDUI::M::S4Lose, IDUI::M::S1Home, State::S9_NextHasBeenShown, 0},
      {IDUI::M::S2GP, IDUI::M::S1Home, State::S8_NextWillBeShown, 0},
      {IDUI::M::S4Lose, IDUI::M::S1Home, State::S8_NextWillBeShown, 1},
      {IDUI::M::S7Gacha, IDUI::M::S1Home, State::S8_NextWillBeShown, 2},
  };
  for (const Step& step : steps) {
    Juliet::TransitionEvent().Raise(Transit(step.current, step.next, step.state));
    EXPECT_EQ(services.snapshotSaves.size(), step.savesAfter);
  }
}

// Only a save the services answered with success tells what the cloud has seen, and it is
// the balance and the open list the save carried, not those of the moment the answer came.
TEST_F(CloudManagerTest, WhatEachSnapshotWrittenHeldIsKeptForTheNextMerge) {
  using Morvane::Persistency::JData;
  services.SilentSignIn();
  SignIn();
  services.SnapshotLoadSucceeded.Raise(false, "");
  SoftCurrencyWalletModel& wallet = *SoftCurrencyWalletModel::me();
  wallet.SetBalance(40);
  // Two saves are left open on purpose: the first carries 40 coins, the second 60 coins and
  // Pineapple. Their answers are matched in the order of asking.
  pgSIG::Mix().GiftOpened.Fire();
  wallet.SetBalance(60);
  UnlockCharsModel::me()->UnlockChar(IDCharacter::Pineapple);
  // A copy taken before Pesca is opened, so it holds what the second save carries.
  const std::vector<int32_t> secondList = UnlockCharsModel::me()->GetOpenedCharsInt();
  pgSIG::Mix().GiftOpened.Fire();
  wallet.SetBalance(75);
  UnlockCharsModel::me()->UnlockChar(IDCharacter::Pesca);
  // Answers the first save. A failed save leaves both keys unwritten, so the 40 is never taken as
  // seen.
  services.SnapshotSaveFailed.Raise("offline");
  EXPECT_FALSE(JData::Exists(PGCloudDataMonos::LastSnapshotCoinsKey));
  EXPECT_FALSE(JData::Exists(PGCloudDataMonos::LastSnapshotCharsKey));
  services.SnapshotSaveSucceeded.Raise();
  // 60 is from the second save, neither the failed save's 40 nor the current 75. The fallback of
  // -1 would show a missing key.
  EXPECT_EQ(JData::LoadFloat(PGCloudDataMonos::LastSnapshotCoinsKey, -1), 60.0f);
  EXPECT_EQ(JData::LoadArray(PGCloudDataMonos::LastSnapshotCharsKey, std::vector<int32_t>{}), secondList);
  EXPECT_EQ(manager->SavesWritten(), 1);
}

}  // namespace
