/*
 * Writes the best score into its text when a game is lost and shows the overlay unit that carries
 * it. Transitions then bring the unit back with the lose screen or take it away on leaving.
 */
#include "gameplay/hud/best_score_view.h"

#include "registry/pg_sig.h"
#include "gameplay/score/score_model.h"
#include "host/loc/format.h"
#include "host/loc/localization.h"
#include "host/render/text_renderer.h"
#include "navigation/juliet.h"

void BestScoreView::OnCreate() {
  // The base is set up first and torn down last, around this view's own listener.
  OverlayUnitView::OnCreate();
  pgSIG::GP().GameLost.AddListener<&BestScoreView::OnGameLost>(this);
}

void BestScoreView::OnDestroy() {
  pgSIG::GP().GameLost.RemoveListener<&BestScoreView::OnGameLost>(this);
  OverlayUnitView::OnDestroy();
}

void BestScoreView::SetText(std::string text) {
  text_ = std::move(text);
  if (auto* renderer = GetComponent<host::TextRenderer>()) renderer->SetText(text_);
}

void BestScoreView::OnGameLost(GameOverType /*type*/) {
  // The translated format is data: a broken one cannot make this fail.
  SetText(host::Format(host::Localization::Shared().Translate("LoseScreen/Best"), ScoreModel::me()->GetBestScore()));
  Juliet::EnterIndieUnit(IDUI::Indies::BestScoreShower);
}

void BestScoreView::OnTransit(Transit transit) {
  if (transit.state != Transit::State::S8_NextWillBeShown) return;
  // A beaten best score keeps the unit from entering here, unless the lose screen is being come
  // back to.
  if (transit.next == IDUI::M::S4Lose && (!ScoreModel::me()->IsBestScoreExceeded() || ComesBackWithLose(transit))) {
    Juliet::EnterIndieUnit(IDUI::Indies::BestScoreShower);
  } else if (transit.current == IDUI::M::S4Lose) {
    ExitLeavingLose();
  }
}
