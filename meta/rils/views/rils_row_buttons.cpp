/*
 * Turns taps on offer-row buttons into signals or screen changes, logging the tap to analytics
 * first. The handlers keep no state: video and review taps only fire a request signal and leave
 * the work to its listeners, while gift and prize taps switch screens through Juliet themselves.
 */
#include "meta/rils/views/rils_row_buttons.h"

#include <string_view>

#include "registry/pg_sig.h"
#include "foundation/analytics/tracy.h"
#include "registry/types/free_gift_ui_area.h"
#include "registry/types/gacha_gift_triggered_anims.h"
#include "navigation/idui.h"
#include "navigation/juliet.h"
#include "navigation/trops.h"

namespace {

void LogTap(std::string_view label) {
  Morvane::Library::Tracy::Log(Morvane::Library::Analyter::EngineAnalytics, "Button Tapped", {"Name button tapped", label});
}

}  // namespace

void GetGiftRILSButtonView::Tap() {
  LogTap("Lose::Rils:: Get gift");
  pgSIG::UI().ChooseRndImg4Gift.Fire();
  Transop transop;
  // The entry animation and the area toggle wait for the transition to call back, unlike the image
  // choice above, which fires at the tap.
  transop.OnS9_NextHasBeenShown([] {
    pgSIG::UI().GachaGiftPlayAnim.Fire(GachaGiftTriggeredAnims::ENTER);
    pgSIG::UI().ToggleFreeGiftUIArea.Fire(true, FreeGiftUIArea::PRE_OPEN_GIFT_UI);
  });
  Juliet::ShowUnit(IDUI::M::S8Gift, transop);
}

void WatchVideoButtonView::Request() {
  LogTap("Lose::Rils:: Video");
  pgSIG::Mix().WatchVideoRequested.Fire(RandomCoinsProduct);
}

void GetPrizeButtonView::Request() {
  LogTap("Lose::Rils:: Get prize");
  Juliet::ShowUnit(IDUI::M::S7Gacha);
}

// On a screen other than home or lose the tap goes unlogged, yet the request still fires.
void GiveReviewButtonView::Request() {
  const IDUI current = Juliet::CurrentUnitID();
  if (current == IDUI::M::S1Home) {
    LogTap("Home: Give review");
  } else if (current == IDUI::M::S4Lose) {
    LogTap("Lose::Rils:: Give review");
  }
  pgSIG::Mix().GiveReviewRequest.Fire();
}

void DoubleCoinsWatchVideoButtonView::Request() {
  LogTap("Gift:: Double coins");
  pgSIG::Mix().WatchVideoRequested.Fire(DoubleCoinsProduct);
}
