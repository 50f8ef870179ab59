/*
 * Shows and hides the button by scaling its parent object, and on a tap asks for the product's
 * video. Warmup has to supply the character before the tap's result arrives. A watched video
 * closes this unit, marks the character as watched and selects it; otherwise the button just
 * becomes usable again.
 */
#include "meta/video/watch_to_know_more_button_view.h"

#include <array>

#include "characters/catalogue/char_bij.h"
#include "registry/pg_sig.h"
#include "host/scene/scene_object.h"
#include "navigation/anim/general_waved_screen_anim.h"
#include "navigation/juliet.h"

void WatchToKnowMoreButtonView::SetBodyScale(float scale) {
  if (host::SceneObject* body = Object().Parent()) body->GetTransform().SetLocalScale({scale, scale, scale});
}

void WatchToKnowMoreButtonView::Show(const OnCompleted& onCompleted, Animode animode) {
  host::SceneObject* body = Object().Parent();
  if (animode == Animode::OneFrame || body == nullptr) {
    SetBodyScale(1.0f);
  } else {
    const std::array<host::Transform*, 1> row{&body->GetTransform()};
    GeneralWavedScreenAnim::SetInitStateForAnim(row);
    GeneralWavedScreenAnim::me()->DoAnimIn_SingleRow(row);
  }
  EnableBridges();
  // Runs as soon as the wave has been started, without waiting for it to end.
  if (onCompleted) onCompleted();
}

void WatchToKnowMoreButtonView::Hide(const OnCompleted& onCompleted, Animode) {
  DisableBridges();
  SetBodyScale(0.0f);
  if (onCompleted) onCompleted();
}

void WatchToKnowMoreButtonView::OnTap() {
  // The bridges stay off while the request is open; OnVideResult turns them on again for either
  // outcome.
  DisableBridges();
  pgSIG::Pennox().PurchaseProductByVideo.Fire(ProductId, [this, life = Life()](bool watched) {
    // The button may be destroyed before the answer comes, so the life handle is checked before
    // this is used.
    if (life.Alive()) OnVideResult(watched);
  });
}

void WatchToKnowMoreButtonView::OnVideResult(bool watched) {
  EnableBridges();
  if (!watched) return;
  Juliet::ExitIndieUnit(IDUI::Indies::WatchToKnow);
  CharBij::GetCharInfoObj(idCharToKnowMore).P_Watched_MustWatchBefore();
  pgSIG::Char().CharSelected.Fire(idCharToKnowMore);
}
