#include "platform/native/stand_in_overlay_view.h"

#include "host/engine/engine.h"
#include "host/input/input.h"
#include "host/render/scene_walk.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"
#include "host/ui/canvas.h"
#include "host/ui/rect_transform.h"
#include "host/ui/ui_button.h"
#include "host/ui/ui_image.h"
#include "host/ui/ui_text.h"
#include "host/ui/ui_view.h"
#include "host/util/delegate.h"
#include "platform/native/stand_in_overlay.h"

namespace platform {

namespace {

// Room kept between the notice and a button, in draw-list pixels.
constexpr float kNoticeGap = 16.0f;

// A button a player sees: its own picture or its face is drawn.
bool Drawn(const host::UIButton& button) {
  const host::SceneObject& object = button.Object();
  const host::SceneObject* face = object.FindChild("Face");
  for (const host::SceneObject* at : {&object, face}) {
    const auto* image = at != nullptr ? at->GetComponent<host::UIImage>() : nullptr;
    if (image != nullptr && image->IsActiveAndEnabled() && image->GetColor().a > 0.0f) return true;
  }
  return false;
}

}  // namespace

void StandInOverlayView::OnCreate() {
  if (closeButton) closeButton->OnClick().Add(host::Delegate<void()>::Bind<&StandInOverlayView::OnClose>(this));
  if (sheet) sheet->SetActive(false);
  if (notice) {
    notice->SetActive(false);
    if (const auto* rect = notice->GetComponent<host::RectTransform>()) noticeFoot_ = rect->AnchoredPosition();
  }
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
  // Followed frame by frame: a panel sliding in or a popup brings its buttons along.
  if (noticeLeft_ > 0.0f) PlaceNotice();
}

void StandInOverlayView::PlaceNotice() {
  auto* rect = notice ? notice->GetComponent<host::RectTransform>() : nullptr;
  const host::Canvas* canvas = notice ? host::Canvas::Of(*notice) : nullptr;
  if (rect == nullptr || canvas == nullptr) return;
  rect->SetAnchoredPosition(noticeFoot_);
  const host::Rect foot = host::UIView(*canvas).BoxOf(*rect).box;
  if (!(foot.height > 0.0f) || !(rect->Height() > 0.0f)) return;
  // Raised past each button in its way in turn until none is; a notice that would leave
  // the top of the screen so stays at the foot.
  host::Rect at = foot;
  for (bool moved = true; moved && at.y >= 0.0f;) {
    moved = false;
    host::ForEachActiveComponent<host::UIButton>(GetScene(), [&](host::UIButton& button) {
      const auto* buttonRect = button.Object().GetComponent<host::RectTransform>();
      const host::Canvas* buttonCanvas = host::Canvas::Of(button.Object());
      if (buttonRect == nullptr || buttonCanvas == nullptr || !Drawn(button)) return;
      const host::Rect box = host::UIView(*buttonCanvas).BoxOf(*buttonRect).box;
      const host::Rect room{box.x - kNoticeGap, box.y - kNoticeGap, box.width + 2 * kNoticeGap, box.height + 2 * kNoticeGap};
      if (box.width < 1.0f || box.height < 1.0f || !room.Overlaps(at)) return;
      at.y = room.y - at.height;
      moved = true;
    });
  }
  if (at.y < 0.0f) return;
  const float unitsPerPixel = rect->Height() / foot.height;
  rect->SetAnchoredPosition({noticeFoot_.x, noticeFoot_.y + (foot.y - at.y) * unitsPerPixel});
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
    PlaceNotice();
  }
}

void StandInOverlayView::OnClose() { StandInOverlay::Shared().CloseSheet(); }

}  // namespace platform
