/*
 * Checks three process-wide registries through their public accessors: signals, commands and
 * stored quest lists. Listeners count the calls that reach them, so a test fires one signal and
 * reads the counters of objects hooked to it or to another. For commands the path runs from an
 * installed maker to the object it made, and an empty slot is seen by its warning in the log.
 * Signals and the maker outlast a single test, so the tests take their stack listeners off again
 * and put the game's maker back.
 */
#include "registry/pg_sig.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "registry/pg_com.h"
#include "registry/pg_dav.h"
#include "shell/startup/game_commands.h"
#include "services/share/share_item_jcommand.h"
#include "host/log/log.h"

namespace {

// A group holds nothing but its handles, each one id wide, so its bytes are its ids in
// field order.
template <class Group>
std::vector<int32_t> IdsOf(const Group& group) {
  // Copying raw bytes is defined only for trivially copyable types, and a size with a remainder
  // would lose its last bytes in the division below.
  static_assert(std::is_trivially_copyable_v<Group> && sizeof(Group) % sizeof(int32_t) == 0);
  std::vector<int32_t> ids(sizeof(Group) / sizeof(int32_t));
  std::memcpy(ids.data(), &group, sizeof(Group));
  return ids;
}

struct Hearer : host::Tracked {
  void On() { ++calls; }
  void OnSound(RandomSound) { ++calls; }
  int calls = 0;
};

TEST(PgSigTest, ListenerAddedBeforeStartUpForcesTheRegistryIsKept) {
  Hearer early;
  // Hooked before StaticInit: if start-up built the signals anew, this listener would be lost and
  // the count would stay 0.
  pgSIG::GP().GameToBeStarted.AddListener<&Hearer::On>(&early);
  pgSIG::StaticInit();
  pgSIG::GP().GameToBeStarted.Fire();
  EXPECT_EQ(early.calls, 1);
  pgSIG::GP().GameToBeStarted.RemoveListener<&Hearer::On>(&early);
}

TEST(PgSigTest, EverySignalHasAnIdOfItsOwnIssuedInFieldOrder) {
  pgSIG::StaticInit();
  const std::array<std::vector<int32_t>, 7> groups{
      IdsOf(pgSIG::Mix()),  IdsOf(pgSIG::UI()),   IdsOf(pgSIG::Pennox()), IdsOf(pgSIG::GP()),
      IdsOf(pgSIG::Char()), IdsOf(pgSIG::Rils()), IdsOf(pgSIG::Quests())};
  // In the order of the groups above; the sizes add up to the 77 expected at the end.
  const std::array<size_t, 7> sizes{5, 23, 10, 17, 19, 2, 1};
  std::set<int32_t> all;
  for (size_t g = 0; g < groups.size(); ++g) {
    ASSERT_EQ(groups[g].size(), sizes[g]) << "group " << g;
    // Starts at 1, so a group with one signal has no pair to compare. Gaps between groups are
    // allowed, gaps inside one are not.
    for (size_t i = 1; i < groups[g].size(); ++i) EXPECT_EQ(groups[g][i], groups[g][i - 1] + 1);
    all.insert(groups[g].begin(), groups[g].end());
  }
  // A set drops duplicates, so an id shared by two groups would leave fewer than 77.
  EXPECT_EQ(all.size(), 77u);
}

TEST(PgSigTest, SignalsOfTheSamePayloadTypesDoNotReachEachOther) {
  Hearer sound;
  Hearer scroll;
  pgSIG::GP().PlayRandomSound.AddListener<&Hearer::OnSound>(&sound);
  pgSIG::Char().ScrollToSelectedChar.AddListener<&Hearer::On>(&scroll);
  // Each fired signal is a near twin of the one listened to: the same payload in the same group,
  // then the same name in another group.
  pgSIG::GP().PlayRandomCharSound.Fire(RandomSound::CharGrow);
  pgSIG::UI().ScrollToSelectedChar.Fire();
  EXPECT_EQ(sound.calls, 0);
  EXPECT_EQ(scroll.calls, 0);
  pgSIG::GP().PlayRandomSound.RemoveListener<&Hearer::OnSound>(&sound);
  pgSIG::Char().ScrollToSelectedChar.RemoveListener<&Hearer::On>(&scroll);
}

TEST(PgComTest, TestSignalRunsTheTestCommandOnce) {
  InstallGameCommands();
  pgCOM::StaticInit();
  // The second call must not hook the test command again, or one Fire would log two entries.
  pgCOM::StaticInit();
  host::LogCapture capture;
  pgSIG::Mix().TestSignal.Fire(5);
  ASSERT_EQ(capture.Entries().size(), 1u);
  EXPECT_EQ(capture.Entries()[0].message, "Command: 5");
}

// Layers below the composition run their commands through the registry: whatever the
// installed maker made runs, and a registry left without one only warns.
TEST(PgComTest, CommandsComeFromTheInstalledMakerAndAreMissingWithoutOne) {
  struct Recorder : pgCOM::JCommand<ShareItemsTO> {
    void Execute(ShareItemsTO request) override { texts.push_back(request.GetMessageToShare()); }
    std::vector<std::string> texts;
  };
  // Static, so that the lambda can reach it without a capture. It only borrows: the recorder
  // belongs to the commands the maker returned, so it is read before the maker is replaced.
  static Recorder* made = nullptr;
  pgCOM::SetMaker([] {
    pgCOM::Commands commands;
    auto recorder = std::make_unique<Recorder>();
    made = recorder.get();
    commands.ShareItemCommand = std::move(recorder);
    return commands;
  });
  ShareItemsTO request;
  request.ShareOnlyText("hello");
  pgCOM::ShareItemCommand().Execute(request);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->texts, std::vector<std::string>{"hello"});
  {
    host::LogCapture capture;
    pgCOM::ShareGameCom().Execute();
    EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "pgCOM: no ShareGameCom command was registered"));
  }
  // Dropping the maker also drops the commands it made: the command that ran above now only warns.
  pgCOM::SetMaker(nullptr);
  {
    host::LogCapture capture;
    pgCOM::ShareItemCommand().Execute(request);
    EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "pgCOM: no ShareItemCommand command was registered"));
  }
  // Puts the game's own maker back for whatever runs later in this process.
  InstallGameCommands();
  EXPECT_NE(dynamic_cast<ShareItemJCommand*>(&pgCOM::ShareItemCommand()), nullptr);
}

TEST(PgDavTest, QuestListsNeverStoredLoadEmptyUnderTheirKeys) {
  host::LogCapture capture;  // the in-memory store warns that nothing persists
  EXPECT_TRUE(pgDAV::QuestsToBeRewarded().Load().empty());
  pgDAV::AchievedQuests().Save({4, 7});
  EXPECT_EQ(pgDAV::AchievedQuests().Load(), (std::vector<int32_t>{4, 7}));
  // Asks the store for the raw key, so a changed key number fails here even though saving and
  // loading through the registry would still agree.
  EXPECT_TRUE(Morvane::Persistency::JData::Exists(391001));
  EXPECT_FALSE(pgDAV::QuestsToBeRewarded().Exists());
}

}  // namespace
