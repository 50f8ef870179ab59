/*
 * Shows the best score as a line on the first new zone from which it comes within reach. Zones
 * arrive from ParkingZoneModel, and the check places the line, writes its label and sets
 * lineSetted, which makes it ignore later zones until a state change resets it.
 */
#include "gameplay/lines/best_score_line_monom.h"

#include "registry/pg_sig.h"
#include "gameplay/score/score_model.h"
#include "gameplay/zones/parking_zone_model.h"
#include "host/loc/format.h"
#include "host/loc/localization.h"
#include "host/render/text_renderer.h"
#include "platform/game_services/game_services.h"

void BestScoreLineMonom::OnCreate() {
  stringBuildBestScore.reserve(BuilderCapacity);
  ResetLine(GPState::Special_Reset);
  ParkingZoneModel::me()->OnNewParkZoneAdded.Add(
      host::Event<Rectangle>::Handler::Bind<&BestScoreLineMonom::checkIfBestScorePlatform>(this));
  pgSIG::GP().ChangeGPComponentState.AddListener<&BestScoreLineMonom::ResetLine>(this);
}

void BestScoreLineMonom::OnDestroy() {
  // At teardown the zone model may be gone before this line, so it is asked for only while in the
  // scene.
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

void BestScoreLineMonom::getBestScoreText() {
  const int32_t best = ScoreModel::me()->GetBestScore();
  const platform::IGameServices& services = platform::GameServices();
  // The buffer is reused, so the previous label must go before the new one is appended.
  stringBuildBestScore.clear();
  if (services.IsSignedIn()) {
    stringBuildBestScore.append(services.PlayerDisplayName()).append(": ").append(std::to_string(best));
  } else {
    stringBuildBestScore.append(host::Format(host::Localization::Shared().Translate("LoseScreen/Best"), best));
  }
}

void BestScoreLineMonom::checkIfBestScorePlatform(Rectangle rect) {
  const ScoreModel& score = *ScoreModel::me();
  // A best score of 0 gets no line. With a best of 10 and two zones spawned ahead, the line goes
  // on the first zone added at a score of 8 or more. The sum is taken in 64 bits so it cannot
  // overflow.
  if (lineSetted || score.GetBestScore() == 0 ||
      static_cast<int64_t>(score.GetCurrentScore()) + GpLines::NumOfPlatPreSpawner < score.GetBestScore()) {
    return;
  }
  PlaceLine(*this, rect);
  getBestScoreText();
  // A label set in the scene wins; otherwise the one found is kept for later placings.
  if (!text) text = GetComponentInChildren<host::TextRenderer>(true);
  if (host::TextRenderer* label = text.Get()) label->SetText(stringBuildBestScore);
  lineSetted = true;
}
