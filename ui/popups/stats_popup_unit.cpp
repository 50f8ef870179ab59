/*
 * Copies figures from the statistics director into the popup's labels as formatted text. The
 * second version fills the base labels, then adds its own counters. The button warms the popup up
 * before adding it, so the figures are written before it is opened.
 */
#include "ui/popups/stats_popup_unit.h"

#include <string>

#include "gameplay/stats/statistics_director.h"
#include "navigation/juliet.h"
#include "ui/popups/stats_texts.h"

namespace {

// A label that is not assigned is skipped, so a layout may leave some out.
void Write(host::UIText* text, std::string value) {
  if (text != nullptr) text->SetText(std::move(value));
}

}  // namespace

void StatsPopupUnit::Warmup() {
  const StatisticsDirector* stats = StatisticsDirector::me();
  // Without a director the labels keep the text they had.
  if (stats == nullptr) return;
  Write(HighscoreToday.Get(), StatsTexts::Count(stats->HighScoreToday()));
  Write(HighScoreAllTime.Get(), StatsTexts::Count(stats->HighScoreAllTime()));
  Write(GamesPlayedToday.Get(), StatsTexts::Count(stats->GamesPlayedToday()));
  Write(GamesPlayedAllTime.Get(), StatsTexts::Count(stats->GamesPlayedAllTime()));
  Write(AverageScoreToday.Get(), StatsTexts::Average(stats->AverageScoreToday()));
  Write(AverageScoreAllTime.Get(), StatsTexts::Average(stats->AverageScoreAllTime()));
  Write(TimePlayedToday.Get(), StatsTexts::TimePlayed(stats->TimePlayedToday()));
  Write(TimePlayedAllTime.Get(), StatsTexts::TimePlayed(stats->TimePlayedAllTime()));
}

void StatsPopupUnit_V2::Warmup() {
  StatsPopupUnit::Warmup();
  const StatisticsDirector* stats = StatisticsDirector::me();
  // Checked again because the base's early return ends only the base call, not this one.
  if (stats == nullptr) return;
  Write(PerfectTapsToday.Get(), StatsTexts::Count(stats->PerfectTapsToday()));
  Write(PerfectTapsAllTime.Get(), StatsTexts::Count(stats->PerfectTapsAllTime()));
  Write(ShrinksToday.Get(), StatsTexts::Count(stats->ShrinksToday()));
  Write(ShrinksAllTime.Get(), StatsTexts::Count(stats->ShrinksAllTime()));
  Write(GrowthsToday.Get(), StatsTexts::Count(stats->GrowsToday()));
  Write(GrowthsAllTime.Get(), StatsTexts::Count(stats->GrowsAllTime()));
}

void StatsButtonView::Request() {
  // Must come before AddUnit, as the labels are filled only by the warm-up; adding alone would
  // show old text.
  Juliet::Warmup(IDUI::Pop::Stats_V2);
  Juliet::AddUnit(IDUI::Pop::Stats_V2);
}
