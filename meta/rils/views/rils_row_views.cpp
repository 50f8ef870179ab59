/*
 * Runs the entry, exit and vertical placement of offer rows. ShowScreen opens the in-wait, starts
 * the stripe growing at once and brings the contents in after a delay; a hide signal naming the
 * row and the animated exit squashes it vertically and then hides it. InitMe has to run first,
 * since it finds the stripe, contents and first child that the other calls use; a part that was
 * not found is skipped. Timings come from the graphic manager in force.
 */
#include "meta/rils/views/rils_row_views.h"

#include "characters/schedule/delayed_calls.h"
#include "core/signals/jsignall.h"
#include "host/log/log.h"
#include "host/scene/scene_object.h"
#include "host/tween/tween_service.h"
#include "host/ui/rect_transform.h"
#include "meta/rils/rils_bij.h"
#include "meta/rils/rils_graphic_manager_view.h"

void RilsFasciaUnderView::InitMe() {
  if (auto* rect = GetComponent<host::RectTransform>()) rect->SetWidth(RilsCanvasWidth());
}

void RilsFasciaUnderView::SetHeight(float height) {
  if (auto* rect = GetComponent<host::RectTransform>()) rect->SetHeight(height);
}

void RilsFasciaUnderView::ShowMe() {
  // A new entry starts from nothing even when the last one's growth is still running.
  growth.Kill();
  const RILSGraphicManagerView& tuning = RILSGraphicManagerView::InForce();
  SetHeight(0.0f);
  growth = host::TweenService::Current().Value(
      0.0f, tuning.rilsHeight, tuning.fasciaUnderAnimInDur, [this](float height) { SetHeight(height); }, this);
}

void RilsFasciaUnderView::HideMe() { SetHeight(0.0f); }

void RILSCommonView::OnEnable() {
  ScreenWAnirView::OnEnable();
  Morvane::Library::JSignal::JSignall<HideRilsJignal>::AddListener<&RILSCommonView::OnHideRils>(this);
}

void RILSCommonView::OnDisable() {
  Morvane::Library::JSignal::JSignall<HideRilsJignal>::RemoveListener<&RILSCommonView::OnHideRils>(this);
  ScreenWAnirView::OnDisable();
}

// Each flag is cleared before its call, so one set switch acts once; with both set, the row is
// shown and then hidden in the same frame.
void RILSCommonView::OnUpdate() {
  if (showRILS) {
    showRILS = false;
    ShowScreen();
  }
  if (hideRILS) {
    hideRILS = false;
    HideScreen();
  }
}

void RILSCommonView::RecomputeTotalAnimInDur() { totalAnimInDur = RILSGraphicManagerView::InForce().TotalAnimInDur(); }

// References set beforehand are kept and only empty ones are searched for. Parts are initialised
// before HideScreen reaches them, and the row ends up hidden.
void RILSCommonView::InitMe() {
  if (fasciaUnder == nullptr) fasciaUnder = GetComponentInChildren<RilsFasciaUnderView>(true);
  if (uiOverFascia == nullptr) uiOverFascia = GetComponentInChildren<IRilsUIOverFascia>(true);
  myRilsChild = Object().ChildCount() > 0 ? &Object().Child(0) : nullptr;
  if (fasciaUnder != nullptr) fasciaUnder->InitMe();
  if (uiOverFascia != nullptr) uiOverFascia->InitMe();
  HideScreen();
  RecomputeTotalAnimInDur();
}

void RILSCommonView::ShowScreen() {
  AnimInStartsNow();
  // Refreshed here so that tuning changed since InitMe sets the length of the wait ended below.
  RecomputeTotalAnimInDur();
  ShowMe();
  // The in-wait ends on time even when the row was switched off meanwhile.
  DelayedCalls::After(totalAnimInDur, [this] { AnimInEndsNow(); }, this);
}

void RILSCommonView::ShowMe() {
  GetTransform().SetLocalScale({1, 1, 0});
  if (myRilsChild != nullptr) myRilsChild->SetActive(true);
  if (fasciaUnder != nullptr) fasciaUnder->ShowMe();
  // Cancelling the earlier call keeps two quick shows from bringing the contents in twice.
  DelayedCalls::Cancel(contentsEntry);
  contentsEntry = DelayedCalls::After(RILSGraphicManagerView::InForce().inBetweenDelay, [this] {
    if (uiOverFascia != nullptr) uiOverFascia->ShowMe();
  }, this);
}

void RILSCommonView::HideScreen() {
  HideMe();
  if (myRilsChild != nullptr) myRilsChild->SetActive(false);
}

void RILSCommonView::HideMe() {
  // The contents of a row switched off mid-entry stay away; the in-wait still ends on time.
  DelayedCalls::Cancel(contentsEntry);
  if (fasciaUnder != nullptr) fasciaUnder->HideMe();
  if (uiOverFascia != nullptr) uiOverFascia->HideMe();
}

void RILSCommonView::OnHideRils(HideRilsJignal record) {
  if (record.RilsToHide != getIdRils() || record.HidesAnim != RilsAnims::ExitWithAnim) return;
  ExitWithAnim();
}

void RILSCommonView::ExitWithAnim() {
  AnimOutStartsNow();
  // A second hide signal during an exit restarts the squash from full height instead of leaving
  // two tweens writing the same scale.
  exitTween.Kill();
  exitTween = host::TweenService::Current()
                  .Value(1.0f, 0.0f, RILSGraphicManagerView::InForce().rilsAnimOutDur,
                         [this](float value) {
                           GetTransform().SetLocalScale({GetTransform().LocalScale().x, value, 0});
                         },
                         this)
                  .OnComplete([this] {
                    HideScreen();
                    GetTransform().SetLocalScale({1, 1, 0});
                    if (myRilsChild != nullptr) myRilsChild->SetActive(false);
                    AnimOutEndsNow();
                  });
}

// Only the height changes: x is kept and z becomes 0. With the default slots an UP row lands at y
// 250 and a BOTTOM row at -250. An id without a category, or a category without a slot, leaves the
// row where it was after a warning.
void RilsYSetterView::setRilsY(RILSCommonView& view) {
  const IdRILS id = view.getIdRils();
  const std::optional<RilsYCategory> category = RilsBij::getYCategory(id);
  if (!category) {
    host::Log::Warning("Attention, idRils " + RilsEnumText(id) + " not found.");
    return;
  }
  float y = 0.0f;
  switch (*category) {
    case RilsYCategory::UP: y = Up; break;
    case RilsYCategory::CENTER: y = Center; break;
    case RilsYCategory::BOTTOM: y = Bottom; break;
    case RilsYCategory::OUTSIDER: y = YOutsider; break;
    default:
      host::Log::Warning("No such category: " + RilsEnumText(*category));
      return;
  }
  host::Transform& transform = view.GetTransform();
  transform.SetLocalPosition({transform.LocalPosition().x, y, 0});
}
