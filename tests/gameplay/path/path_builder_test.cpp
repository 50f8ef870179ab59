/*
 * Tests the chain of path pieces, the walker that follows it by distance and the speeds that drive
 * the walk. PathBuilder starts with one initial or tutorial piece and adds normal ones, each moved
 * to where the last ended; look-ups and walking use the same distance along that chain. The walker
 * passes pieces as it advances, after which their points can no longer be asked for. Speed scale,
 * builder and tutorial state are shared between tests, so a test sets what it depends on first.
 */
#include "registry/pg_sig.h"
#include "host/errors/exceptions.h"
#include "foundation/store/pg_keys.h"
#include "gameplay/path/char_movement_manager.h"
#include "gameplay/path/path_walker.h"
#include "gameplay/speed/game_speed_director.h"
#include "host/device/application.h"
#include "host/log/log.h"
#include "tests/gameplay/path/path_fixture.h"

namespace {

// Compares the axes one by one, so a failure names the coordinate that is off. The default
// tolerance leaves room for rounding along a sampled path.
void ExpectNear(host::Vec3 actual, host::Vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(PathFixture, PiecesAreLiftedToWhereTheChainEnded) {
  AddStraight(*initial, "Start", 30.0f);
  // The waypoints start at z 3 on purpose: a piece is moved so that its first waypoint meets the
  // end of the chain, which takes z to 0 and the end to (0.5, 30 + 12, 0).
  AddPiece(*normal, "Wiggle", {host::Vec3(0, 0, 3), host::Vec3(0.5f, 12, 3)});
  PathBuilder& builder = *PathBuilder::me();
  builder.Initialize(0.0f);
  // One initial piece and three normal ones. The normal holder has a single piece, so whichever is
  // picked, it is this one.
  ASSERT_EQ(builder.BufferedCount(), 4u);
  const PathData& second = builder.Buffered(1);
  EXPECT_EQ(second.PathName, "Wiggle");
  EXPECT_FLOAT_EQ(second.StartDistance, 30.0f);
  ExpectNear(second.GetPointAtDistance(second.StartDistance), host::Vec3(0, 30, 0));
  ExpectNear(second.GetPointAtDistance(second.EndDistance), host::Vec3(0.5f, 42, 0));
  EXPECT_FLOAT_EQ(builder.Buffered(2).StartDistance, second.EndDistance);
}

TEST_F(PathFixture, LookupsAcrossPiecesTheirBoundariesAndBeyondTheBuffer) {
  AddStraight(*initial, "Start", 8.0f);
  AddPiece(*normal, "Right", {host::Vec3(0, 0, 0), host::Vec3(2, 6, 0)});
  PathBuilder& builder = *PathBuilder::me();
  // The chain starts at height 1, so the first piece, 8 high, ends at y 9.
  builder.Initialize(1.0f);
  const float firstEnd = builder.Buffered(0).EndDistance;

  // The boundary belongs to the earlier piece: its end point.
  ExpectNear(builder.GetPointAtDistance(firstEnd), host::Vec3(0, 9, 0));
  // The first zone at 20 lies in a later piece.
  const host::Vec3 at20 = builder.GetPointAtDistance(20.0f);
  EXPECT_GT(at20.y, 9.0f);
  // A normal piece is about 6.3 long, so three of them after the first reach well past 20 and
  // nothing had to be added.
  EXPECT_EQ(builder.BufferedCount(), 4u);

  // Far beyond the fourth piece: pieces are appended and stay for the game.
  builder.GetPointAtDistance(100.0f);
  const size_t longer = builder.BufferedCount();
  EXPECT_GT(longer, 4u);
  // Moving on drops the walked piece and adds another, so the longer buffer keeps its length. Only
  // ResetStuff brings it back to four.
  builder.BufferGoOn();
  EXPECT_EQ(builder.BufferedCount(), longer);
  builder.ResetStuff();
  EXPECT_EQ(builder.BufferedCount(), 4u);
}

TEST_F(PathFixture, APointBehindTheWalkedPieceRaises) {
  AddStraight(*initial, "Start", 8.0f);
  AddStraight(*normal, "Up", 5.0f);
  PathBuilder& builder = *PathBuilder::me();
  builder.Initialize(0.0f);
  // Drops the first piece, which covered the distances up to 8, so a look-up at 2 now points
  // behind the chain.
  builder.BufferGoOn();
  try {
    builder.GetPointAtDistance(2.0f);
    FAIL() << "no error";
  } catch (const System::InvalidOperationException& e) {
    // The exact text is checked, so rewording the message in the builder breaks this test.
    EXPECT_STREQ(e.what(), "Non si può prendere un punto di un path già completato");
  }
}

// A set of pieces without length must not make the look-up spin for ever.
TEST_F(PathFixture, NoUsablePieceIsAnErrorNotAHang) {
  host::LogCapture capture;
  // A single waypoint gives a piece of length 0. Adding such pieces never brings the chain nearer
  // to the wanted distance. Building the chain only logs the error; the look-up is what throws.
  AddPiece(*normal, "Dot", {host::Vec3(0, 0, 0)});
  PathBuilder& builder = *PathBuilder::me();
  builder.Initialize(0.0f);
  EXPECT_TRUE(capture.Contains(host::LogLevel::Error, "no path piece"));
  EXPECT_THROW(builder.GetPointAtDistance(20.0f), System::InvalidOperationException);
}

TEST_F(PathFixture, TheWalkerIsWhereTheLookupSays) {
  AddPiece(*initial, "Start", {host::Vec3(0, 0, 0), host::Vec3(1, 6, 0), host::Vec3(-1, 14, 0), host::Vec3(0, 22, 0)});
  AddPiece(*normal, "S", {host::Vec3(0, 0, 0), host::Vec3(1.5f, 5, 0), host::Vec3(0, 10, 0)});
  host::SceneObject& character = engine.GetScene().CreateObject("Char");
  PathWalker& walker = character.AddComponent<PathWalker>();
  GameSpeedDirector::SpeedScale = 1.0f;
  walker.Initialize(0.0f);
  walker.StartWalking(7.0f);
  // Asked for before the walk, since walking drops pieces from the buffer. 7 * 4 = 28 units lie
  // beyond the initial piece, which is 22 high, so the walker has to cross a boundary as well.
  const host::Vec3 expected = PathBuilder::me()->GetPointAtDistance(7.0f * 4.0f);
  engine.StepSeconds(4.0f);
  const host::Vec3 at = character.GetTransform().Position();
  // The tolerance is wider than elsewhere because the walker gets there by adding up many frames,
  // while the look-up takes the distance in one go.
  ExpectNear(at, expected, 0.02f);
  EXPECT_FLOAT_EQ(PathWalker::CurrentSpeed, 7.0f);

  walker.StopWalking();
  EXPECT_EQ(PathBuilder::me()->BufferedCount(), 4u) << "a stop rebuilds the chain";
}

// A number of games played and the ease expected for it. The chosen numbers lie on both sides of
// the steps at 100 and 200.
struct EaseCase {
  int games;
  host::Ease ease;
};

TEST(GameSpeed, EaseByGamesPlayedAndPercentage) {
  for (const EaseCase& c : {EaseCase{99, host::Ease::OutSine}, EaseCase{100, host::Ease::OutQuad}, EaseCase{199, host::Ease::OutQuad},
                            EaseCase{200, host::Ease::OutCubic}}) {
    EXPECT_EQ(GameSpeedDirector::GetFluidEase(c.games), c.ease) << c.games;
  }
  GameSpeedDirector::MaxSpeedScale = 1.75f;
  // (1.9 - 1) / (1.75 - 1) would be 1.2, so the percentage is capped at 1. The next value gives
  // 0.375 / 0.75 = 0.5.
  GameSpeedDirector::SpeedScale = 1.9f;  // a tutorial ramp goes on to 2
  EXPECT_FLOAT_EQ(GameSpeedDirector::SpeedPerc(), 1.0f);
  GameSpeedDirector::SpeedScale = 1.375f;
  EXPECT_FLOAT_EQ(GameSpeedDirector::SpeedPerc(), 0.5f);
  // The scale is static, so it is put back to the neutral 1 for whatever runs next.
  GameSpeedDirector::SpeedScale = 1.0f;
}

TEST_F(PathFixture, TheRampRisesFreezesOnPauseAndLoss) {
  GameSpeedDirector& speed = *GameSpeedDirector::me();
  speed.maxScale = 1.75f;
  pgSIG::GP().ChangeGPComponentState.Fire(GPState::ToStart);
  EXPECT_FLOAT_EQ(GameSpeedDirector::SpeedScale, 1.0f);
  // Half of the ramp. The store holds no games, so the ease is out-sine and the scale is about 1 +
  // 0.75 * 0.707 = 1.53, against 1.375 for a linear rise.
  engine.StepSeconds(75.0f);
  const float halfway = GameSpeedDirector::SpeedScale;
  EXPECT_GT(halfway, 1.375f) << "out-sine is ahead of linear at half time";
  pgSIG::GP().ChangeGPComponentState.Fire(GPState::ToPause);
  engine.StepSeconds(10.0f);
  EXPECT_FLOAT_EQ(GameSpeedDirector::SpeedScale, halfway);
  pgSIG::GP().ChangeGPComponentState.Fire(GPState::ToResume);
  // 75 seconds before the pause and 100 after it go past the end of the ramp, where the scale
  // stays at its maximum. The 10 paused seconds do not count.
  engine.StepSeconds(100.0f);
  EXPECT_NEAR(GameSpeedDirector::SpeedScale, 1.75f, 1e-4f);
  // A new start begins the ramp again from 1, so the loss one second later freezes it well below
  // the maximum.
  pgSIG::GP().ChangeGPComponentState.Fire(GPState::ToStart);
  engine.StepSeconds(1.0f);
  pgSIG::GP().ChangeGPComponentState.Fire(GPState::ToLost);
  const float atLoss = GameSpeedDirector::SpeedScale;
  engine.StepSeconds(5.0f);
  EXPECT_FLOAT_EQ(GameSpeedDirector::SpeedScale, atLoss);
}

TEST_F(PathFixture, StartSpeedStoresTheTierForTheNextRunOnly) {
  using Morvane::Persistency::JData;
  // Saved before the movement component exists, so that it finds these values. 360 / 8 = 45 gives
  // a start speed of 7.1 and tier 2.
  JData::SaveInt(PGKeys::xStats::GamePlayedAllTime, 8);
  JData::SaveInt(PGKeys::xStats::ScoreSumAllTime, 360);  // average 45
  host::SceneObject& character = engine.GetScene().CreateObject("Char");
  character.AddComponent<PathWalker>();
  CharMovementManager& movement = character.AddComponent<CharMovementManager>();
  EXPECT_FLOAT_EQ(movement.calculateDynamicInitGameSpeed(), 7.1f);
  EXPECT_EQ(JData::LoadInt(PGKeys::HighestTier, 1), 2);
  // Calculating the speed writes the new tier to the store but leaves the loaded field alone;
  // otherwise the same run would already be judged by its own result.
  EXPECT_EQ(movement.savedHighestTierUsedForP, 1) << "this run still uses the loaded tier";
}

// The tutorial's first piece comes whenever the flag is set, a replay after games of the
// player's own included; only the very first game starts at the tutorial's speed.
TEST_F(PathFixture, TheTutorialPieceComesWhileTheFlagIsSet) {
  using Morvane::Persistency::JData;
  AddStraight(*initial, "Initial", 30.0f);
  AddStraight(*tutorial, "Lessons", 30.0f);
  AddStraight(*normal, "Up", 10.0f);
  host::SceneObject& character = engine.GetScene().CreateObject("Char");
  character.AddComponent<PathWalker>();
  CharMovementManager& movement = character.AddComponent<CharMovementManager>();
  const struct {
    const char* name;
    bool active;
    bool playedOnce;
    const char* firstPiece;
    bool tutorialSpeed;
  } cases[] = {{"first game", true, false, "Lessons", true},
               {"replayed tutorial", true, true, "Lessons", false},
               {"own game", false, true, "Initial", false}};
  for (const auto& c : cases) {
    JData::SaveBool(PGKeys::xTutorial::IsActive, c.active);
    JData::SaveBool(PGKeys::xTutorial::PlayedOnce, c.playedOnce);
    // Brings the flags just saved into the shared model, replacing the inactive state set by the
    // fixture.
    TutorialModel::me()->Load();
    movement.StartMoving();
    EXPECT_EQ(PathBuilder::me()->Buffered(0).PathName, c.firstPiece) << c.name;
    EXPECT_EQ(character.GetComponent<PathWalker>()->InitialSpeed() == movement.TutorialInitVelocity, c.tutorialSpeed)
        << c.name;
    // Ends the walk so that the next case starts with a newly built chain and not in the middle of
    // this one.
    movement.StopMoving();
  }
}

// Counts log entries that name sound 800. An entry adds at most one, even if the id appeared in it
// twice.
size_t MarkerSounds(const host::LogCapture& capture) {
  size_t count = 0;
  for (const host::LogEntry& entry : capture.Entries()) {
    count += entry.message.find("SoundFx '800'") != std::string::npos ? 1 : 0;
  }
  return count;
}

// The piece marker sounds only in a development build with the walker's switch on: once
// as the walk starts and once for every piece it moves on to.
TEST_F(PathFixture, TheDevelopersPieceMarkerSoundsAtEveryNewPiece) {
  AddStraight(*initial, "Start", 7.0f);
  AddStraight(*normal, "Up", 7.0f);
  host::SceneObject& character = engine.GetScene().CreateObject("Char");
  PathWalker& walker = character.AddComponent<PathWalker>();
  GameSpeedDirector::SpeedScale = 1.0f;
  const bool wasDevelopment = host::Application::IsDevelopmentBuild();
  const struct {
    bool development;
    bool devSound;
    size_t markers;
  } cases[] = {{true, true, 3}, {true, false, 0}, {false, true, 0}};
  // Pieces are 7 long and the speed is 7, so a boundary is passed after 1 and after 2 seconds.
  // With the sound at the start that makes 1 + 2 = 3 markers. If either switch is off there are
  // none.
  for (const auto& c : cases) {
    host::Application::SetDevelopmentBuild(c.development);
    walker.PathDevSound = c.devSound;
    host::LogCapture capture;  // no sound object: each play is a warning naming the id
    walker.StartWalking(7.0f);
    engine.StepSeconds(2.5f);  // into the third piece
    walker.StopWalking();
    EXPECT_EQ(MarkerSounds(capture), c.markers) << c.development << c.devSound;
  }
  // The build flag is global to the application, so it gets back the value it had before the
  // cases.
  host::Application::SetDevelopmentBuild(wasDevelopment);
}

}  // namespace
