/*
 * Checks what a single park sets off, from the input signal to the last listener, for missed, good
 * and perfect parks. The tests place the character through ParkAt and compare the fixture's log
 * with an exact list, so the order of the signals is part of what is tested. Offsets are judged
 * against the fixture's threshold of 0.2: below it a park is perfect, above it the character is
 * cut, and without overlap the game is lost.
 */
#include <stdexcept>

#include "foundation/waller/waller.h"
#include "gameplay/sound/random_sound_player_view.h"
#include "host/log/log.h"
#include "tests/gameplay/park/park_fixture.h"

namespace {

using Strings = std::vector<std::string>;

// An offset of a full width leaves an overlap of zero, which counts as a miss. The loss is
// announced before the park itself, so listeners to CharParked already find the game lost.
TEST_F(ParkFixture, MissedStopsTheWalkAndLosesBeforeParked) {
  walker->StartWalking(7.0f);
  PerfectStreakManager::OnPerfect();
  ParkAt(kFull, 0.0f);  // edges touching
  EXPECT_EQ(log, (Strings{"puff", "lost TooEarly", "char Lose", "char Parked", "parked Missed"}));
  EXPECT_FALSE(walker->IsWalking());
  EXPECT_TRUE(Morvane::Library::Waller::IsAnimationRunning(264001));
  EXPECT_EQ(PerfectStreakManager::GetStreakCount(), 1) << "a miss leaves the streak";
}

// The overlap is 1.875 - 0.3 = 1.575 wide but still 1.875 high. Both sides take the smaller value,
// which keeps the character square. The streak of 1 made beforehand shows that a good park sets it
// back to 0.
TEST_F(ParkFixture, GoodCutsBothSizersToTheSquareOverlap) {
  PerfectStreakManager::OnPerfect();
  ParkAt(-0.3f, 0.0f);
  EXPECT_EQ(log, (Strings{"cutted", "cut sound", "tap Shrink", "char Parked", "parked Good with cut"}));
  ASSERT_TRUE(lastParked.CutInfo.has_value());
  EXPECT_TRUE(lastParked.CutInfo->Left);
  EXPECT_FALSE(lastParked.CutInfo->Right);
  for (const SizerView* sizer : {static_cast<SizerView*>(logic), static_cast<SizerView*>(graphic)}) {
    EXPECT_NEAR(sizer->Width(), 1.575f, 1e-4f);
    EXPECT_NEAR(sizer->Height(), 1.575f, 1e-4f);
    EXPECT_EQ(sizer->GetTransform().LocalPosition().x, 0.0f) << "a cut never moves a sizer";
  }
  EXPECT_EQ(PerfectStreakManager::GetStreakCount(), 0);
}

TEST_F(ParkFixture, EighthPerfectRegrowsACutCharacter) {
  ParkAt(-0.3f, 0.0f);
  // The cut has put the streak at 0, so these seven make it 7 and the park after log.clear() is
  // the eighth. Its offset of 0.1 is still within the threshold.
  for (int i = 0; i < 7; ++i) ParkAt(0.0f, 0.0f);
  log.clear();
  ParkAt(0.1f, 0.0f);
  EXPECT_EQ(log, (Strings{"tap Perfect", "began growing", "tap Grow", "char Parked", "parked Perfect"}));
  EXPECT_FLOAT_EQ(logic->Width(), kFull) << "the logic is full at once";
  EXPECT_TRUE(grower->growTweener());
  EXPECT_LT(graphic->Width(), kFull) << "the picture catches up";
  engine.StepSeconds(0.3f);
  EXPECT_FALSE(grower->growTweener());
  EXPECT_FLOAT_EQ(graphic->Width(), kFull);
  EXPECT_EQ(log.back(), "growed");
}

TEST_F(ParkFixture, FullSizeStreaksOnlyPunchAndKeepCounting) {
  // Sixteen parks pass the growth step of eight twice. At full size there is nothing to regrow, so
  // the count simply runs on.
  for (int i = 0; i < 16; ++i) {
    ParkAt(0.0f, 0.0f);
    EXPECT_TRUE(director->IsPunching());
    engine.StepSeconds(0.2f);
  }
  EXPECT_EQ(std::count(log.begin(), log.end(), "began growing"), 0);
  EXPECT_EQ(PerfectStreakManager::GetStreakCount(), 16);
  EXPECT_EQ(graphic->GetTransform().LocalScale().x, 1.0f) << "the punch returns to the scale it began from";
  // 0.6 is over the threshold but leaves an overlap of 1.275, so this is a good park that clears
  // the streak, and the perfect one after it counts as 1.
  ParkAt(0.6f, 0.0f);
  ParkAt(0.0f, 0.0f);
  EXPECT_EQ(PerfectStreakManager::GetStreakCount(), 1);
}

TEST_F(ParkFixture, AGoodParkDuringAGrowthCompletesItFirst) {
  ParkAt(-0.3f, 0.0f);
  for (int i = 0; i < 8; ++i) ParkAt(0.0f, 0.0f);
  ASSERT_TRUE(grower->growTweener());
  log.clear();
  // No frame has run since the eighth perfect park, so the picture is still small. Finishing the
  // growth first makes the cut 1.875 - 0.3 = 1.575; cutting the half-grown picture would give a
  // smaller width.
  ParkAt(-0.3f, 0.0f);
  EXPECT_EQ(log.front(), "growed");
  EXPECT_FALSE(grower->growTweener());
  EXPECT_NEAR(graphic->Width(), 1.575f, 1e-4f) << "the cut is taken from the full size";
}

// A sound player without sounds, or any listener that throws, must not cut a park short.
TEST_F(ParkFixture, AFailingListenerDoesNotLeaveTheParkHalfDone) {
  host::LogCapture capture;
  host::SceneObject& players = engine.GetScene().CreateObject("CutSounds");
  players.AddComponent<RandomSoundPlayerView>();
  struct Thrower {
    void OnCut(CutInfo) { throw std::runtime_error("bad listener"); }
  } thrower;
  pgSIG::Char().CharCutted.AddListener<&Thrower::OnCut>(&thrower);
  ParkAt(-0.3f, 0.0f);
  // The thrower is a local object while the signal outlives the test, so it has to be unregistered
  // before the scope ends.
  pgSIG::Char().CharCutted.RemoveListener<&Thrower::OnCut>(&thrower);
  EXPECT_EQ(log, (Strings{"cutted", "cut sound", "tap Shrink", "char Parked", "parked Good with cut"}));
  EXPECT_TRUE(capture.Contains(host::LogLevel::Error, "bad listener"));
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "no sounds to play"));
}

// Tests the two conditions one at a time: first a lost game with a zone, then a game in play
// without one. A single look at the log covers both, since neither may send anything.
TEST_F(ParkFixture, NoParkAfterTheGameIsLostOrWithoutAZone) {
  GameSessionState::Set(GameSessionPhase::Lost);
  ParkAt(0.0f, 0.0f);
  ParkingZoneModel::me()->SetCurrentParkingZone(nullptr);
  GameSessionState::Set(GameSessionPhase::Playing);
  pgSIG::Char().OnParkNowInput.Fire();
  EXPECT_TRUE(log.empty());
}

}  // namespace
