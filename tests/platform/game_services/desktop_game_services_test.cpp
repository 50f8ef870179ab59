/*
 * Runs DesktopGameServices installs against a cloud database in a temporary folder and checks the
 * answers each one gets. A test makes a request, steps the engine and only then reads the result,
 * because answers come through events or callbacks on a later frame. Installs with the same cloud
 * path share data, while the account decides whose saved games they see. Wall time is simulated
 * from a fixed start, which lets the conflict test give each save a chosen time. An Answers must
 * be attached before the answers it is to count arrive.
 */
#include "platform/game_services/desktop_game_services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "host/device/application.h"
#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/time/wall_clock.h"
#include "tests/support/temp_dir.h"

namespace platform {
namespace {

using std::chrono::seconds;

const auto kStart = std::chrono::system_clock::time_point{} + seconds{1'800'000'000};

// The tests never remove a listener, so the delegates need no identity of their own.
template <class... A, class F>
host::Delegate<void(A...)> Listener(F&& f) {
  // The argument types are named by the caller to match the event's signature; only the callable's
  // type is deduced.
  return host::Delegate<void(A...)>::FromCallable(nullptr, nullptr, std::forward<F>(f));
}

// Collects every answer an install gets, so each test can check that exactly one came.
struct Answers {
  // Subscribes to success and failure of each request kind. The handlers capture this, so an
  // Answers must stay where it was built, uncopied and unmoved, for as long as the engine is
  // stepped.
  explicit Answers(IGameServices& services) {
    using Text = const std::string&;
    services.SignInSucceeded.Add(Listener<Text>([this](Text id) { signedIn.push_back(id); }));
    services.SignInFailed.Add(Listener<Text>([this](Text e) { signInErrors.push_back(e); }));
    services.SubmitSucceeded.Add(Listener<Text, const IGameServices::SubmitResult&>(
        [this](Text, const IGameServices::SubmitResult& r) { submitted.push_back(r); }));
    services.SubmitFailed.Add(Listener<Text, Text>([this](Text, Text e) { submitErrors.push_back(e); }));
    services.SnapshotLoadSucceeded.Add(Listener<bool, Text>([this](bool hasData, Text bytes) {
      // A load without data becomes an empty optional, which keeps it apart from a load that
      // returned an empty string.
      loaded.push_back(hasData ? std::optional<std::string>(bytes) : std::nullopt);
    }));
    services.SnapshotLoadFailed.Add(Listener<Text>([this](Text e) { loadErrors.push_back(e); }));
    services.SnapshotSaveSucceeded.Add(Listener<>([this] { ++saves; }));
    services.SnapshotSaveFailed.Add(Listener<Text>([this](Text e) { saveErrors.push_back(e); }));
  }

  std::vector<std::string> signedIn, signInErrors, submitErrors, loadErrors, saveErrors;
  std::vector<IGameServices::SubmitResult> submitted;
  std::vector<std::optional<std::string>> loaded;  // nothing: a load that found no data
  int saves = 0;
};

class DesktopGameServicesTest : public ::testing::Test {
 protected:
  void SetUp() override { host::WallClock::Simulate(kStart); }
  void TearDown() override { host::WallClock::UseRealTime(); }

  // Settings for one simulated device. All installs made here point to the same database, so two
  // with the same account behave like two devices of one player. No test creates the "shared"
  // folder; the service has to.
  DesktopGameServices::Settings Install(const std::string& account) const {
    DesktopGameServices::Settings settings;
    settings.cloudPath = cloudDir / "shared" / "cloud.sqlite";
    settings.account = account;
    settings.answerDelaySeconds = 0.0f;
    return settings;
  }

  // Enough frames for answers with zero delay to arrive. Tests that set a delay step seconds
  // instead.
  void Settle() { engine.StepFrames(3); }

  // Signs in and waits for the answer. A failed ASSERT here leaves only this helper: the calling
  // test is marked as failed but runs on.
  void SignIn(DesktopGameServices& services) {
    services.SilentSignIn();
    Settle();
    ASSERT_TRUE(services.IsSignedIn());
  }

  // A save under the name the tests load by default. Played time, progress and createIfMissing
  // keep their defaults unless a test changes them.
  static SnapshotWrite Write(const std::string& bytes,
                             SnapshotConflictPolicy policy = SnapshotConflictPolicy::MostRecentlyModified) {
    SnapshotWrite write;
    write.name = "PelkoRoad";
    write.bytes = bytes;
    write.description = "description";
    write.conflictPolicy = policy;
    return write;
  }

  host::Engine engine;
  test_support::TempDir cloudDir;
};

TEST_F(DesktopGameServicesTest, SnapshotWrittenByOneInstallIsReadByAnotherOnTheSameAccount) {
  DesktopGameServices phone(Install("ada"));
  DesktopGameServices tablet(Install("ada"));
  DesktopGameServices stranger(Install("bob"));
  Answers phoneAnswers(phone), tabletAnswers(tablet), strangerAnswers(stranger);
  SignIn(phone);
  SignIn(tablet);
  SignIn(stranger);

  tablet.LoadSnapshot("PelkoRoad");
  Settle();
  ASSERT_EQ(tabletAnswers.loaded.size(), 1u);
  EXPECT_FALSE(tabletAnswers.loaded[0].has_value()) << "a new account has no saved game yet";

  const std::string json = R"({"BestScore":57,"Coins":340,"OpenedChars":[0,1003,9001,-1]})";
  phone.SaveSnapshot(Write(json));
  Settle();
  EXPECT_EQ(phoneAnswers.saves, 1);

  tablet.LoadSnapshot("PelkoRoad");
  stranger.LoadSnapshot("PelkoRoad");
  Settle();
  // The tablet has loaded twice by now: entry 0 is the empty answer from before the save, entry 1
  // the phone's data.
  ASSERT_EQ(tabletAnswers.loaded.size(), 2u);
  EXPECT_EQ(tabletAnswers.loaded[1], json);
  ASSERT_EQ(strangerAnswers.loaded.size(), 1u);
  EXPECT_FALSE(strangerAnswers.loaded[0].has_value()) << "saved games belong to their account";
  EXPECT_EQ(phone.PlayerId(), tablet.PlayerId());
  EXPECT_NE(phone.PlayerId(), stranger.PlayerId());
}

// Saving zero bytes succeeds, yet the later load must report no data, and do so as a success and
// not as an error.
TEST_F(DesktopGameServicesTest, SavedGameOfNoBytesLoadsAsOneWithoutData) {
  DesktopGameServices services(Install("ada"));
  Answers answers(services);
  SignIn(services);
  services.SaveSnapshot(Write(""));
  Settle();
  services.LoadSnapshot("PelkoRoad");
  Settle();
  ASSERT_EQ(answers.loaded.size(), 1u);
  EXPECT_TRUE(answers.loadErrors.empty());
  EXPECT_FALSE(answers.loaded[0].has_value());
}

TEST_F(DesktopGameServicesTest, AnswersArriveOnALaterFrameAsExactlyOneEvent) {
  auto settings = Install("ada");
  settings.answerDelaySeconds = 0.5f;
  DesktopGameServices services(settings);
  Answers answers(services);
  std::vector<SignInResult> results;
  services.SilentSignIn([&](const SignInResult& r) { results.push_back(r); });
  EXPECT_TRUE(answers.signedIn.empty()) << "no answer inside the request";
  // 0.3 s is short of the 0.5 s delay; the second step brings the total to 0.6 s and the answer
  // with it.
  engine.StepSeconds(0.3f);
  EXPECT_TRUE(answers.signedIn.empty());
  engine.StepSeconds(0.3f);
  ASSERT_EQ(answers.signedIn.size(), 1u);
  EXPECT_TRUE(answers.signInErrors.empty());
  // The callback and the event report the same sign-in, each exactly once and with the same player
  // id.
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].success);
  EXPECT_EQ(results[0].playerId, answers.signedIn[0]);
  EXPECT_EQ(services.PlayerDisplayName(), "ada");
}

// A run of the game that ends before its answers come leaves them behind: the next run in
// the same process hears only its own.
TEST_F(DesktopGameServicesTest, AnswersOwedToAnEndedRunNeverReachTheNextOne) {
  // Each 0.6 s step outlasts the 0.5 s delay, so sign-in and save are finished before Answers is
  // attached and do not count.
  auto settings = Install("ada");
  settings.answerDelaySeconds = 0.5f;
  DesktopGameServices services(settings);
  services.SilentSignIn();
  engine.StepSeconds(0.6f);
  services.SaveSnapshot(Write(R"({"Coins":1})"));
  engine.StepSeconds(0.6f);
  Answers answers(services);
  services.LoadSnapshot("PelkoRoad");
  // Only 0.2 s of the load's 0.5 s pass, so its answer is still owed when the next engine starts.
  engine.StepSeconds(0.2f);
  {
    host::Engine nextRun;
    services.SilentSignIn();
    // The old load needed just 0.3 s more, so a full second would reveal it if it had been carried
    // over.
    nextRun.StepSeconds(1.0f);
    EXPECT_EQ(answers.signedIn.size(), 1u);
    EXPECT_TRUE(answers.loaded.empty()) << "the load was asked for by the run that ended";
    services.LoadSnapshot("PelkoRoad");
    nextRun.StepSeconds(1.0f);
    // A load asked for in this run is answered, so the silence above was not a service that had
    // stopped working.
    EXPECT_EQ(answers.loaded.size(), 1u);
  }
}

TEST_F(DesktopGameServicesTest, ScriptedOutcomesFailEveryRequestWithItsReason) {
  struct Case {
    const char* label;
    bool network;
    bool signInSucceeds;
    const char* error;
  };
  // The offline case leaves signInSucceeds true, which shows that a missing network is enough to
  // fail the sign-in.
  for (const Case& c :
       {Case{"offline", false, true, "network is unavailable"}, Case{"declined", true, false, "declined"}}) {
    SCOPED_TRACE(c.label);
    auto settings = Install("ada");
    settings.networkAvailable = c.network;
    settings.signInSucceeds = c.signInSucceeds;
    DesktopGameServices services(settings);
    Answers answers(services);
    std::vector<SignInResult> results;
    services.SilentSignIn([&](const SignInResult& r) { results.push_back(r); });
    // Sent without waiting for the sign-in. Each of these must still get one failure, not silence.
    services.SubmitScore("board", 10, "");
    services.LoadSnapshot("PelkoRoad");
    services.SaveSnapshot(Write("{}"));
    Settle();
    EXPECT_FALSE(services.IsSignedIn());
    EXPECT_TRUE(services.PlayerId().empty());
    ASSERT_EQ(answers.signInErrors.size(), 1u);
    EXPECT_NE(answers.signInErrors[0].find(c.error), std::string::npos) << answers.signInErrors[0];
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].success);
    EXPECT_EQ(answers.submitErrors.size(), 1u);
    EXPECT_EQ(answers.loadErrors.size(), 1u);
    EXPECT_EQ(answers.saveErrors.size(), 1u);
    // With one failure counted per request, empty success lists prove that no request was answered
    // both ways.
    EXPECT_TRUE(answers.signedIn.empty());
    EXPECT_TRUE(answers.submitted.empty());
    EXPECT_TRUE(answers.loaded.empty());
    EXPECT_EQ(answers.saves, 0);
  }
}

TEST_F(DesktopGameServicesTest, ConflictPolicyDecidesWhichCopyStays) {
  struct Case {
    SnapshotConflictPolicy policy;
    // The second device's save: its clock is behind, it has played longer, made less progress.
    bool secondCopyStays;
  };
  for (const Case& c :
       {Case{SnapshotConflictPolicy::MostRecentlyModified, false}, Case{SnapshotConflictPolicy::LongestPlaytime, true},
        Case{SnapshotConflictPolicy::HighestProgress, false}}) {
    SCOPED_TRACE(static_cast<int>(c.policy));
    // A fresh cloud for each policy; otherwise the copy left by the previous case would take part
    // in the conflict.
    test_support::TempDir cloud;
    auto settings = Install("ada");
    settings.cloudPath = cloud / "cloud.sqlite";
    DesktopGameServices first(settings), second(settings);
    Answers firstAnswers(first), secondAnswers(second);
    SignIn(first);
    SignIn(second);

    // The first copy is saved at +100 s with 1000 ms played and progress 50, the second at +50 s
    // with 2000 ms and progress 10. The first therefore wins on time and on progress, the second
    // only on playtime.
    host::WallClock::Simulate(kStart + seconds{100});
    SnapshotWrite a = Write("first", c.policy);
    a.playedTimeMs = 1000;
    a.progress = 50;
    first.SaveSnapshot(a);
    Settle();
    // The clock is set back on purpose: the save made last carries the older time, so a policy
    // that merely kept the last write would fail the first case.
    host::WallClock::Simulate(kStart + seconds{50});
    SnapshotWrite b = Write("second", c.policy);
    b.playedTimeMs = 2000;
    b.progress = 10;
    second.SaveSnapshot(b);
    Settle();
    EXPECT_EQ(secondAnswers.saves, 1) << "a settled conflict is a successful save";

    // Read back through the first install, so the result comes from the shared cloud and not from
    // what the second one holds.
    first.LoadSnapshot("PelkoRoad");
    Settle();
    ASSERT_EQ(firstAnswers.loaded.size(), 1u);
    EXPECT_EQ(firstAnswers.loaded[0], c.secondCopyStays ? "second" : "first");
  }
}

// With createIfMissing off, a save to a name the account never used is answered with an error and
// no success.
TEST_F(DesktopGameServicesTest, SaveWithoutCreateFailsWhenTheGameWasNeverSaved) {
  DesktopGameServices services(Install("ada"));
  Answers answers(services);
  SignIn(services);
  SnapshotWrite write = Write("{}");
  write.createIfMissing = false;
  services.SaveSnapshot(write);
  Settle();
  EXPECT_EQ(answers.saves, 0);
  ASSERT_EQ(answers.saveErrors.size(), 1u);
}

TEST_F(DesktopGameServicesTest, NamesFromOutsideAreDataNotSql) {
  DesktopGameServices services(Install("ada'); DROP TABLE snapshots; --"));
  Answers answers(services);
  SignIn(services);
  // The length is given because the text contains a nul: 5 + 1 + 8 = 14 bytes. Built from the
  // literal alone, the string would end after 5.
  SnapshotWrite write = Write(std::string("bytes\0with nul", 14));
  write.name = "x' OR '1'='1";
  services.SaveSnapshot(write);
  services.LoadSnapshot(write.name);
  services.LoadSnapshot("PelkoRoad");
  Settle();
  // Both loads were requested before any frame was stepped, and their answers come in request
  // order. The quoted name finds its own bytes, nul included, while PelkoRoad finds nothing.
  ASSERT_EQ(answers.loaded.size(), 2u);
  EXPECT_EQ(answers.loaded[0], write.bytes);
  EXPECT_FALSE(answers.loaded[1].has_value());
}

TEST_F(DesktopGameServicesTest, UnreachableCloudFailsTheRequestInsteadOfCrashing) {
  auto settings = Install("ada");
  // An ordinary file stands where the path needs a folder, so the database below it cannot be
  // created. The temporary stream closes the file at the end of the statement.
  std::ofstream(cloudDir / "not-a-folder") << "x";
  settings.cloudPath = cloudDir / "not-a-folder" / "cloud.sqlite";
  DesktopGameServices services(settings);
  Answers answers(services);
  // Signing in must work without the cloud, so the failures below belong to the save and the
  // score.
  SignIn(services);
  services.SaveSnapshot(Write("{}"));
  services.SubmitScore("board", 5, "");
  Settle();
  ASSERT_EQ(answers.saveErrors.size(), 1u);
  EXPECT_NE(answers.saveErrors[0].find("cloud"), std::string::npos);
  EXPECT_EQ(answers.submitErrors.size(), 1u);
}

TEST_F(DesktopGameServicesTest, LeaderboardKeepsEachPlayersBestAndRanksThem) {
  DesktopGameServices ada(Install("ada")), bob(Install("bob")), cyd(Install("cyd"));
  Answers adaAnswers(ada);
  SignIn(ada);
  SignIn(bob);
  SignIn(cyd);
  ada.SubmitScore("high", 40, "");
  bob.SubmitScore("high", 90, "");
  cyd.SubmitScore("high", 40, "");  // a tie goes to whoever got there first
  // A far higher score on another board, which must not show in the ranking of "high".
  cyd.SubmitScore("other", 500, "");
  Settle();
  ada.SubmitScore("high", 10, "");  // a worse game does not lower the best
  Settle();
  ASSERT_EQ(adaAnswers.submitted.size(), 2u);
  // The answer carries both numbers as text: the 10 just submitted and the 40 that still stands.
  EXPECT_EQ(adaAnswers.submitted[1].at("score"), "10");
  EXPECT_EQ(adaAnswers.submitted[1].at("best"), "40");

  std::vector<LeaderboardEntry> top;
  // The callbacks write to locals by reference, so Settle has to deliver them before the test
  // returns.
  ada.LoadTopScores("high", 10, [&](bool ok, const std::vector<LeaderboardEntry>& entries) {
    EXPECT_TRUE(ok);
    top = entries;
  });
  std::optional<LeaderboardEntry> mine;
  cyd.LoadPlayerScore("high", [&](bool ok, const std::optional<LeaderboardEntry>& entry) {
    EXPECT_TRUE(ok);
    mine = entry;
  });
  Settle();
  ASSERT_EQ(top.size(), 3u);
  EXPECT_EQ(top[0].displayName, "bob");
  EXPECT_EQ(top[0].score, 90);
  EXPECT_EQ(top[1].displayName, "ada");
  EXPECT_EQ(top[1].score, 40);
  EXPECT_EQ(top[2].displayName, "cyd");
  // Equal scores do not share a rank: bob's 90 is first, ada's earlier 40 second and cyd's later
  // 40 third.
  EXPECT_EQ(top[2].rank, 3);
  ASSERT_TRUE(mine.has_value());
  EXPECT_EQ(mine->rank, 3);
  EXPECT_EQ(mine->score, 40);
}

TEST_F(DesktopGameServicesTest, ARelativeCloudPathIsBelowTheDataFolderNotTheWorkingDirectory) {
  // The data path is static state shared by the whole program, so the old value is kept and put
  // back below.
  const std::filesystem::path before = host::Application::PersistentDataPath();
  host::Application::SetPersistentDataPath(cloudDir / "data");
  auto settings = Install("ada");
  settings.cloudPath = std::filesystem::path("elsewhere") / "cloud.sqlite";
  {
    // The inner scope ends the service before the data path is restored and the files are checked.
    DesktopGameServices services(settings);
    Answers answers(services);
    SignIn(services);
    services.SaveSnapshot(Write("{}"));
    Settle();
    EXPECT_EQ(answers.saves, 1);
  }
  host::Application::SetPersistentDataPath(before);
  EXPECT_TRUE(std::filesystem::exists(cloudDir / "data" / "elsewhere" / "cloud.sqlite"));
  // The folder's absence here shows that the relative path was not also resolved against the
  // working directory.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "elsewhere"));
}

}  // namespace
}  // namespace platform
