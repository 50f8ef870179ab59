#include "ui/popups/stats_popup_unit.h"

#include <string>

#include "gameplay/stats/statistics_director.h"
#include "navigation/juliet.h"
#include "ui/popups/stats_texts.h"

namespace {

void Write(host::UIText* text, std::string value) {
  if (text != nullptr) text->SetText(std::move(value));
}

}  // namespace

void StatsPopupUnit::Warmup() {
  const StatisticsDirector* stats = StatisticsDirector::me();
  if (stats == nullptr) return;
  Write(HighscoreToday, StatsTexts::Count(stats->HighScoreToday()));
  Write(HighScoreAllTime, StatsTexts::Count(stats->HighScoreAllTime()));
  Write(GamesPlayedToday, StatsTexts::Count(stats->GamesPlayedToday()));
  Write(GamesPlayedAllTime, StatsTexts::Count(stats->GamesPlayedAllTime()));
  Write(AverageScoreToday, StatsTexts::Average(stats->AverageScoreToday()));
  Write(AverageScoreAllTime, StatsTexts::Average(stats->AverageScoreAllTime()));
  Write(TimePlayedToday, StatsTexts::TimePlayed(stats->TimePlayedToday()));
  Write(TimePlayedAllTime, StatsTexts::TimePlayed(stats->TimePlayedAllTime()));
}

void StatsPopupUnit_V2::Warmup() {
  StatsPopupUnit::Warmup();
  const StatisticsDirector* stats = StatisticsDirector::me();
  if (stats == nullptr) return;
  Write(PerfectTapsToday, StatsTexts::Count(stats->PerfectTapsToday()));
  Write(PerfectTapsAllTime, StatsTexts::Count(stats->PerfectTapsAllTime()));
  Write(ShrinksToday, StatsTexts::Count(stats->ShrinksToday()));
  Write(ShrinksAllTime, StatsTexts::Count(stats->ShrinksAllTime()));
  Write(GrowthsToday, StatsTexts::Count(stats->GrowsToday()));
  Write(GrowthsAllTime, StatsTexts::Count(stats->GrowsAllTime()));
}

void StatsButtonView::Request() {
  Juliet::Warmup(IDUI::Pop::Stats_V2);
  Juliet::AddUnit(IDUI::Pop::Stats_V2);
}
