/*
 * Checks the JSON snapshot of the player's progress in both directions: GetJsonData writes the
 * models out, SetJsonData merges a received text into them. Scores, counters and the gift step
 * rise to a higher cloud value and do not drop to a lower one. The balance and the open list are
 * linked: a cloud list shorter than the phone's, once cleaned, leaves both alone. When they are
 * taken, the last snapshot kept under two store keys tells what changed on this phone since, and
 * that change is carried over.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "registry/types/id_character.h"
#include "host/log/log.h"
#include "tests/services/cloud/cloud_fixture.h"

namespace {

using enum IDCharacter;

class SnapshotTest : public CloudFixture {};

// Compares the whole text, so key order, missing spaces and number format are all part of the
// contract.
TEST_F(SnapshotTest, WritesTheTwelveKeysInOrderCompactly) {
  ScoreModel::me()->SetBestScore(57);
  SoftCurrencyWalletModel::me()->SetBalance(340);
  timer.SetNextWaitToShow(2);
  TutorialModel::me()->Deactivate();
  UnlockCharsModel::me()->UnlockChar(Pineapple);
  StatisticsDirector& stats = *StatisticsDirector::me();
  stats.SetScoreSumAllTime(1210);
  stats.SetGamesPlayedAllTime(64);
  stats.SetHighScoreAllTime(57);
  // The time is written in ticks: 36,000 seconds at 10,000,000 ticks each give the 360000000000
  // expected below.
  stats.SetTimePlayedAllTime(System::TimeSpan(36'000LL * System::TimeSpan::TicksPerSecond));
  stats.SetGrowsAllTime(31);
  stats.SetPerfectTapsAllTime(190);
  stats.SetShrinksAllTime(402);

  // Built from the model rather than spelled out, because the snapshot keeps the model's own
  // order.
  std::string open;
  for (int32_t id : UnlockCharsModel::me()->GetOpenedCharsInt()) open += (open.empty() ? "" : ",") + std::to_string(id);
  EXPECT_EQ(data->GetJsonData(),
            "{\"BestScore\":57,\"Coins\":340,\"NextGiftWait\":2,\"TutorialActive\":false,\"OpenedChars\":[" + open +
                "],\"ScoreSumAllTime\":1210,\"GamesPlayedAllTime\":64,\"HighScoreAllTime\":57,"
                "\"TimePlayedAllTime\":360000000000,\"GrowsAllTime\":31,\"PerfectTapsAllTime\":190,"
                "\"ShrinksAllTime\":402}");

  SoftCurrencyWalletModel::me()->SetBalance(12.5f);
  // A whole balance such as 340 has no decimal point, while 12.5 keeps its fraction. The comma in
  // the searched text rules out extra digits.
  EXPECT_NE(data->GetJsonData().find("\"Coins\":12.5,"), std::string::npos);
}

TEST_F(SnapshotTest, OwnSnapshotMergesBackWithoutChange) {
  SoftCurrencyWalletModel::me()->SetBalance(80);
  UnlockCharsModel::me()->UnlockChar(Pineapple);
  StatisticsDirector::me()->SetGamesPlayedAllTime(5);
  const std::string before = data->GetJsonData();
  // Both sides are equal here, so the merge must neither add the balance twice nor reorder the
  // list.
  data->SetJsonData(before);
  EXPECT_EQ(data->GetJsonData(), before);
}

TEST_F(SnapshotTest, TextThatIsNoObjectChangesNothing) {
  SoftCurrencyWalletModel::me()->SetBalance(80);
  const std::string before = data->GetJsonData();
  // Empty text, an array, an object cut short, a bare number, and nesting deep enough to exhaust a
  // parser that recurses without a limit.
  const std::string texts[] = {"", "[1,2]", "{\"Coins\":", "42", std::string(5000, '[')};
  for (const std::string& text : texts) {
    host::LogCapture capture;
    data->SetJsonData(text);
    // The failure message shows 20 characters at most, since one of the texts is 5,000 long.
    EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "Json non valido: ")) << text.substr(0, 20);
    EXPECT_EQ(data->GetJsonData(), before) << text.substr(0, 20);
  }
}

TEST_F(SnapshotTest, LongReceivedTextIsCutInTheLog) {
  host::LogCapture capture;
  data->SetJsonData(std::string(10'000, 'x'));
  // Without an entry the loop below would pass without checking anything.
  ASSERT_FALSE(capture.Entries().empty());
  for (const host::LogEntry& entry : capture.Entries()) EXPECT_LT(entry.message.size(), 400u);
}

// Coins spent since the last snapshot stay spent: a shorter cloud list leaves the open
// characters and the balance of the phone as they are.
TEST_F(SnapshotTest, SpendSinceTheLastSnapshotIsNotRefunded) {
  SoftCurrencyWalletModel& wallet = *SoftCurrencyWalletModel::me();
  UnlockCharsModel& chars = *UnlockCharsModel::me();
  wallet.SetBalance(500);
  ASSERT_EQ(chars.OpenCharsNumber(), 3);
  // Holds 500 coins and the three characters open from the start.
  const std::string online = data->GetJsonData();

  wallet.Withdraw(100);
  chars.UnlockChar(Pineapple);
  // The phone now has 400 coins and four characters. The cloud's three are fewer, so its 500 coins
  // are refused along with its list.
  data->SetJsonData(online);

  EXPECT_EQ(wallet.GetBalance(), 400.0f);
  EXPECT_EQ(chars.OpenCharsNumber(), 4);
  EXPECT_TRUE(chars.IsCharOpen(Pineapple));
}

TEST_F(SnapshotTest, OpenListAndBalanceAreTakenTogetherOrNotAtAll) {
  const auto id = [](IDCharacter c) { return std::to_string(static_cast<int32_t>(c)); };
  struct Case {
    std::string openChars;  // the cloud's list
    float coins;            // the balance after the merge
    std::vector<IDCharacter> open;
  };
  // The phone holds Default, TheMoney, Random and Pineapple (4) with 500 coins; the cloud 20.
  const Case cases[] = {
      {"0,-1,9001", 500, {Default, TheMoney, Random, Pineapple}},
      {"0,-1,9001," + id(Pesca), 20, {Default, Random, TheMoney, Pesca}},
      {id(Mela) + "," + id(Pesca) + ",0,-1", 20, {Mela, Pesca, Default, Random, TheMoney}},
      // Counted after cleaning: one character, however many times it is named.
      {"0,0,0,0,123456,\"x\"", 500, {Default, TheMoney, Random, Pineapple}},
      {"0,0,0,-1,-1,9001,9001," + id(Pineapple), 20, {Default, Random, TheMoney, Pineapple}},
  };
  for (const Case& c : cases) {
    // Each case as on a fresh install, which takes the cloud's balance and list as they are.
    Morvane::Persistency::JData::Delete(PGCloudDataMonos::LastSnapshotCoinsKey);
    Morvane::Persistency::JData::Delete(PGCloudDataMonos::LastSnapshotCharsKey);
    UnlockCharsModel& chars = *UnlockCharsModel::me();
    // Undoes the previous case's merge. The ids stand for Default, TheMoney and Random, in that
    // order, followed by Pineapple.
    chars.SetOpenedChars(std::vector<int32_t>{0, 9001, -1, static_cast<int32_t>(Pineapple)});
    SoftCurrencyWalletModel::me()->SetBalance(500);
    data->SetJsonData("{\"Coins\":20,\"OpenedChars\":[" + c.openChars + "]}");
    EXPECT_EQ(SoftCurrencyWalletModel::me()->GetBalance(), c.coins) << c.openChars;
    std::vector<int32_t> expected;
    for (IDCharacter open : c.open) expected.push_back(static_cast<int32_t>(open));
    // Compares the order too: the cloud's order wins when its list is taken.
    EXPECT_EQ(chars.GetOpenedCharsInt(), expected) << c.openChars;
  }
}

// The merge takes the higher side key by key, so an old snapshot cannot set a player back.
TEST_F(SnapshotTest, LowerCloudValuesChangeNothing) {
  ScoreModel::me()->SetBestScore(90);
  StatisticsDirector::me()->SetGamesPlayedAllTime(70);
  timer.SetNextWaitToShow(4);
  data->SetJsonData("{\"BestScore\":10,\"NextGiftWait\":1,\"GamesPlayedAllTime\":3}");
  EXPECT_EQ(ScoreModel::me()->GetBestScore(), 90);
  EXPECT_EQ(StatisticsDirector::me()->GamesPlayedAllTime(), 70);
  EXPECT_EQ(timer.GetNextWaitToShow(), 4);
}

TEST_F(SnapshotTest, HigherCloudValuesAreTaken) {
  SoftCurrencyWalletModel::me()->SetBalance(100);
  // The cloud names as many characters as the phone has open, three, so its coins are taken as
  // well.
  data->SetJsonData(
      "{\"BestScore\":77,\"Coins\":340.7,\"NextGiftWait\":3,\"OpenedChars\":[0,-1,9001],"
      "\"TimePlayedAllTime\":360000000000,\"HighScoreAllTime\":80,\"ShrinksAllTime\":9}");
  // The fraction of 340.7 is cut off, not rounded up to 341.
  EXPECT_EQ(SoftCurrencyWalletModel::me()->GetBalance(), 340.0f);
  EXPECT_EQ(timer.GetNextWaitToShow(), 3);
  EXPECT_EQ(StatisticsDirector::me()->TimePlayedAllTime().Ticks(), 36'000LL * System::TimeSpan::TicksPerSecond);
  EXPECT_EQ(StatisticsDirector::me()->ShrinksAllTime(), 9);
  // The best score rises in memory only; the stored one waits for the player's next record.
  EXPECT_EQ(ScoreModel::me()->GetBestScore(), 80);
  // Reads the stored score again and so discards the 80 held in memory.
  ScoreModel::me()->Load();
  EXPECT_EQ(ScoreModel::me()->GetBestScore(), 0);
}

TEST_F(SnapshotTest, HugeOpenListMergesInLinearTime) {
  // One known id followed by 99,999 different unknown ones.
  std::string ids = "0";
  for (int32_t i = 1; i < 100'000; ++i) ids += "," + std::to_string(100'000 + i);
  const auto started = std::chrono::steady_clock::now();
  data->SetJsonData("{\"OpenedChars\":[" + ids + "]}");
  // Comparing each id with the ones before it would take about five billion steps, far more than
  // fits in half a second.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500));
  // One id is left after cleaning, fewer than the phone's three, so the phone's list stays.
  EXPECT_EQ(UnlockCharsModel::me()->OpenCharsNumber(), 3);
}

// A value of the wrong type or out of range is skipped; the keys around it still merge.
TEST_F(SnapshotTest, ValuesThatDoNotFitAreSkipped) {
  struct Case {
    const char* json;
  };
  // Each text pairs an unfit value with a good GrowsAllTime. Among the unfit ones, 3000000000 is
  // above the 32-bit limit of 2147483647 and 9.9e18 is above the 64-bit limit of about 9.22e18.
  const Case cases[] = {
      {"{\"Coins\":-500,\"OpenedChars\":[0],\"GrowsAllTime\":4}"},
      {"{\"Coins\":1e300,\"OpenedChars\":[0],\"GrowsAllTime\":4}"},
      {"{\"Coins\":\"900\",\"OpenedChars\":[0],\"GrowsAllTime\":4}"},
      {"{\"NextGiftWait\":99,\"GrowsAllTime\":4}"},
      {"{\"NextGiftWait\":-1,\"GrowsAllTime\":4}"},
      {"{\"BestScore\":-5,\"GrowsAllTime\":4}"},
      {"{\"BestScore\":3000000000,\"GrowsAllTime\":4}"},
      {"{\"OpenedChars\":\"all\",\"Coins\":900,\"GrowsAllTime\":4}"},
      {"{\"TutorialActive\":1,\"GrowsAllTime\":4}"},
      {"{\"TimePlayedAllTime\":-1,\"GrowsAllTime\":4}"},
      {"{\"TimePlayedAllTime\":9.9e18,\"GrowsAllTime\":4}"},
      {"{\"ShrinksAllTime\":[5],\"GrowsAllTime\":4}"},
  };
  for (const Case& c : cases) {
    // Starting values other than 0 make a wrongly stored default visible. GrowsAllTime goes back
    // to 0, so the 4 checked below has to come from this very case.
    SoftCurrencyWalletModel::me()->SetBalance(50);
    ScoreModel::me()->SetBestScore(7);
    StatisticsDirector::me()->SetGrowsAllTime(0);
    StatisticsDirector::me()->SetShrinksAllTime(1);
    StatisticsDirector::me()->SetTimePlayedAllTime(System::TimeSpan(5));
    timer.SetNextWaitToShow(1);
    data->SetJsonData(c.json);
    EXPECT_EQ(SoftCurrencyWalletModel::me()->GetBalance(), 50.0f) << c.json;
    EXPECT_EQ(ScoreModel::me()->GetBestScore(), 7) << c.json;
    EXPECT_EQ(timer.GetNextWaitToShow(), 1) << c.json;
    EXPECT_EQ(StatisticsDirector::me()->ShrinksAllTime(), 1) << c.json;
    EXPECT_EQ(StatisticsDirector::me()->TimePlayedAllTime().Ticks(), 5) << c.json;
    EXPECT_EQ(StatisticsDirector::me()->GrowsAllTime(), 4) << c.json;
  }
}

// The length of the list decides whether the balance is taken, so a balance that comes without a
// list is left out.
TEST_F(SnapshotTest, CoinsNeedTheOpenList) {
  SoftCurrencyWalletModel::me()->SetBalance(50);
  data->SetJsonData("{\"Coins\":900}");
  EXPECT_EQ(SoftCurrencyWalletModel::me()->GetBalance(), 50.0f);
}

TEST_F(SnapshotTest, EqualGiftStepIsSetAgainLowerIsIgnored) {
  timer.SetNextWaitToShow(2);
  {
    // A scope of its own, so this capture ends before the one for the lower value begins.
    host::LogCapture capture;
    data->SetJsonData("{\"NextGiftWait\":2}");
    EXPECT_TRUE(capture.Contains(host::LogLevel::Normal, "nextFreeGiftTimerModel.NextWaitToShow: 2"));
  }
  host::LogCapture capture;
  data->SetJsonData("{\"NextGiftWait\":1}");
  // Searched without a number, so setting the step to anything at all would be caught.
  EXPECT_FALSE(capture.Contains(host::LogLevel::Normal, "nextFreeGiftTimerModel.NextWaitToShow"));
  EXPECT_EQ(timer.GetNextWaitToShow(), 2);
}

TEST_F(SnapshotTest, RepeatsAndUnknownIdsAreDroppedBeforeTheListsAreCompared) {
  SoftCurrencyWalletModel::me()->SetBalance(300);
  UnlockCharsModel::me()->UnlockChar(Pineapple);
  host::LogCapture capture;
  // Ten zeros and one unknown id: nine repeats and one unknown are dropped, and one entry is left
  // against the phone's four.
  data->SetJsonData("{\"Coins\":5,\"OpenedChars\":[0,0,0,0,0,0,0,0,0,0,777777]}");
  EXPECT_EQ(SoftCurrencyWalletModel::me()->GetBalance(), 300.0f);
  EXPECT_TRUE(UnlockCharsModel::me()->IsCharOpen(Pineapple));
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "Dropped 9 repeated and 1 unknown entries"));
  EXPECT_TRUE(capture.Contains(host::LogLevel::Normal, "[CLOUD] OpenedChars length: 1"));
}

// The balance of the last snapshot this install wrote or merged is the line between what
// the cloud has seen and what happened here since.
TEST_F(SnapshotTest, ATakenBalanceKeepsWhatChangedHereSinceTheLastSnapshot) {
  using Morvane::Persistency::JData;
  struct Case {
    const char* name;
    std::optional<float> lastSnapshot;
    float local;
    int cloud;
    float merged;
  };
  // With a last snapshot, the result is cloud + local - last, but at least 0. The fifth case gives
  // 500 + 120 - 100 = 520; the sixth gives 0 + 20 - 100 = -80 and so 0. Without a last snapshot
  // the cloud's balance is taken as it is.
  const Case cases[] = {
      {"a fresh install takes the cloud's balance", std::nullopt, 50, 20, 20},
      {"nothing changed here: the cloud's balance", 100, 100, 30, 30},
      {"coins paid since the last save stay", 0, 50, 0, 50},
      {"coins spent offline stay spent", 500, 400, 500, 400},
      {"another install's gain and this one's add up", 100, 120, 500, 520},
      {"spent on both sides: never below nothing", 100, 20, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JData::Delete(PGCloudDataMonos::LastSnapshotCoinsKey);
    // No value leaves the key absent, which differs from a stored 0: the third case relies on 0
    // being a real last balance.
    if (c.lastSnapshot) JData::SaveFloat(PGCloudDataMonos::LastSnapshotCoinsKey, *c.lastSnapshot);
    SoftCurrencyWalletModel::me()->SetBalance(c.local);
    // The list names the three characters the phone has, so it is long enough for the coins to be
    // taken.
    data->SetJsonData("{\"Coins\":" + std::to_string(c.cloud) + ",\"OpenedChars\":[0,-1,9001]}");
    EXPECT_EQ(SoftCurrencyWalletModel::me()->GetBalance(), c.merged);
    // The cloud's number is kept, not the merged one. With 500 kept and 520 in the wallet, the 20
    // gained here still counts as a local change next time; keeping 520 would lose it when the
    // same snapshot is merged again.
    EXPECT_EQ(JData::LoadFloat(PGCloudDataMonos::LastSnapshotCoinsKey, -1), static_cast<float>(c.cloud));
  }
}

// The open characters of the last snapshot this install wrote or merged are the line
// between what the cloud has seen and what was opened here since.
TEST_F(SnapshotTest, ATakenListKeepsTheCharactersOpenedHereSinceTheLastSnapshot) {
  using Morvane::Persistency::JData;
  const auto ids = [](std::initializer_list<IDCharacter> chars) {
    std::vector<int32_t> out;
    for (IDCharacter c : chars) out.push_back(static_cast<int32_t>(c));
    return out;
  };
  const auto text = [](const std::vector<int32_t>& list) {
    std::string out;
    for (int32_t id : list) out += (out.empty() ? "" : ",") + std::to_string(id);
    return out;
  };
  struct Case {
    const char* name;
    std::optional<std::vector<int32_t>> lastSnapshot;
    std::vector<int32_t> cloud;
    std::vector<int32_t> merged;
  };
  // The phone holds Default, TheMoney, Random and Pineapple.
  const Case cases[] = {
      {"a fresh install takes the cloud's list", std::nullopt, ids({Default, Random, TheMoney, Pesca}),
       ids({Default, Random, TheMoney, Pesca})},
      {"nothing opened here since: the cloud's list", ids({Default, TheMoney, Random, Pineapple}),
       ids({Default, Random, TheMoney, Pesca}), ids({Default, Random, TheMoney, Pesca})},
      {"bought here, a list as long from elsewhere: both stay", ids({Default, TheMoney, Random}),
       ids({Default, Random, TheMoney, Pesca}), ids({Default, Random, TheMoney, Pesca, Pineapple})},
      {"bought here, a longer list from elsewhere: both stay", ids({Default, TheMoney, Random}),
       ids({Mela, Default, Random, TheMoney, Pesca}), ids({Mela, Default, Random, TheMoney, Pesca, Pineapple})},
      {"bought here and seen by the cloud: once", ids({Default, TheMoney, Random}),
       ids({Default, Random, TheMoney, Pineapple}), ids({Default, Random, TheMoney, Pineapple})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JData::Delete(PGCloudDataMonos::LastSnapshotCharsKey);
    if (c.lastSnapshot) JData::SaveArray(PGCloudDataMonos::LastSnapshotCharsKey, *c.lastSnapshot);
    UnlockCharsModel::me()->SetOpenedChars(ids({Default, TheMoney, Random, Pineapple}));
    // Sent without coins: a list can be merged without a balance, though not the other way round.
    data->SetJsonData("{\"OpenedChars\":[" + text(c.cloud) + "]}");
    EXPECT_EQ(UnlockCharsModel::me()->GetOpenedCharsInt(), c.merged);
    // Pineapple is not written in as seen unless the cloud named it, so it still counts as opened
    // here at the next merge.
    EXPECT_EQ(JData::LoadArray(PGCloudDataMonos::LastSnapshotCharsKey, std::vector<int32_t>{}), c.cloud)
        << "what the cloud has seen is its own list";
  }
}

TEST_F(SnapshotTest, AWrittenSnapshotIsWhatTheCloudHasSeen) {
  SoftCurrencyWalletModel& wallet = *SoftCurrencyWalletModel::me();
  wallet.SetBalance(70);
  const std::string written = data->GetJsonData();
  // Takes the text that was saved instead of reading the models again, as they may have moved on
  // before the answer came.
  data->SnapshotWritten(written);
  wallet.Deposit(20);
  // 70 in the cloud + 90 here - 70 last seen = 90. The last balance stays 70, so the second merge
  // gives the same sum.
  data->SetJsonData(written);
  EXPECT_EQ(wallet.GetBalance(), 90.0f) << "the 20 paid after the save were kept";
  data->SetJsonData(written);
  EXPECT_EQ(wallet.GetBalance(), 90.0f) << "merging the same snapshot again changes nothing";
}

// A character bought after the save outlives a snapshot from another install as long as
// this phone's list, and merging that snapshot again still keeps it.
TEST_F(SnapshotTest, ACharacterBoughtAfterTheSaveOutlivesAListAsLong) {
  UnlockCharsModel& chars = *UnlockCharsModel::me();
  // Marks the three starting characters as seen, so Pineapple, opened next, counts as new on this
  // phone.
  data->SnapshotWritten(data->GetJsonData());
  chars.UnlockChar(Pineapple);
  const std::string elsewhere = "{\"OpenedChars\":[0,-1,9001," + std::to_string(static_cast<int32_t>(Pesca)) + "]}";
  // The first merge takes the cloud's four and adds Pineapple, which makes five. In the second the
  // cloud's four are fewer than five, so nothing changes.
  for (int merge = 0; merge < 2; ++merge) {
    data->SetJsonData(elsewhere);
    EXPECT_TRUE(chars.IsCharOpen(Pineapple)) << merge;
    EXPECT_TRUE(chars.IsCharOpen(Pesca)) << merge;
    EXPECT_EQ(chars.OpenCharsNumber(), 5) << merge;
  }
}

}  // namespace
