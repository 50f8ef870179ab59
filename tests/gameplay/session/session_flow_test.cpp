/*
 * Drives whole games through the session fixture and checks the order of steps on start, loss,
 * pause and resume. A test fires a signal, then looks at the log, the current screen and the
 * counters. Animations are played by hand: starting a wall holds back whatever waits for it, and
 * ending it lets the flow go on.
 */
#include "tests/gameplay/session/session_fixture.h"

namespace {

using Morvane::Library::Waller;

using Strings = std::vector<std::string>;

TEST_F(SessionFixture, StartShowsThePlayScreenThenStartsTheGame) {
  StartGame();
  EXPECT_EQ(Juliet::CurrentUnitID(), IDUI::M::S2GP);
  EXPECT_EQ(log, (Strings{"tap on", "state ToStart"}));
  EXPECT_TRUE(GameSessionState::IsPlaying());
}

TEST_F(SessionFixture, LossStepsRunInOrderAndTheLoseScreenWaitsForThePuff) {
  StartGame();
  ScoreModel::me()->SetScore(4);
  // Drops the entries of the start, so the comparison below covers the loss alone.
  log.clear();
  // The wall has to be up before the loss is fired, otherwise the lose screen would come at once.
  Waller::AnimationStarted(GameLostManager::LossAnimationWall);
  pgSIG::GP().GameLost.Fire(GameOverType::TooEarly);
  EXPECT_EQ(log, (Strings{"best", "analytics", "record", "ended", "state ToLost", "tap off"}));
  EXPECT_EQ(Juliet::CurrentUnitID(), IDUI::M::S2GP) << "the lose screen waits for the puff";
  EXPECT_EQ(StatisticsDirector::me()->ScoreSumAllTime(), 4);

  // Ending the wall brings the screen and the offer rows within this very call, with no frame
  // stepped.
  Waller::AnimationEnded(GameLostManager::LossAnimationWall);
  EXPECT_EQ(Juliet::CurrentUnitID(), IDUI::M::S4Lose);
  EXPECT_EQ(rils.calls, 1);
}

TEST_F(SessionFixture, AnUnmarkedPuffBringsTheLoseScreenAtOnce) {
  StartGame();
  pgSIG::GP().GameLost.Fire(GameOverType::Miss);
  EXPECT_EQ(Juliet::CurrentUnitID(), IDUI::M::S4Lose);
}

TEST_F(SessionFixture, OfferRowsWaitForTheNewRecordAnimation) {
  StartGame();
  // This wall holds back the rows alone; they are asked for as soon as it ends.
  Waller::AnimationStarted(GameLostManager::NewRecordAnimationWall);
  pgSIG::GP().GameLost.Fire(GameOverType::Miss);
  EXPECT_EQ(rils.calls, 0);
  Waller::AnimationEnded(GameLostManager::NewRecordAnimationWall);
  EXPECT_EQ(rils.calls, 1);
}

TEST_F(SessionFixture, LowerPanelComesAfterTheRowsAndItsDelayOnlyOnTheLoseScreen) {
  StartGame();
  pgSIG::GP().GameLost.Fire(GameOverType::Miss);
  // The panel's delay begins once the rows have finished, and 0.6 seconds is long enough for it to
  // pass.
  rils.Finish();
  engine.StepSeconds(0.6f);
  EXPECT_EQ(losePanel.shows, 1);

  // Leaving the lose screen before the delay has passed: no panel.
  pgSIG::GP().ChangeGPComponentState.Fire(GPState::Special_Reset);
  Juliet::ShowUnit(IDUI::M::S1Home);
  StartGame();
  pgSIG::GP().GameLost.Fire(GameOverType::Miss);
  rils.Finish();
  // Home replaces the lose screen while the delay is still running, so the count stays at the 1
  // from the first game.
  Juliet::ShowUnit(IDUI::M::S1Home);
  engine.StepSeconds(0.6f);
  EXPECT_EQ(losePanel.shows, 1);
}

// A tap that already lies past the zone reports TooEarly, and the missed-zone check may
// then report Miss for the same game: the game must still end only once.
TEST_F(SessionFixture, ASecondLossOfTheSameGameIsIgnored) {
  StartGame();
  pgSIG::GP().GameLost.Fire(GameOverType::TooEarly);
  pgSIG::GP().GameLost.Fire(GameOverType::Miss);
  // The record, the lose screen and the games played are counted separately, since a second loss
  // could slip through in any one of them.
  EXPECT_EQ(records, 1);
  EXPECT_EQ(lose.shows, 1);
  EXPECT_EQ(StatisticsDirector::me()->GamesPlayedAllTime(), 1);
}

// The back key during the loss animation must neither pause the lost game nor, through
// a later resume, turn parking back on.
TEST_F(SessionFixture, PauseAndResumeAreIgnoredOnceTheGameIsLost) {
  StartGame();
  Waller::AnimationStarted(GameLostManager::LossAnimationWall);
  pgSIG::GP().GameLost.Fire(GameOverType::TooEarly);
  // The loss has already logged its own steps, so an empty log afterwards shows that neither
  // request had an effect.
  log.clear();
  pgSIG::GP().GamePaused.Fire();
  pgSIG::GP().GameResumed.Fire();
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(tapOn);
  EXPECT_EQ(pause.shows, 0);
  // The ignored requests must not disturb the waiting loss either: the lose screen still comes.
  Waller::AnimationEnded(GameLostManager::LossAnimationWall);
  EXPECT_EQ(Juliet::CurrentUnitID(), IDUI::M::S4Lose);
}

TEST_F(SessionFixture, PauseAndResumeDuringPlay) {
  StartGame();
  log.clear();
  pgSIG::GP().GamePaused.Fire();
  EXPECT_EQ(log, (Strings{"tap off", "state ToPause"}));
  EXPECT_EQ(Juliet::CurrentUnitID(), IDUI::M::S3Pause);
  pgSIG::GP().GamePaused.Fire();
  EXPECT_EQ(pause.shows, 1) << "a second pause request is ignored";
  pgSIG::GP().GameResumed.Fire();
  EXPECT_EQ(Juliet::CurrentUnitID(), IDUI::M::S2GP);
  // The second pause request left no entries, so the log holds one pair for the pause and one for
  // the resume.
  EXPECT_EQ(log, (Strings{"tap off", "state ToPause", "tap on", "state ToResume"}));
  EXPECT_TRUE(GameSessionState::IsPlaying());
}

TEST_F(SessionFixture, PlayingTimeRunsFromTheRequestThroughPauses) {
  // Fired directly, without StartGame's extra frame, because the time counts from this request: 1
  // second of play plus 2 seconds paused gives 3, with 0.05 allowed for frame steps.
  pgSIG::GP().GameToBeStarted.Fire();
  engine.StepSeconds(1.0f);
  pgSIG::GP().GamePaused.Fire();
  engine.StepSeconds(2.0f);
  pgSIG::GP().GameResumed.Fire();
  pgSIG::GP().GameLost.Fire(GameOverType::Miss);
  EXPECT_NEAR(StatisticsDirector::me()->TimePlayedAllTime().TotalSeconds(), 3.0, 0.05);
}

}  // namespace
