/*
 * Drives the average, daily-record and best-score lines with hand-made zone events and checks
 * which line takes a zone, how high it stands and what resets it. A test seeds the store and
 * builds the scene through Build, then calls Zone with rising heights. The score is set before the
 * zone event, because the lines decide from the score current at that moment. Score, zones,
 * statistics and signals are shared singletons, so what one call leaves there is what the next one
 * sees.
 */
#include <gtest/gtest.h>

#include "registry/pg_sig.h"
#include "foundation/store/jdata.h"
#include "foundation/store/pg_keys.h"
#include "gameplay/lines/best_score_line_monom.h"
#include "gameplay/lines/gp_lines_director.h"
#include "gameplay/score/score_model.h"
#include "gameplay/stats/statistics_director.h"
#include "gameplay/zones/parking_zone_model.h"
#include "host/engine/engine.h"
#include "host/loc/format.h"
#include "host/loc/localization.h"
#include "host/render/text_renderer.h"
#include "host/store/prefs.h"
#include "platform/game_services/scripted_game_services.h"

namespace {

using Morvane::Persistency::JData;

class LinesTest : public ::testing::Test {
 protected:
  // Stores the statistics before StatisticsDirector::me() is first asked for, so that it starts
  // from them. The date must be today's: with another day stored, the high score of today would be
  // cleared on load. ResetLines comes last, once the director holds both lines and the score is
  // back at 0.
  void Build(int todayHigh, int scoreSum, int games) {
    JData::UsePrefs(prefs);
    JData::SaveDateTime(PGKeys::xStats::TodayStatsDate, System::DateTime::Today());
    JData::SaveInt(PGKeys::xStats::HighScoreToday, todayHigh);
    JData::SaveInt(PGKeys::xStats::ScoreSumAllTime, scoreSum);
    JData::SaveInt(PGKeys::xStats::GamePlayedAllTime, games);
    StatisticsDirector::me();
    ScoreModel::me()->ResetCurrentScore();
    daily = &engine.GetScene().CreateObject("Daily").AddComponent<DailyRecordLineMonom>();
    average = &engine.GetScene().CreateObject("Average").AddComponent<AverageScoreLineMonom>();
    director = &engine.GetScene().CreateObject("Lines").AddComponent<GPLinesDirector>();
    director->DailyRecordLine = daily;
    director->AverageScoreLine = average;
    director->ResetLines();
  }

  // A zone at height y; the score reaches `score` before it is spawned.
  void Zone(int score, float y) {
    ScoreModel::me()->SetScore(score);
    ParkingZoneModel::me()->InvokeNewParkZoneEvent(Rectangle(0, y, 1.875f, 1.875f));
  }

  // A hidden line is scaled down rather than deactivated, so the x scale alone tells whether it
  // can be seen.
  static bool Shown(const host::Component& line) { return line.GetTransform().LocalScale().x > 0.0f; }

  // Declared before the engine, so it is destroyed after it and JData still has its store while
  // the scene is torn down. The raw pointers below belong to the scene.
  host::Prefs prefs = host::Prefs::InMemory();
  host::Engine engine;
  DailyRecordLineMonom* daily = nullptr;
  AverageScoreLineMonom* average = nullptr;
  GPLinesDirector* director = nullptr;
};

TEST_F(LinesTest, AverageLineStandsOnTheFlooredAverageZone) {
  Build(0, 39, 10);  // average 3.9, no game with points today
  Zone(0, 20);
  Zone(0, 24);
  EXPECT_FALSE(Shown(*average));
  // 39 / 10 = 3.9 is floored to 3, so the third zone gets the line. It stands 1.3 above the zone's
  // y: 28 + 1.3 = 29.3.
  Zone(1, 28);
  EXPECT_TRUE(Shown(*average));
  EXPECT_FLOAT_EQ(average->GetTransform().Position().y, 29.3f);
  EXPECT_FALSE(Shown(*daily)) << "today's high score 0: no daily line";
}

TEST_F(LinesTest, TheDailyLineTakesItsZoneFromTheAverageLine) {
  Build(3, 20, 10);  // average 2
  Zone(0, 20);       // 0 + 2 < 3: counted by the average line (1st)
  Zone(1, 24);       // 1 + 2 >= 3: the daily line, not counted
  EXPECT_TRUE(Shown(*daily));
  EXPECT_FALSE(Shown(*average));
  EXPECT_EQ(average->CountedZones(), 1);
  // The second zone the average line counts, though the third spawned; with an average of 2 it
  // appears here. Had the daily line's zone been counted too, it would have appeared at 24.
  Zone(1, 28);
  EXPECT_TRUE(Shown(*average));

  pgSIG::GP().ChangeGPComponentState.Fire(GPState::Special_Reset);
  EXPECT_FALSE(Shown(*daily));
  EXPECT_FALSE(daily->IsArmed()) << "a line lost before it was reached stays quiet next game";
}

TEST_F(LinesTest, BestScoreLineNeedsABestAndHidesOnEveryStateChange) {
  Build(0, 0, 0);
  BestScoreLineMonom& best = engine.GetScene().CreateObject("Best").AddComponent<BestScoreLineMonom>();
  Zone(0, 20);
  EXPECT_FALSE(best.IsSet()) << "best score 0: no line";
  ScoreModel::me()->SetBestScore(5);
  // 3 + 2 reaches the best score of 5, so this zone takes the line, at 24 + 1.3 = 25.3.
  Zone(3, 24);
  EXPECT_TRUE(best.IsSet());
  EXPECT_FLOAT_EQ(best.GetTransform().Position().y, 25.3f);
  pgSIG::GP().ChangeGPComponentState.Fire(GPState::ToPause);
  EXPECT_FALSE(best.IsSet());
  EXPECT_FALSE(Shown(best));
}

// Signed in, the label names the player; signed out, it is the localised best-score text.
TEST_F(LinesTest, BestScoreLabelNamesTheSignedInPlayer) {
  Build(0, 0, 0);
  platform::ScriptedGameServices services;
  platform::UseGameServices(&services);
  host::SceneObject& bestObject = engine.GetScene().CreateObject("Best");
  host::SceneObject& labelObject = engine.GetScene().CreateObject("Label");
  labelObject.SetParent(&bestObject);
  host::TextRenderer& label = labelObject.AddComponent<host::TextRenderer>();
  bestObject.AddComponent<BestScoreLineMonom>();
  ScoreModel::me()->SetBestScore(12);

  const std::string signedOut = host::Format(host::Localization::Shared().Translate("LoseScreen/Best"), 12);
  const struct {
    bool signedIn;
    std::string text;
  } cases[] = {{true, "Ada: 12"}, {false, signedOut}};
  services.displayName = "Ada";
  for (const auto& c : cases) {
    services.signedIn = c.signedIn;
    pgSIG::GP().ChangeGPComponentState.Fire(GPState::ToStart);  // frees the line
    // 11 + 2 reaches the best score of 12, so the line is set again and its label is written anew
    // with the sign-in state of this case.
    Zone(11, 40);
    EXPECT_EQ(label.Text(), c.text);
  }
  platform::UseGameServices(nullptr);
}

}  // namespace
