#pragma once

#include "gameplay/lines/average_score_line_monom.h"
#include "gameplay/lines/daily_record_line_monom.h"
#include "registry/types/gp_state.h"
#include "host/scene/ref.h"

// Places the daily-record line, or else the average line, on each new zone.
class GPLinesDirector : public host::Component {
 public:
  host::Ref<DailyRecordLineMonom> DailyRecordLine;
  host::Ref<AverageScoreLineMonom> AverageScoreLine;

  void UpdateLines(Rectangle rect);
  void ResetLines();

 protected:
  void OnCreate() override;
  void OnStart() override { ResetLines(); }
  void OnDestroy() override;

 private:
  void OnStateChanged(GPState state);
};
