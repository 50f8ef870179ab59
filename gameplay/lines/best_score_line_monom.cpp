#include "gameplay/lines/best_score_line_monom.h"

#include "core/registry/pg_sig.h"
#include "gameplay/score/score_model.h"
#include "gameplay/zones/parking_zone_model.h"
#include "host/loc/format.h"
#include "host/loc/localization.h"
#include "host/render/text_renderer.h"

void BestScoreLineMonom::OnCreate() {
  ResetLine(GPState::Special_Reset);
  ParkingZoneModel::me()->OnNewParkZoneAdded.Add(
      host::Event<Rectangle>::Handler::Bind<&BestScoreLineMonom::checkIfBestScorePlatform>(this));
  pgSIG::GP().ChangeGPComponentState.AddListener<&BestScoreLineMonom::ResetLine>(this);
}

void BestScoreLineMonom::OnDestroy() {
  if (ParkingZoneModel::isInScene()) {
    ParkingZoneModel::me()->OnNewParkZoneAdded.Remove(
        host::Event<Rectangle>::Handler::Bind<&BestScoreLineMonom::checkIfBestScorePlatform>(this));
  }
  pgSIG::GP().ChangeGPComponentState.RemoveListener<&BestScoreLineMonom::ResetLine>(this);
}

void BestScoreLineMonom::ResetLine(GPState /*state*/) {
  ShowLine(*this, false);
  lineSetted = false;
}

// The game services' player name is not known here yet, so the line always reads the
// localised "best" text.
std::string BestScoreLineMonom::getBestScoreText() const {
  return host::Format(host::Localization::Shared().Translate("LoseScreen/Best"), ScoreModel::me()->GetBestScore());
}

void BestScoreLineMonom::checkIfBestScorePlatform(Rectangle rect) {
  const ScoreModel& score = *ScoreModel::me();
  if (lineSetted || score.GetBestScore() == 0 ||
      static_cast<int64_t>(score.GetCurrentScore()) + GpLines::NumOfPlatPreSpawner < score.GetBestScore()) {
    return;
  }
  PlaceLine(*this, rect);
  text_ = getBestScoreText();
  if (auto* renderer = GetComponentInChildren<host::TextRenderer>()) renderer->SetText(text_);
  lineSetted = true;
}
