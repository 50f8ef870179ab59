/*
 * Plays whole games through the GameplayFlow fixture and checks what they leave behind: parks,
 * cuts, streaks, scores, statistics, speed, record lines and the stored preferences. A test
 * usually starts a game, parks at chosen distances, lets an untapped zone or an early tap end it,
 * and reads the models and the recorded signals. Tests over several games go home through
 * RetryToHome before StartGame, and the fixture's records keep growing until a test clears them.
 * Storage is checked by reading the preferences file after a restart.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include "app/scene/game_scene.h"
#include "foundation/constants/game_constants.h"
#include "foundation/store/pg_keys.h"
#include "gameplay/hud/count_down_anim_view.h"
#include "gameplay/lines/average_score_line_monom.h"
#include "gameplay/lines/best_score_line_monom.h"
#include "gameplay/lines/daily_record_line_monom.h"
#include "gameplay/park/perfect_streak_manager.h"
#include "gameplay/path/path_walker.h"
#include "gameplay/score/score_model.h"
#include "gameplay/session/goptimizator.h"
#include "gameplay/speed/game_speed_director.h"
#include "gameplay/stats/parking_stats_controller.h"
#include "gameplay/stats/perfect_taps_in_arow_controller.h"
#include "gameplay/stats/statistics_director.h"
#include "gameplay/stats/stats_one_game_manager.h"
#include "host/audio/audio_source.h"
#include "host/device/application.h"
#include "host/input/input.h"
#include "host/loc/format.h"
#include "host/loc/localization.h"
#include "host/render/particle_system.h"
#include "host/render/text_renderer.h"
#include "host/store/prefs.h"
#include "platform/game_services/game_services.h"
#include "tests/flows/gameplay/gameplay_flow.h"
#include "navigation/juliet.h"

namespace {

// For sizes that come out of the cut's arithmetic, where float rounding may leave a tiny
// difference.
constexpr float kSizeTolerance = 1e-4f;

// The side of the square a good park leaves: the overlap's shorter side, never below the
// smallest character.
float ExpectedCutSide(const Rectangle& zone, const Rectangle& character) {
  // Two rectangles of equal size overlap by their size less the offset of their centres, so only
  // the character's centre is used, not its size, which has already been cut. With a 2 by 2 zone
  // and a character 0.5 below its centre, the overlap is 2 wide and 1.5 high, and the side is 1.5
  // unless the smallest character is larger.
  const float overlapWidth = zone.Width - std::abs(zone.X - character.X);
  const float overlapHeight = zone.Height - std::abs(zone.Y - character.Y);
  return std::max(GameConstants::CHAR_MIN_SIZE.x, std::min(overlapWidth, overlapHeight));
}

// The parks of the game in play by kind; none when the statistics have no per-game counters.
const ParkingStatsController* GameParks() {
  StatsOneGameManager* oneGame = StatisticsDirector::me()->xOneGameStats();
  return oneGame != nullptr ? oneGame->yParkingStats() : nullptr;
}

// The longest-run counters are reached the same way as the parks, and are null in the same case.
const PerfectTapsInArowController* GamePerfectRun() {
  StatsOneGameManager* oneGame = StatisticsDirector::me()->xOneGameStats();
  return oneGame != nullptr ? oneGame->yPerfectTapsInArow() : nullptr;
}

// A key that was never written reads as -1, which no count or score in these tests can be mistaken
// for.
int32_t Stored(host::Prefs& prefs, int32_t key) { return prefs.GetInt(std::to_string(key), -1); }

// The sound object "name$id" of an effect id, anywhere below `object`.
const host::AudioSource* SoundOf(const host::SceneObject& object, int id) {
  // The dollar sign keeps ids apart: a search for 5 looks for "$5" and does not match a name
  // ending in "$15". The object itself is tried first, then its children in depth. A match without
  // an audio source gives null, and the search goes on among its siblings.
  const std::string suffix = "$" + std::to_string(id);
  if (object.Name().ends_with(suffix)) return object.GetComponent<host::AudioSource>();
  for (size_t i = 0; i < object.ChildCount(); ++i) {
    if (const host::AudioSource* found = SoundOf(object.Child(i), id)) return found;
  }
  return nullptr;
}

// Visibility is read from the scale, so a line scaled to zero counts as hidden even while its
// object is active.
bool Shown(const host::Component& line) { return line.GetTransform().LocalScale().x > 0.0f; }

using GameplayFlowTest = GameplayFlow;

TEST_F(GameplayFlowTest, APerfectParkScoresOneAndLeavesTheCharacterWhole) {
  StartGame();
  // The streak is compared with its value before the park, so the test does not depend on where it
  // starts.
  const int32_t streak = PerfectStreakManager::GetStreakCount();
  ParkPerfectly();
  ASSERT_EQ(parks.size(), 1u);
  EXPECT_EQ(parks[0].ParkingMode, ParkingMode::Perfect);
  EXPECT_FALSE(parks[0].CutInfo.has_value());
  EXPECT_EQ(tapEvents, std::vector<GameTapEvent>{GameTapEvent::Perfect});
  EXPECT_EQ(PerfectStreakManager::GetStreakCount(), streak + 1);
  EXPECT_EQ(ScoreModel::me()->GetCurrentScore(), 1);
  EXPECT_FLOAT_EQ(CharacterRectangle().Width, GameConstants::CHAR_MAX_SIZE.x);
  EXPECT_FLOAT_EQ(CharacterRectangle().Height, GameConstants::CHAR_MAX_SIZE.y);
  EXPECT_TRUE(Walking()) << "the character walks on to the next zone";
}

struct GoodParkCase {
  float distance;  // between the centres at the tap, on the way into the zone
  bool leavesSmallest;
};

class GoodParkTest : public GameplayFlow, public ::testing::WithParamInterface<GoodParkCase> {};

TEST_P(GoodParkTest, CutsTheCharacterToASquareOfTheOverlapAndTheZonesAheadFollow) {
  StartGame();
  TapWithin(GetParam().distance);
  ASSERT_EQ(parks.size(), 1u);
  EXPECT_EQ(parks[0].ParkingMode, ParkingMode::Good);
  ASSERT_TRUE(parks[0].CutInfo.has_value());
  EXPECT_TRUE(parks[0].CutInfo->Bottom) << "the character came in from below";
  EXPECT_FALSE(parks[0].CutInfo->Top);
  ASSERT_TRUE(lastCut.has_value());
  EXPECT_FLOAT_EQ(lastCut->zone.Width, GameConstants::CHAR_MAX_SIZE.x) << "the first zone has the full size";

  // The side is worked out from the rectangles saved when the cut was told. By now ZoneRectangle
  // already gives the next zone, which would make the overlap meaningless.
  const float side = ExpectedCutSide(lastCut->zone, lastCut->character);
  if (GetParam().leavesSmallest) {
    EXPECT_FLOAT_EQ(side, GameConstants::CHAR_MIN_SIZE.x);
  } else {
    EXPECT_GT(side, GameConstants::CHAR_MIN_SIZE.x);
  }
  EXPECT_NEAR(lastCut->character.Width, side, kSizeTolerance);
  EXPECT_NEAR(lastCut->character.Height, side, kSizeTolerance);
  // The saved rectangle shows the size at the cut; this one shows that the character still has it
  // after the frames the tap took.
  EXPECT_NEAR(CharacterRectangle().Width, side, kSizeTolerance);
  EXPECT_NEAR(ZoneRectangle().Width, side, kSizeTolerance) << "the next zone takes the new size";
  EXPECT_NEAR(ZoneRectangle().Height, side, kSizeTolerance);
  EXPECT_EQ(tapEvents, std::vector<GameTapEvent>{GameTapEvent::Shrink});
  EXPECT_EQ(PerfectStreakManager::GetStreakCount(), 0);
  EXPECT_EQ(ScoreModel::me()->GetCurrentScore(), 1);
  EXPECT_TRUE(Walking());
}

// At 1.7 the overlap is lower than the smallest character, which is what is left.
INSTANTIATE_TEST_SUITE_P(Offsets, GoodParkTest,
                         ::testing::Values(GoodParkCase{1.0f, false}, GoodParkCase{1.7f, true}));

TEST_F(GameplayFlowTest, ATapWithNoOverlapLosesTooEarlyAndKeepsTheStreak) {
  StartGame();
  const int32_t streak = PerfectStreakManager::GetStreakCount();
  // StartGame returns as soon as the character walks, with the first zone still ahead, so this tap
  // finds no overlap.
  Tap();
  ASSERT_EQ(parks.size(), 1u);
  EXPECT_EQ(parks[0].ParkingMode, ParkingMode::Missed);
  EXPECT_FALSE(parks[0].CutInfo.has_value());
  EXPECT_EQ(losses, std::vector<GameOverType>{GameOverType::TooEarly});
  EXPECT_TRUE(tapEvents.empty());
  EXPECT_EQ(PerfectStreakManager::GetStreakCount(), streak);
  EXPECT_FALSE(Walking()) << "the walk stops at the tap";
  WaitForLoseScreen();
  EXPECT_EQ(app::ReadGameSummary().lastGameEnd, "TooEarly");
}

TEST_F(GameplayFlowTest, AZonePassedUntappedIsAMissOnceTheCharacterIsPastIt) {
  StartGame();
  ASSERT_TRUE(StepUntil([&] { return !losses.empty(); }, 15.0f));
  const Rectangle character = CharacterRectangle();
  const Rectangle zone = ZoneRectangle();
  // The lower edge of the character must be above the upper edge of the zone. With sides of 2 and
  // a zone centred at 10, the zone ends at 11 and the character's centre must be past 12.
  EXPECT_GT(character.Y - character.Height / 2, zone.Y + zone.Height / 2) << "lost only past the zone's top edge";
  EXPECT_EQ(losses, std::vector<GameOverType>{GameOverType::Miss});
  EXPECT_TRUE(parks.empty()) << "passing a zone is no park";
  WaitForLoseScreen();
  // Counted again after the wait for the lose screen, since a miss told on every frame past the
  // zone would have piled up by then.
  EXPECT_EQ(losses.size(), 1u) << "the miss is told once per game";
  EXPECT_FALSE(Walking());
  EXPECT_EQ(app::ReadGameSummary().lastGameEnd, "Miss");
}

// Cuts the character first, because a growth can only be seen on one that is below full size. The
// good park also sets the streak to zero, so the perfects that follow are counted from there.
TEST_F(GameplayFlowTest, EightPerfectsInARowRegrowACutCharacter) {
  StartGame();
  TapWithin(1.0f);
  ASSERT_EQ(parks.back().ParkingMode, ParkingMode::Good);
  const float cutSide = CharacterRectangle().Width;
  ASSERT_LT(cutSide, GameConstants::CHAR_MAX_SIZE.x);

  // Starting at 1 leaves the last perfect of the streak out: for a streak of 8 this parks seven
  // times, and each time the size must stay as cut.
  for (int perfect = 1; perfect < PerfectStreakManager::PerfectsToRegrow; ++perfect) {
    ParkPerfectly();
    ASSERT_EQ(parks.back().ParkingMode, ParkingMode::Perfect) << "perfect " << perfect;
    ASSERT_NEAR(CharacterRectangle().Width, cutSide, kSizeTolerance) << "no growth before the eighth";
  }
  // Emptied so that the lists below hold only what the eighth perfect told.
  order.clear();
  tapEvents.clear();
  ParkPerfectly();
  ASSERT_EQ(parks.back().ParkingMode, ParkingMode::Perfect);
  EXPECT_EQ(tapEvents, (std::vector<GameTapEvent>{GameTapEvent::Perfect, GameTapEvent::Grow}));
  EXPECT_EQ(order, (std::vector<std::string>{"Grow", "Parked"})) << "the growth is told before the park";
  EXPECT_FLOAT_EQ(CharacterRectangle().Width, GameConstants::CHAR_MAX_SIZE.x);
  EXPECT_FLOAT_EQ(CharacterRectangle().Height, GameConstants::CHAR_MAX_SIZE.y);
  EXPECT_NEAR(ZoneRectangle().Width, GameConstants::CHAR_MAX_SIZE.x, kSizeTolerance)
      << "the zone ahead is made for the full size";
  // The leading 1 is the good park that made the cut, so the total is 11.
  EXPECT_EQ(ScoreModel::me()->GetCurrentScore(), 1 + 8 + 2) << "one a park and two for the growth";

  ParkPerfectly();
  EXPECT_EQ(parks.back().ParkingMode, ParkingMode::Perfect) << "the full-size character parks on";
}

TEST_F(GameplayFlowTest, TheBestScoreIsSavedUnderItsKeyAndAWorseGameKeepsIt) {
  StartGame();
  ParkPerfectly();
  ParkPerfectly();
  // A good park scores as much as a perfect one, so this game ends at 3. No tap follows, and the
  // next zone is lost by passing it.
  TapWithin(1.0f);
  WaitForLoseScreen();
  EXPECT_EQ(ScoreModel::me()->GetCurrentScore(), 3);
  EXPECT_EQ(ScoreModel::me()->GetBestScore(), 3);
  EXPECT_TRUE(ScoreModel::me()->IsBestScoreExceeded());

  RetryToHome();
  StartGame();
  ParkPerfectly();
  WaitForLoseScreen();
  // One perfect park and then a missed zone: a lower score must neither replace the best nor be
  // reported as beating it.
  EXPECT_EQ(ScoreModel::me()->GetCurrentScore(), 1);
  EXPECT_EQ(ScoreModel::me()->GetBestScore(), 3);
  EXPECT_FALSE(ScoreModel::me()->IsBestScoreExceeded());

  Restart();
  ASSERT_TRUE(WaitForScreen("HomeScreenUnit"));
  EXPECT_EQ(ScoreModel::me()->GetBestScore(), 3) << "the next run loads it";
  EXPECT_EQ(ScoreModel::me()->GetCurrentScore(), 0);
  // Opens the file directly, apart from the model checked above, to show that the value is stored
  // under this very key.
  host::Prefs stored(host::Application::PersistentDataPath() / "prefs.sqlite");
  EXPECT_EQ(Stored(stored, PGKeys::xGameSession::BestScore), 3);
}

// Three games: perfect, good, then a zone passed (score 2); two perfects, then a tap long
// before the next zone (score 2); a tap at once (score 0).
TEST_F(GameplayFlowTest, StatisticsAddUpEveryGameAndAreStored) {
  StartGame();
  ParkPerfectly();
  TapWithin(1.0f);
  WaitForLoseScreen();
  RetryToHome();
  StartGame();
  ParkPerfectly();
  ParkPerfectly();
  // Right after a park the next zone is still well ahead, so this tap ends the game as too early
  // without adding to the score of 2.
  Tap();
  WaitForLoseScreen();
  RetryToHome();
  StartGame();
  Tap();
  WaitForLoseScreen();
  ASSERT_EQ(losses, (std::vector<GameOverType>{GameOverType::Miss, GameOverType::TooEarly, GameOverType::TooEarly}));

  const StatisticsDirector& stats = *StatisticsDirector::me();
  EXPECT_EQ(stats.GamesPlayedAllTime(), 3);
  EXPECT_EQ(stats.GamesPlayedToday(), 3);
  // The three games give 2 + 2 + 0 = 4, and the average further down is 4 / 3. All were played in
  // this run, so today's figures equal the all-time ones.
  EXPECT_EQ(stats.ScoreSumAllTime(), 4);
  EXPECT_EQ(stats.ScoreSumToday(), 4);
  EXPECT_EQ(stats.HighScoreAllTime(), 2);
  EXPECT_EQ(stats.HighScoreToday(), 2);
  EXPECT_GT(stats.TimePlayedAllTime().TotalSeconds(), 3.0) << "every game's time adds up";
  EXPECT_FLOAT_EQ(stats.AverageScoreAllTime(), 4.0f / 3.0f);

  Restart();
  host::Prefs stored(host::Application::PersistentDataPath() / "prefs.sqlite");
  EXPECT_EQ(Stored(stored, PGKeys::xStats::GamePlayedAllTime), 3);
  EXPECT_EQ(Stored(stored, PGKeys::xStats::ScoreSumAllTime), 4);
  EXPECT_EQ(Stored(stored, PGKeys::xStats::HighScoreAllTime), 2);
  EXPECT_EQ(StatisticsDirector::me()->GamesPlayedAllTime(), 3) << "the next run loads them";
  EXPECT_EQ(StatisticsDirector::me()->ScoreSumAllTime(), 4);
}

TEST_F(GameplayFlowTest, TheStatisticsCountEveryGamesParksByKind) {
  StartGame();
  ParkPerfectly();
  TapWithin(1.0f);
  WaitForLoseScreen();
  ASSERT_NE(GameParks(), nullptr) << "the statistics keep no per-game counters";
  ASSERT_NE(GamePerfectRun(), nullptr);
  // Read on the lose screen, before the way home and the next game set the counters back.
  // GameParks is asked afresh each time, so no pointer is held from one game to the next.
  EXPECT_EQ(GameParks()->PerfectTaps(), 1);
  EXPECT_EQ(GameParks()->Shrinks(), 1);
  EXPECT_EQ(GamePerfectRun()->PerfectTaps(), 1);
  RetryToHome();

  // A cut, then a full streak that regrows the character: the eighth brings a growth too.
  StartGame();
  EXPECT_EQ(GameParks()->PerfectTaps(), 0) << "a new game counts from zero";
  TapWithin(1.0f);
  // Runs the full streak of eight, so the last park brings the growth counted below.
  for (int perfect = 0; perfect < PerfectStreakManager::PerfectsToRegrow; ++perfect) ParkPerfectly();
  WaitForLoseScreen();
  EXPECT_EQ(GameParks()->PerfectTaps(), 8);
  EXPECT_EQ(GameParks()->Growths(), 1);
  EXPECT_EQ(GamePerfectRun()->PerfectTaps(), 8);

  const StatisticsDirector& stats = *StatisticsDirector::me();
  // The first game gives 1 perfect and 1 shrink, the second 8 perfects, 1 shrink and 1 growth: 9,
  // 2 and 1 in all.
  EXPECT_EQ(stats.PerfectTapsAllTime(), 9);
  EXPECT_EQ(stats.ShrinksAllTime(), 2);
  EXPECT_EQ(stats.GrowsAllTime(), 1);
  Restart();
  host::Prefs stored(host::Application::PersistentDataPath() / "prefs.sqlite");
  EXPECT_EQ(Stored(stored, PGKeys::xStats::PerfectTapsAllTime), 9);
  EXPECT_EQ(Stored(stored, PGKeys::xStats::ShrinksAllTime), 2);
  EXPECT_EQ(Stored(stored, PGKeys::xStats::GrowsAllTime), 1);
}

TEST_F(GameplayFlowTest, APausedCharacterStandsStillUntilTheCountdownHasRun) {
  StartGame();
  StepSeconds(0.5f);
  Runtime().GetInput().Injector().PressBack();
  ASSERT_TRUE(WaitForScreen("PauseScreenUnit", 3.0f));
  // The position is taken once the pause screen is up and serves as the reference for every check
  // until the walk resumes.
  const host::Vec3 pausedAt = CharacterPosition();
  StepSeconds(1.0f);
  EXPECT_EQ(CharacterPosition(), pausedAt) << "nothing moves behind the pause screen";
  Tap({540, 300});  // below the resume button
  EXPECT_EQ(parks.size(), 0u) << "a tap on the pause screen parks nothing";
  EXPECT_EQ(Juliet::CurrentUnitName(), "PauseScreenUnit");

  ASSERT_TRUE(StepUntil([&] { return ButtonLive("ResumeButton"); }, 3.0f));
  ASSERT_TRUE(TapButton("ResumeButton"));
  const float resumedAt = Runtime().GetEngine().Time().UnscaledTime();
  bool countdownSeen = false;
  bool stoodStill = true;
  ASSERT_TRUE(StepUntil(
      [&] {
        const auto* countdown = Runtime().GetScene().FindFirstActive<CountDownAnimView>();
        // The countdown is over by the time the character walks, so having seen it running is
        // remembered from frame to frame.
        countdownSeen = countdownSeen || (countdown != nullptr && countdown->IsRunning());
        // Compared before Walking is asked, so the frame on which the walk resumes is included:
        // even there the character must stand exactly where it was paused.
        stoodStill = stoodStill && CharacterPosition() == pausedAt;
        return Walking();
      },
      8.0f));
  EXPECT_TRUE(countdownSeen);
  EXPECT_TRUE(stoodStill) << "the character waits for the countdown";
  // A walk that resumed without waiting would end the loop almost at once. The check asks for more
  // than a second and leaves the countdown's exact length open.
  EXPECT_GT(Runtime().GetEngine().Time().UnscaledTime() - resumedAt, 1.0f) << "three counts take their time";

  StepSeconds(0.2f);
  EXPECT_GT(CharacterPosition().y, pausedAt.y) << "and walks on after it";
  ParkPerfectly();
  EXPECT_EQ(parks.back().ParkingMode, ParkingMode::Perfect) << "the taps park again";
}

TEST_F(GameplayFlowTest, AGameStartedRightAfterAnotherStartsFresh) {
  StartGame();
  // The cut leaves something to reset: a smaller character, smaller zones and a score of 2 by the
  // end of this game.
  TapWithin(1.0f);
  ParkPerfectly();
  WaitForLoseScreen();
  RetryToHome();
  // These three are checked at home, so the reset must have happened before the next game starts.
  EXPECT_EQ(ScoreModel::me()->GetCurrentScore(), 0);
  EXPECT_FLOAT_EQ(CharacterRectangle().Width, GameConstants::CHAR_MAX_SIZE.x) << "the reset regrows the character";
  EXPECT_EQ(PerfectStreakManager::GetStreakCount(), 0);

  // The fixture's records run across games, so they are emptied to make the counts below belong to
  // the new game alone.
  parks.clear();
  losses.clear();
  StartGame();
  // The character is already walking when StartGame returns, so it may have covered a little road;
  // hence the wide tolerance.
  EXPECT_NEAR(CharacterPosition().y, 0.0f, 1.0f) << "back at the start of the road";
  EXPECT_FLOAT_EQ(ZoneRectangle().Width, GameConstants::CHAR_MAX_SIZE.x) << "zones made for the full size again";
  ParkPerfectly();
  ASSERT_EQ(parks.size(), 1u);
  EXPECT_EQ(parks[0].ParkingMode, ParkingMode::Perfect);
  EXPECT_EQ(ScoreModel::me()->GetCurrentScore(), 1);
  EXPECT_TRUE(losses.empty());
}

TEST_F(GameplayFlowTest, TheSpeedRisesDuringAGameFreezesAtTheLossAndStartsAgainFromOne) {
  StartGame();
  EXPECT_NEAR(GameSpeedDirector::SpeedScale, 1.0f, 1e-3f) << "every game starts at 1";
  // Perfect parks keep the game going without a loss, which gives the ramp time to rise.
  for (int i = 0; i < 6; ++i) ParkPerfectly();
  // No frame is stepped between this reading and the comparison with the walker's speed, so both
  // belong to the same moment.
  const float scale = GameSpeedDirector::SpeedScale;
  EXPECT_GT(scale, 1.01f) << "the ramp runs during play";
  EXPECT_GT(GameSpeedDirector::SpeedPerc(), 0.0f) << "so the zones draw closer";
  const PathWalker* walker = Runtime().GetScene().FindFirstActive<PathWalker>();
  ASSERT_NE(walker, nullptr);
  EXPECT_NEAR(PathWalker::CurrentSpeed, walker->InitialSpeed() * scale, 0.01f) << "the walk goes at the scaled speed";

  WaitForLoseScreen();
  // The value is taken on the lose screen and compared after a further second, during which an
  // unfrozen ramp would have moved on.
  const float atLoss = GameSpeedDirector::SpeedScale;
  StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(GameSpeedDirector::SpeedScale, atLoss) << "frozen after a loss";
  RetryToHome();
  StartGame();
  EXPECT_NEAR(GameSpeedDirector::SpeedScale, 1.0f, 1e-3f);
}

// After a first game of 3, the next one marks the scores ahead. A park spawns its zone
// before the score counts it, so a zone spawned at score s is taken for s + 2: the average
// line stands on the third zone, the best-score line (with its text) and today's record
// on the fourth. Passing today's record bursts confetti with its sound, once.
TEST_F(GameplayFlowTest, RecordLinesMarkTheScoresAheadAndPassingTodaysRecordCelebrates) {
  // Three perfects and a missed zone set the best score, today's record and the average all to 3,
  // so a single game prepares every line.
  StartGame();
  for (int i = 0; i < 3; ++i) ParkPerfectly();
  WaitForLoseScreen();
  ASSERT_EQ(StatisticsDirector::me()->HighScoreToday(), 3);
  ASSERT_EQ(ScoreModel::me()->GetBestScore(), 3);
  RetryToHome();

  host::Scene& scene = Runtime().GetScene();
  BestScoreLineMonom* best = scene.FindFirstActive<BestScoreLineMonom>();
  DailyRecordLineMonom* daily = scene.FindFirstActive<DailyRecordLineMonom>();
  AverageScoreLineMonom* average = scene.FindFirstActive<AverageScoreLineMonom>();
  const host::SceneObject* sounds = scene.FindObjectByName("Sounds");
  ASSERT_TRUE(best != nullptr && daily != nullptr && average != nullptr && sounds != nullptr);
  const host::AudioSource* passSound = SoundOf(*sounds, DailyRecordLineMonom::PassSound);
  ASSERT_NE(passSound, nullptr);
  // The sound may have been played before, so the later checks count from here.
  const int passesBefore = passSound->PlayCount();

  StartGame();
  ParkPerfectly();
  EXPECT_TRUE(Shown(*average)) << "the third zone of an average of 3";
  EXPECT_FALSE(best->IsSet());
  EXPECT_FALSE(daily->IsSet());
  // This park spawns its zone while the score is still 1, and 1 + 2 = 3 matches the record. The
  // park before it spawned at 0, taken for 2, so neither record line was set then.
  ParkPerfectly();
  ASSERT_TRUE(best->IsSet());
  ASSERT_TRUE(daily->IsArmed());
  EXPECT_TRUE(Shown(*best));
  EXPECT_TRUE(Shown(*daily));
  // Kept as a number, so the checks after the passing compare with the place where the line stood
  // when it was armed.
  const float lineY = daily->GetTransform().Position().y;
  EXPECT_FLOAT_EQ(best->GetTransform().Position().y, lineY) << "both stand on the same zone";
  EXPECT_LT(average->GetTransform().Position().y, lineY);
  // Signed in (the game now signs in at start), the line names the player instead of "Best".
  const platform::IGameServices& services = platform::GameServices();
  const std::string bestText = services.IsSignedIn()
                                   ? services.PlayerDisplayName() + ": 3"
                                   : host::Format(host::Localization::Shared().Translate("LoseScreen/Best"), 3);
  ASSERT_TRUE(best->text);
  EXPECT_EQ(best->text->Text(), bestText);

  // This third park is on the zone before the line. The next one is on the line's own zone, and
  // only after it can the character go past.
  ParkPerfectly();
  EXPECT_TRUE(daily->IsArmed()) << "not passed before its zone";
  ParkPerfectly();
  ASSERT_TRUE(StepUntil([&] { return !daily->IsArmed(); }, 3.0f)) << "today's record is never passed";
  // The line counts as passed once the character's upper edge reaches it, so half the height is
  // added to the centre.
  EXPECT_GE(CharacterPosition().y + CharacterRectangle().Height / 2, lineY);
  EXPECT_EQ(passSound->PlayCount(), passesBefore + 1);
  const auto* confetti = daily->GetComponentInChildren<host::ParticleSystem>();
  ASSERT_NE(confetti, nullptr);
  EXPECT_TRUE(confetti->IsPlaying());
  EXPECT_FLOAT_EQ(confetti->GetTransform().Position().y, lineY);
  // A sound started again on every frame beyond the line would show up in the count after this
  // second.
  StepSeconds(1.0f);
  EXPECT_EQ(passSound->PlayCount(), passesBefore + 1) << "once per line";
}

// The clean-up waits for the lose screen to have gone on the way home, then its delay.
TEST_F(GameplayFlowTest, TheCleanUpComesAfterTheLoseScreenHasGoneHome) {
  ASSERT_TRUE(Goptimizator::isInScene());
  StartGame();
  // An early tap is the quickest way to the lose screen, and the score does not matter here.
  Tap();
  WaitForLoseScreen();
  StepSeconds(1.0f);
  EXPECT_EQ(Goptimizator::me()->cleanUps, 0) << "not at the loss";
  RetryToHome();
  // The wait follows the component's own delay, with a tenth of a second, six frames at 60 Hz, to
  // spare.
  StepSeconds(Goptimizator::me()->smallDelay + 0.1f);
  EXPECT_EQ(Goptimizator::me()->cleanUps, 1);
}

TEST_F(GameplayFlowTest, TheAppsRunningTimeIsLoggedAtQuit) {
  ASSERT_TRUE(WaitForScreen("HomeScreenUnit"));
  StepSeconds(2.0f);
  // Read before Quit, the call that has the running time written, so both figures cover the same
  // stretch.
  const double runFor = Runtime().GetEngine().Time().UnscaledTime();
  Runtime().GetEngine().Quit();
  std::ifstream events(host::Application::PersistentDataPath() / "engine_analytics.jsonl");
  std::optional<nlohmann::json> logged;
  for (std::string line; std::getline(events, line);) {
    // Parsing without exceptions turns a broken line into a value that is not an object, so it is
    // skipped. If the event occurs more than once, the last one is kept.
    nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    if (event.is_object() && event.value("event", "") == "App Running time") logged = event;
  }
  ASSERT_TRUE(logged.has_value()) << "no running time at quit";
  // The time is expected as text: a string is asked for and then converted, and a missing value
  // becomes 0 and fails the comparison. The tolerance of 0.05 seconds is three frames at 60 Hz.
  const nlohmann::json& attributes = (*logged)["parameters"];
  // The watch starts with the first frame.
  EXPECT_NEAR(std::stod(attributes.value("Time in seconds", "0")), runFor, 0.05);
  EXPECT_TRUE(attributes.contains("Time in minutes"));
}

}  // namespace
