/*
 * Puts together the share of a finished game from the current score and the photographer's last
 * photo, then hands it to the share command after a short wait. The button logs its tap and runs
 * the command, which gathers everything at the tap. The delayed step works on its own copies, so a
 * new game started during the wait does not change the score or text being shared.
 */
#include "services/share/share_game_score_jcom.h"

#include "registry/pg_com.h"
#include "foundation/analytics/tracy.h"
#include "foundation/constants/game_constants.h"
#include "foundation/log/jlog.h"
#include "gameplay/score/score_model.h"
#include "host/engine/engine.h"
#include "host/loc/format.h"
#include "host/loc/localization.h"
#include "host/schedule/scheduler.h"
#include "services/share/screenshot_makerr.h"
#include "navigation/units/button_tap_log.h"
#include "navigation/units/common_button_view.h"

namespace {

// Falls back to 0 when no score model is in the scene, so the text can still be built.
int32_t CurrentScore() { return ScoreModel::isInScene() ? ScoreModel::me()->GetCurrentScore() : 0; }

}  // namespace

std::string ShareGameScoreJCom::GetShareText() {
  // The translation's places are filled in this order: score, app name, download link.
  return host::Format(host::Localization::Shared().Translate("LoseScreen/ShareGameScoreText"), CurrentScore(),
                      std::string(GameConstants::App::TBD::SHARE_APP_NAME),
                      GameConstants::App::TBD::APP_DOWNLOAD_LINK_corvalis());
}

std::string ShareGameScoreJCom::GetSelectorText() {
  return host::Localization::Shared().Translate("LoseScreen/ShareGameScoreSelector");
}

void ShareGameScoreJCom::Execute() {
  ShareItemsTO request;
  // A missing photographer gives the same empty photo as a loss without one, so a single test
  // below covers both.
  const ScreenshotMakerr::Photo photo =
      GamePhotographer::isInScene() ? GamePhotographer::me()->LastTakenPhoto() : ScreenshotMakerr::Photo();
  const std::string text = GetShareText();
  if (photo) {
    request.ShareTextureAndText(photo, ScoreFileName, text);
  } else {
    request.ShareOnlyText(text);
  }
  const std::string score = std::to_string(CurrentScore());
  // Captured by value because it runs after Execute has returned; references to the locals would
  // dangle by then.
  auto share = [request, score] {
    pgCOM::ShareItemCommand().Execute(request);
    Morvane::Library::Tracy::Log("Share", {"Share content", "Score", "Score number", score});
  };
  host::Engine* engine = host::Engine::TryCurrent();
  host::Scheduler* scheduler = engine != nullptr ? host::Scheduler::TryOf(*engine) : nullptr;
  if (scheduler != nullptr) {
    scheduler->After(WaitBeforeShare, std::move(share));
  } else {
    // With no scheduler to wait on, the share goes out at once instead of being lost.
    share();
  }
  JLog::Share([] { return GetSelectorText(); });
  // This one borrows the local text, so it must be called before Execute returns.
  JLog::Share([&text] { return text; });
}

void ShareGameScoreButtonView::OnCreate() {
  cbv = GetComponent<CommonButtonView>();
  if (cbv != nullptr) cbv->Tapped().Add(host::Delegate<void()>::Bind<&ShareGameScoreButtonView::Share>(this));
}

void ShareGameScoreButtonView::OnDestroy() {
  // Binds the same method and object as in OnCreate, which is how the delegate to remove is found.
  if (cbv != nullptr) cbv->Tapped().Remove(host::Delegate<void()>::Bind<&ShareGameScoreButtonView::Share>(this));
}

void ShareGameScoreButtonView::Share() {
  ButtonTapLog::Log("Lose::Inf:: Share score");
  pgCOM::ShareGameCom().Execute();
}
