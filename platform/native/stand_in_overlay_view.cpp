#include "platform/native/stand_in_overlay_view.h"

#include "host/engine/engine.h"
#include "host/input/input.h"
#include "host/scene/scene_object.h"
#include "host/ui/ui_button.h"
#include "host/ui/ui_text.h"
#include "host/util/delegate.h"
#include "platform/native/stand_in_overlay.h"

namespace platform {

void StandInOverlayView::OnCreate() {
  if (closeButton) closeButton->OnClick().Add(host::Delegate<void()>::Bind<&StandInOverlayView::OnClose>(this));
  if (sheet) sheet->SetActive(false);
  if (notice) notice->SetActive(false);
  shownRevision_ = StandInOverlay::Shared().Revision();
  shownNotices_ = StandInOverlay::Shared().Notices();
}

void StandInOverlayView::OnDestroy() {
  if (closeButton) closeButton->OnClick().Remove(host::Delegate<void()>::Bind<&StandInOverlayView::OnClose>(this));
  if (sheet && sheet->ActiveSelf()) {
    if (host::Input* input = host::Input::TryCurrent()) input->SetBackKeyTaken(false);
  }
}

void StandInOverlayView::OnLateUpdate() {
  // The back key closes the sheet, as it closes the phone's own screens.
  const host::Input* input = host::Input::TryCurrent();
  if (sheet && sheet->ActiveSelf() && input != nullptr && input->TakenBackPressedThisFrame()) OnClose();
  if (StandInOverlay::Shared().Revision() != shownRevision_) Refresh();
  if (noticeLeft_ <= 0.0f) return;
  // Real seconds: a notice goes by even while the game stands paused.
  noticeLeft_ -= host::Engine::Current().Time().UnscaledDeltaTime();
  if (noticeLeft_ <= 0.0f && notice) notice->SetActive(false);
}

void StandInOverlayView::Refresh() {
  const StandInOverlay& overlay = StandInOverlay::Shared();
  shownRevision_ = overlay.Revision();
  const bool open = overlay.CurrentSheet().has_value();
  if (sheet && sheet->ActiveSelf() != open) {
    sheet->SetActive(open);
    if (host::Input* input = host::Input::TryCurrent()) input->SetBackKeyTaken(open);
  }
  if (open) {
    if (title) title->SetText(overlay.CurrentSheet()->title);
    if (body) body->SetText(overlay.CurrentSheet()->body);
  }
  if (overlay.Notices() != shownNotices_) {
    shownNotices_ = overlay.Notices();
    if (noticeText) noticeText->SetText(overlay.Notice());
    noticeLeft_ = kNoticeSeconds;
    if (notice) notice->SetActive(true);
  }
}

void StandInOverlayView::OnClose() { StandInOverlay::Shared().CloseSheet(); }

}  // namespace platform
