#pragma once

#include "host/ui/ui_text.h"
#include "navigation/units/common_popup.h"

// The statistics popup, filled afresh at every warm-up, just before it is added.
class StatsPopupUnit : public CommonPopup, public IWarmuppable<> {
 public:
  host::UIText* HighscoreToday = nullptr;
  host::UIText* HighScoreAllTime = nullptr;
  host::UIText* GamesPlayedToday = nullptr;
  host::UIText* GamesPlayedAllTime = nullptr;
  host::UIText* AverageScoreToday = nullptr;
  host::UIText* AverageScoreAllTime = nullptr;
  host::UIText* TimePlayedToday = nullptr;
  host::UIText* TimePlayedAllTime = nullptr;

  void Warmup() override;
};

// The statistics popup the game opens, with the park counters as well.
class StatsPopupUnit_V2 : public StatsPopupUnit {
 public:
  host::UIText* PerfectTapsToday = nullptr;
  host::UIText* PerfectTapsAllTime = nullptr;
  host::UIText* ShrinksToday = nullptr;
  host::UIText* ShrinksAllTime = nullptr;
  host::UIText* GrowthsToday = nullptr;
  host::UIText* GrowthsAllTime = nullptr;

  void Warmup() override;
};

// Opens the statistics popup with fresh figures.
class StatsButtonView : public host::Component {
 public:
  void Request();
};
