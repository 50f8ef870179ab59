#pragma once

#include "host/scene/ref.h"
#include "host/ui/ui_text.h"
#include "navigation/units/common_popup.h"

// The statistics popup, filled afresh at every warm-up, just before it is added.
class StatsPopupUnit : public CommonPopup, public IWarmuppable<> {
 public:
  host::Ref<host::UIText> HighscoreToday;
  host::Ref<host::UIText> HighScoreAllTime;
  host::Ref<host::UIText> GamesPlayedToday;
  host::Ref<host::UIText> GamesPlayedAllTime;
  host::Ref<host::UIText> AverageScoreToday;
  host::Ref<host::UIText> AverageScoreAllTime;
  host::Ref<host::UIText> TimePlayedToday;
  host::Ref<host::UIText> TimePlayedAllTime;

  void Warmup() override;
};

// The statistics popup the game opens, with the park counters as well.
class StatsPopupUnit_V2 : public StatsPopupUnit {
 public:
  host::Ref<host::UIText> PerfectTapsToday;
  host::Ref<host::UIText> PerfectTapsAllTime;
  host::Ref<host::UIText> ShrinksToday;
  host::Ref<host::UIText> ShrinksAllTime;
  host::Ref<host::UIText> GrowthsToday;
  host::Ref<host::UIText> GrowthsAllTime;

  void Warmup() override;
};

// Opens the statistics popup with fresh figures.
class StatsButtonView : public host::Component {
 public:
  void Request();
};
