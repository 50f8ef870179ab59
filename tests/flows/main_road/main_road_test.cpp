/*
 * Plays whole games through GameRun the way a player or the autopilot would, then checks what is
 * left behind: the current screen, the score, the statistics and the stored preferences. The tests
 * share a few steps: StartGame brings a run from home to a walking character, ParkPerfectly
 * scores, and LoseByMissing lets the game end by itself. Waiting is done by stepping until a
 * condition holds or a time limit runs out. The models are reached through me() and the language
 * through Localization::Shared(), so a test that changes the language sets English again at its
 * end.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "app/scene/game_scene.h"
#include "shell/inject/context_boot_roots.h"
#include "registry/pg_sig.h"
#include "foundation/store/jdata.h"
#include "foundation/store/pg_keys.h"
#include "gameplay/park/parking_mode_checker_monos.h"
#include "gameplay/path/path_walker.h"
#include "gameplay/score/score_model.h"
#include "gameplay/stats/statistics_director.h"
#include "host/render/draw_list_collector.h"
#include "host/backend/sdl_backend.h"
#include "host/ui/canvas.h"
#include "host/ui/rect_transform.h"
#include "host/ui/ui_view.h"
#include "host/store/prefs.h"
#include "meta/rils/rils_shower.h"
#include "services/devtools/autopilot_monos.h"
#include "host/input/input.h"
#include "tests/flows/main_road/game_run.h"
#include "navigation/juliet.h"
#include "ui/popups/language_preference.h"
#include "host/loc/localization.h"
#include "ui/tutorial/tutorial_manager_monom.h"
#include "navigation/models/tutorial_model.h"
#include "ui/tutorial/tutorial_views.h"

namespace {

// Every park the character makes, in order.
struct ParkLog {
  // The signal is given this object's address, so the log has to stay where it was built; a copy
  // would not be subscribed.
  ParkLog() { pgSIG::Char().CharParked.AddListener<&ParkLog::OnParked>(this); }
  // The tests declare their log after the GameRun, so it is destroyed first and unsubscribes while
  // the run still exists.
  ~ParkLog() { pgSIG::Char().CharParked.RemoveListener<&ParkLog::OnParked>(this); }
  void OnParked(ParkingInfoTO info) { modes.push_back(info.ParkingMode); }
  std::vector<ParkingMode> modes;
};

// Looks the walker up anew at each call, so it can be polled while scenes and screens change; no
// active walker counts as not walking.
bool Walking(GameRun& run) {
  const auto* walker = run.Scene().FindFirstActive<PathWalker>();
  return walker != nullptr && walker->IsWalking();
}

// From a fresh start to a game in play, the way a player gets there.
void StartGame(GameRun& run) {
  // An ASSERT in a helper returns from the helper alone. The failure is recorded, but the calling
  // test goes on with its next line.
  ASSERT_TRUE(run.WaitForHome());
  ASSERT_TRUE(run.StepUntil([&] { return run.ButtonLive("PlayInvisibleButton"); }, 5.0f))
      << "home takes taps once the character has arrived";
  run.Tap();
  ASSERT_TRUE(run.WaitForScreen("GPScreenUnit"));
  // Callers count their time from here: the 0.3 seconds some of them step before an early tap or
  // check begin with a character already on the move.
  ASSERT_TRUE(run.StepUntil([&] { return Walking(run); }, 3.0f));
}

// Taps at the first frame the character stands where a park is Perfect.
void ParkPerfectly(GameRun& run) {
  // The answer depends on where the character stands, so the tap must follow at once; a step put
  // between the two could carry the character out of the Perfect spot.
  ASSERT_TRUE(run.StepUntil([] { return ParkingModeCheckerMonos::me()->DetectParkingMode() == ParkingMode::Perfect; },
                            10.0f));
  run.Tap();
}

// Loses by doing nothing: without a tap the character walks past the zone. The first wait needs
// lastGameEnd to be empty on entry, since the reason of an earlier loss would satisfy it at once.
void LoseByMissing(GameRun& run) {
  ASSERT_TRUE(run.StepUntil([] { return !app::ReadGameSummary().lastGameEnd.empty(); }, 15.0f));
  ASSERT_TRUE(run.WaitForRetry());
}

TEST(MainRoad, StartUpReachesHomeAndATapStartsAGame) {
  GameRun run;
  ASSERT_TRUE(run.WaitForScreen("HomeScreenUnit", 3.0f));
  EXPECT_FALSE(Walking(run)) << "nothing moves before the player taps";
  StartGame(run);
  EXPECT_FALSE(run.ButtonLive("PlayInvisibleButton")) << "home's buttons are off during a game";
  EXPECT_EQ(ScoreModel::me()->GetCurrentScore(), 0);
}

TEST(MainRoad, APerfectParkScoresAndAMissEndsOnTheLoseScreenWithItsOfferRows) {
  GameRun run;
  ParkLog parks;
  StartGame(run);
  ParkPerfectly(run);
  // Ends the test on a wrong count, because modes[0] is read next.
  ASSERT_EQ(parks.modes.size(), 1u);
  EXPECT_EQ(parks.modes[0], ParkingMode::Perfect);
  EXPECT_EQ(ScoreModel::me()->GetCurrentScore(), 1);
  EXPECT_TRUE(Walking(run)) << "a good park lets the character walk on";

  LoseByMissing(run);
  const app::GameSummary summary = app::ReadGameSummary();
  EXPECT_EQ(summary.lastGameEnd, "Miss");
  EXPECT_EQ(summary.currentUnit, "LoseScreenUnit");
  // One Perfect park is worth 1 point and this is the run's first game, so the last score, the
  // best score and the number of games are all 1.
  EXPECT_EQ(summary.lastScore, 1);
  EXPECT_EQ(summary.bestScore, 1);
  EXPECT_EQ(summary.gamesPlayed, 1);
  // The binding is asked for by its interface, while rilsToShow belongs to the concrete class; the
  // cast gives null if something else is bound.
  auto* rows = dynamic_cast<RilsShower*>(GlobalContextBootRoot::GetBinding<IRilsShower>());
  ASSERT_NE(rows, nullptr);
  EXPECT_FALSE(rows->rilsToShow.empty()) << "the lose screen offers its rows";
}

TEST(MainRoad, ATapBeforeTheZoneLosesTooEarly) {
  GameRun run;
  StartGame(run);
  run.StepSeconds(0.3f);
  // The checker answers Missed before the zone as well as after it. This makes sure the tap below
  // really is outside the zone; that it came too early shows only in lastGameEnd.
  ASSERT_EQ(ParkingModeCheckerMonos::me()->DetectParkingMode(), ParkingMode::Missed);
  run.Tap();
  ASSERT_TRUE(run.WaitForRetry());
  EXPECT_EQ(app::ReadGameSummary().lastGameEnd, "TooEarly");
  EXPECT_EQ(app::ReadGameSummary().gamesPlayed, 1) << "one loss counts one game";
}

TEST(MainRoad, RetryGoesHomeForANewGameAndARestartFindsTheBestScore) {
  GameRun run;
  StartGame(run);
  ParkPerfectly(run);
  // Two Perfect parks give a score of 2. The second game is lost at 0, so the last score becomes 0
  // while the best stays 2, before and after the restart.
  ParkPerfectly(run);
  LoseByMissing(run);
  ASSERT_TRUE(run.TapButton("RetryButton"));
  ASSERT_TRUE(run.WaitForHome());
  EXPECT_EQ(ScoreModel::me()->GetCurrentScore(), 0) << "retry clears the last game's score";

  StartGame(run);
  LoseByMissing(run);
  EXPECT_EQ(app::ReadGameSummary().lastScore, 0);
  EXPECT_EQ(app::ReadGameSummary().bestScore, 2) << "a worse game keeps the best";

  run.Restart();
  ASSERT_TRUE(run.WaitForScreen("HomeScreenUnit"));
  // The models are fetched through me() again after the restart instead of through pointers kept
  // from before it.
  EXPECT_EQ(ScoreModel::me()->GetBestScore(), 2);
  EXPECT_EQ(StatisticsDirector::me()->GamesPlayedAllTime(), 2);
  EXPECT_EQ(app::ReadGameSummary().lastGameEnd, "") << "a new run has not lost yet";
}

TEST(MainRoad, AutoplayPlaysGameAfterGameAndTheStoreKeepsTheRecords) {
  GameRun run;
  ASSERT_TRUE(run.WaitForScreen("HomeScreenUnit"));
  app::EnableAutoplay(run.Runtime());
  auto* autopilot = run.Scene().FindFirstActive<AutopilotMonos>();
  ASSERT_NE(autopilot, nullptr);

  // The autopilot hardly ever misses, so each game is ended by switching it off once it
  // has scored; the scene's hands then retry and start the next game by themselves.
  const std::vector<int> targets{3, 5, 2};
  int best = 0;
  for (int target : targets) {
    // Waits for the new game to be under way before looking at the score. Otherwise the score of
    // the game just lost could meet the next target at once: after a game of 5, the target 2 would
    // already be reached.
    ASSERT_TRUE(run.StepUntil([&] { return Walking(run) && autopilot->isItTimeToWork; }, 10.0f));
    ASSERT_TRUE(run.StepUntil([&] { return ScoreModel::me()->GetCurrentScore() >= target; }, 40.0f));
    // With the autopilot off nobody parks any more, so the character walks on into a miss and the
    // Retry button comes up.
    autopilot->AutoPilot = false;
    ASSERT_TRUE(run.WaitForRetry());
    // The wait above ends at or over the target, so this is a lower bound, and best is taken from
    // the score that was recorded.
    EXPECT_GE(app::ReadGameSummary().lastScore, target);
    best = std::max(best, app::ReadGameSummary().lastScore);
    // Must be on again before the next round, or no park would raise the score to its target.
    autopilot->AutoPilot = true;
  }
  const app::GameSummary summary = app::ReadGameSummary();
  EXPECT_EQ(summary.gamesPlayed, 3);
  EXPECT_EQ(summary.bestScore, best);
  // Each game ends with at least its target, so the sum is at least 3 + 5 + 2 = 10.
  EXPECT_GE(StatisticsDirector::me()->ScoreSumAllTime(), 10);

  run.Restart();
  // Opens the run's preference file directly, so the record is checked in the store and not only
  // through the models. The key is the number of BestScore written as decimal text, and the
  // default of -1 tells a missing entry from a real score.
  host::Prefs stored(run.DataDirectory() / "prefs.sqlite");
  EXPECT_EQ(stored.GetInt(std::to_string(PGKeys::xGameSession::BestScore), -1), best);
  EXPECT_EQ(StatisticsDirector::me()->GamesPlayedAllTime(), 3);
}

TEST(MainRoad, AutoplayHandsPutAwayAPopupBetweenGamesAndPlayOn) {
  GameRun run;
  ASSERT_TRUE(run.WaitForScreen("HomeScreenUnit"));
  app::EnableAutoplay(run.Runtime());
  Juliet::AddUnit(IDUI::Pop::Quit);
  // Waits until the popup is the current unit and nothing is busy, so the hands are tested against
  // a popup that is fully up.
  ASSERT_TRUE(run.StepUntil([] { return Juliet::CurrentUnitID() == IDUI::Pop::Quit && !Juliet::IsAnyBusy(); }, 3.0f));
  EXPECT_TRUE(run.StepUntil([&] { return Walking(run); }, 10.0f)) << "the popup stopped the games";
  // The popup asks about quitting, so playing on is not enough: it must have been put away without
  // agreeing to quit.
  EXPECT_FALSE(run.Engine().HasQuit());
}

TEST(MainRoad, TheAutopilotNeverParksOutsideADeveloperBuild) {
  GameRun run(BuildState::Production);
  EXPECT_EQ(run.Scene().FindFirstActive<AutopilotMonos>(), nullptr);
  // Called although no autopilot is active, to show that switching autoplay on brings no parks in
  // a production build. The game is then started by hand, and six seconds without a tap end it
  // with a miss.
  app::EnableAutoplay(run.Runtime());
  ParkLog parks;
  StartGame(run);
  run.StepSeconds(6.0f);
  EXPECT_TRUE(parks.modes.empty());
  EXPECT_EQ(app::ReadGameSummary().lastGameEnd, "Miss");
}

}  // namespace

namespace {

TEST(MainRoad, TheBackKeyPausesAndResumeCountsDownBackIntoTheGame) {
  GameRun run;
  StartGame(run);
  run.StepSeconds(0.5f);
  run.Runtime().GetInput().Injector().PressBack();
  ASSERT_TRUE(run.WaitForScreen("PauseScreenUnit", 3.0f));
  const auto* walker = run.Scene().FindFirstActive<PathWalker>();
  ASSERT_NE(walker, nullptr);
  EXPECT_TRUE(walker->IsPaused());
  // The pause screen can be current before its button takes taps, so the button is waited for on
  // its own.
  ASSERT_TRUE(run.StepUntil([&] { return run.ButtonLive("ResumeButton"); }, 3.0f));
  ASSERT_TRUE(run.TapButton("ResumeButton"));
  ASSERT_TRUE(run.WaitForScreen("GPScreenUnit", 6.0f));
  // Being back on the game screen does not yet mean the countdown is over, so the walker's own
  // state decides. The same walker is used before and after the pause, as the scene is not
  // rebuilt.
  ASSERT_TRUE(run.StepUntil([&] { return walker->IsWalking() && !walker->IsPaused(); }, 6.0f))
      << "the countdown hands the game back";
  EXPECT_TRUE(app::ReadGameSummary().lastGameEnd.empty());
}

}  // namespace

namespace {

// Ending a run while the lost character is still bursting must not carry the loss on into
// a scene that is being torn down.
TEST(MainRoad, ARunEndedDuringTheLossAnimationShutsDownCleanly) {
  // Held by pointer so that the run can be destroyed in the middle of the test, at a chosen
  // moment.
  auto run = std::make_unique<GameRun>();
  StartGame(*run);
  run->Tap();
  run->StepSeconds(0.3f);
  // Together these two checks fix the moment under test: the loss is already recorded, but the
  // lose screen has not yet replaced the game screen.
  ASSERT_EQ(app::ReadGameSummary().lastGameEnd, "TooEarly");
  ASSERT_EQ(app::ReadGameSummary().currentUnit, "GPScreenUnit") << "still in the loss animation";
  run.reset();
  // Getting here is the result: a crash while the run is torn down would end the test program
  // before this line.
  SUCCEED();
}

}  // namespace

namespace {

// True while a lesson's curtain is blinking, which is when the tests tap to finish the lesson.
// Without an active curtain it is false, so it can be polled between lessons too.
bool CurtainIn(GameRun& run) {
  const auto* curtain = run.Scene().FindFirstActive<TutorialView>();
  return curtain != nullptr && curtain->IsBlinking();
}

}  // namespace

TEST(MainRoad, AFreshInstallPlaysTheTutorialOnceAndThenMarksItPlayed) {
  GameRun run(BuildState::Development, Player::FirstLaunch);
  ParkLog parks;
  ASSERT_TRUE(TutorialModel::me()->IsActive());
  StartGame(run);
  ASSERT_TRUE(run.StepUntil([] { return TutorialManagerMonom::IsTutorialCurrentAlive(); }, 1.0f));
  // Lessons count from 1 to match the log: each brings exactly one park, so in lesson 2 the wait
  // ends when modes holds two entries.
  for (size_t lesson = 1; lesson <= 3; ++lesson) {
    ASSERT_TRUE(run.StepUntil([&] { return CurtainIn(run); }, 15.0f)) << "lesson " << lesson;
    EXPECT_TRUE(run.Scene().FindFirstActive<PathWalker>()->IsPaused()) << "the character waits at the trigger";
    run.Tap();
    ASSERT_TRUE(run.StepUntil([&] { return parks.modes.size() == lesson; }, 2.0f)) << "lesson " << lesson;
    // The curtain has to be gone before the next round, or the wait at the top would take this
    // lesson's curtain for the next one.
    ASSERT_TRUE(run.StepUntil([&] { return !CurtainIn(run); }, 2.0f));
  }
  ASSERT_TRUE(run.StepUntil([] { return !TutorialManagerMonom::IsTutorialCurrentAlive(); }, 10.0f))
      << "the countdown after the last lesson hands the game back";
  EXPECT_FALSE(TutorialModel::me()->IsActive());
  EXPECT_TRUE(TutorialModel::me()->HasBeenPlayedAtLeastOnce());
  EXPECT_FALSE(run.Scene().FindFirstActive<PathWalker>()->IsPaused());

  run.Restart();
  EXPECT_FALSE(TutorialModel::me()->IsActive()) << "a played tutorial stays played";
}

TEST(MainRoad, AChosenLanguageIsBackAfterARestart) {
  GameRun run;
  host::Localization& localization = host::Localization::Shared();
  LanguagePreference::Choose("Italian");
  // As a new process would start: in the default language.
  ASSERT_TRUE(localization.SetCurrentLanguage("English"));
  // The shared localization lives on through the restart, so English was set in memory first.
  // Italian can then come back only from the stored choice.
  run.Restart();
  EXPECT_EQ(localization.CurrentLanguage(), "Italian");
  localization.SetCurrentLanguage("English");
}

namespace {

// The lesson's panel: the curtain's visual root.
const host::SceneObject& CurtainPanel(GameRun& run) {
  // Needs a TutorialCurtain with a child Visu in the scene; both lookups are dereferenced as they
  // are.
  return *run.Scene().FindObjectByName("TutorialCurtain", true)->FindChild("Visu");
}

// The lesson's panel is put away at scale 0.
bool CurtainAway(GameRun& run) { return CurtainPanel(run).GetTransform().LocalScale().x == 0.0f; }

}  // namespace

// The autopilot parks the way a tap does: while the tutorial holds the taps back it waits,
// so each lesson's panel goes away after its park and none is left over the screens after
// the game.
TEST(MainRoad, TheAutopilotPlaysTheTutorialAsTapsDo) {
  GameRun run(BuildState::Development, Player::FirstLaunch);
  ParkLog parks;
  ASSERT_TRUE(run.WaitForHome());
  app::EnableAutoplay(run.Runtime());
  // The tutorial must be seen alive first. Before it begins, the wait for its end below would be
  // satisfied at once.
  ASSERT_TRUE(run.StepUntil([] { return TutorialManagerMonom::IsTutorialCurrentAlive(); }, 10.0f));
  ASSERT_TRUE(run.StepUntil([] { return !TutorialManagerMonom::IsTutorialCurrentAlive(); }, 60.0f))
      << "the lessons end and the countdown hands the game back";
  // One park for each of the three lessons, and possibly more, as the autopilot plays on once the
  // tutorial is over.
  ASSERT_GE(parks.modes.size(), 3u);
  EXPECT_TRUE(CurtainAway(run)) << "the last lesson's panel is left on the screen";
  auto* autopilot = run.Scene().FindFirstActive<AutopilotMonos>();
  ASSERT_NE(autopilot, nullptr);
  ASSERT_TRUE(run.StepUntil([] { return ScoreModel::me()->GetCurrentScore() >= 5; }, 40.0f));
  autopilot->AutoPilot = false;
  ASSERT_TRUE(run.WaitForRetry());
  EXPECT_TRUE(CurtainAway(run)) << "a lesson's panel covers the lose screen";
}

// A pause hands the game back to the autopilot as it hands it back to the player.
TEST(MainRoad, TheAutopilotParksOnAfterAPause) {
  GameRun run;
  ASSERT_TRUE(run.WaitForHome());
  app::EnableAutoplay(run.Runtime());
  ASSERT_TRUE(run.StepUntil([] { return ScoreModel::me()->GetCurrentScore() >= 2; }, 20.0f));
  run.Runtime().GetInput().Injector().PressBack();
  ASSERT_TRUE(run.WaitForScreen("PauseScreenUnit", 3.0f));
  // Read only after the pause screen is up, since a park may still score between the back key and
  // the pause.
  const int paused = ScoreModel::me()->GetCurrentScore();
  run.StepSeconds(1.0f);
  EXPECT_EQ(ScoreModel::me()->GetCurrentScore(), paused) << "no park while the game is paused";
  ASSERT_TRUE(run.StepUntil([&] { return run.ButtonLive("ResumeButton"); }, 3.0f));
  ASSERT_TRUE(run.TapButton("ResumeButton"));
  ASSERT_TRUE(run.WaitForScreen("GPScreenUnit", 6.0f));
  const auto ended = [] { return !app::ReadGameSummary().lastGameEnd.empty(); };
  // Stops at a loss as well, so that a game the autopilot dropped is reported by the check below
  // and not as a timeout. Paused at 2, the game has to reach 5.
  ASSERT_TRUE(run.StepUntil([&] { return ended() || ScoreModel::me()->GetCurrentScore() >= paused + 3; }, 20.0f));
  EXPECT_FALSE(ended()) << "the autopilot stopped parking after the pause";
}

// Each lesson's text and its counter are drawn on the lesson's panel clear of its edges,
// in every language the game offers, as the back end lays them out.
namespace {

// The least room between the glyphs and the panel's sides, in canvas pixels (20 pixels
// of a window 540 pixels wide), clear of its rounded corners.
constexpr float kPanelMargin = 40.0f;

struct DrawnText {
  std::string text;
  host::Rect drawn;
};

// Finds the first command whose string equals the wanted text exactly and gives the box of its
// glyphs as placed by the back end. A match that cannot be placed does not end the search; with
// none left the result is empty.
std::optional<DrawnText> Drawn(const host::DrawList& list, host::SdlBackend& backend, const std::string& wanted) {
  for (const host::DrawCommand& command : list.Commands()) {
    const auto* text = std::get_if<host::TextCommand>(&command);
    if (text == nullptr || list.String(text->text) != wanted) continue;
    if (const std::optional<host::Rect> drawn = backend.PlaceText(list, *text)) return DrawnText{wanted, *drawn};
  }
  return std::nullopt;
}

host::Rect PanelBox(GameRun& run) {
  const host::SceneObject& visu = CurtainPanel(run);
  return host::UIView(*host::Canvas::Of(visu)).BoxOf(*visu.GetComponent<host::RectTransform>()).box;
}

// Measures the room on all four sides, with y growing downwards. A panel from x 100, 800 wide, and
// a text from x 150, 700 wide, leave 50 on the left and 900 - 850 = 50 on the right, both enough
// for a margin of 40.
void ExpectWithMargin(const DrawnText& text, const host::Rect& panel, const std::string& where) {
  const std::string what = where + ": '" + text.text + "'";
  EXPECT_GE(text.drawn.x - panel.x, kPanelMargin) << what << " runs to the panel's left side";
  EXPECT_GE(panel.x + panel.width - (text.drawn.x + text.drawn.width), kPanelMargin) << what << " to its right side";
  EXPECT_GE(text.drawn.y - panel.y, kPanelMargin) << what << " runs to the panel's top";
  EXPECT_GE(panel.y + panel.height - (text.drawn.y + text.drawn.height), kPanelMargin) << what << " to its foot";
}

TEST(TutorialLayout, EachLessonsTextKeepsAMarginInsideItsPanelInEveryLanguage) {
  auto backend = host::SdlBackend::Create();
  if (!backend) GTEST_SKIP() << "no offscreen renderer on this machine";
  host::Localization& localization = host::Localization::Shared();
  for (std::string_view language : LanguagePreference::Languages) {
    // A new first launch for each language, because the tutorial plays only once per install.
    GameRun run(BuildState::Development, Player::FirstLaunch);
    ASSERT_TRUE(localization.SetCurrentLanguage(language));
    ASSERT_TRUE(run.WaitForHome());
    ASSERT_TRUE(run.StepUntil([&] { return run.ButtonLive("PlayInvisibleButton"); }, 5.0f));
    run.Tap();
    ASSERT_TRUE(run.StepUntil([] { return TutorialManagerMonom::IsTutorialCurrentAlive(); }, 5.0f)) << language;
    const char* const lessons[] = {"Perfect", "Cut", "Grow"};
    for (size_t index = 0; index < std::size(lessons); ++index) {
      const std::string where = std::string(language) + ", lesson " + std::to_string(index + 1);
      ASSERT_TRUE(run.StepUntil([&] { return CurtainIn(run); }, 15.0f)) << where;
      // Collecting is switched on before the step, so that the frame read below holds this step's
      // drawing. The list is a reference to the runtime's frame, so everything is looked up in it
      // before the next step.
      run.Runtime().SetCollectDrawLists(true);
      run.Step();
      const host::DrawList& list = run.Runtime().Render()->Frame();
      backend->Draw(list);
      const std::optional<DrawnText> text =
          Drawn(list, *backend, localization.Translate(std::string("Tutorial/") + lessons[index]));
      // The counter is matched as plain text, such as 2/3 for the second lesson.
      const std::optional<DrawnText> count =
          Drawn(list, *backend, std::to_string(index + 1) + "/" + std::to_string(std::size(lessons)));
      run.Runtime().SetCollectDrawLists(false);
      ASSERT_TRUE(text && count) << where << ": the lesson's text or its counter is not drawn";
      const host::Rect panel = PanelBox(run);
      ExpectWithMargin(*text, panel, where);
      ExpectWithMargin(*count, panel, where);
      // With y growing downwards, the text's lower edge may at most touch the counter's top.
      EXPECT_LE(text->drawn.y + text->drawn.height, count->drawn.y) << where << ": the text runs into the counter";
      run.Tap();
      ASSERT_TRUE(run.StepUntil([&] { return !CurtainIn(run); }, 2.0f)) << where;
    }
  }
  localization.SetCurrentLanguage("English");
}

}  // namespace
