/*
 * Shows the playing video's panel and countdown by asking the service on each late update. A
 * number of seconds left opens the panel and takes the back key; no number closes it and gives the
 * key back. The close button only tells the service to end the video, and the panel follows on the
 * next update.
 */
#include "platform/ads/rewarded_video_overlay.h"

#include <cmath>
#include <string>

#include "host/input/input.h"
#include "host/loc/localization.h"
#include "host/scene/scene_object.h"
#include "host/ui/ui_button.h"
#include "host/ui/ui_text.h"
#include "host/util/delegate.h"
#include "platform/ads/desktop_rewarded_video_service.h"

namespace platform {

void RewardedVideoOverlayView::OnCreate() {
  if (closeButton != nullptr) {
    closeButton->OnClick().Add(host::Delegate<void()>::Bind<&RewardedVideoOverlayView::OnClose>(this));
  }
  if (panel != nullptr) panel->SetActive(false);
}

void RewardedVideoOverlayView::OnDestroy() {
  // An active panel holds the back key, so destroying the view in mid-video must release it here.
  if (panel != nullptr && panel->ActiveSelf()) {
    if (host::Input* input = host::Input::TryCurrent()) input->SetBackKeyTaken(false);
  }
  if (closeButton != nullptr) {
    closeButton->OnClick().Remove(host::Delegate<void()>::Bind<&RewardedVideoOverlayView::OnClose>(this));
  }
}

void RewardedVideoOverlayView::OnLateUpdate() {
  const std::optional<float> left = shown && service != nullptr ? service->SecondsLeft() : std::nullopt;
  if (panel != nullptr && panel->ActiveSelf() != left.has_value()) {
    panel->SetActive(left.has_value());
    if (host::Input* input = host::Input::TryCurrent()) input->SetBackKeyTaken(left.has_value());
  }
  // Rounded up, so 4.2 seconds left reads as 5 and 0 appears only when no time remains.
  const int32_t second = left ? static_cast<int32_t>(std::ceil(*left)) : -1;
  if (second == shownSecond_) return;
  shownSecond_ = second;
  if (left && countdown != nullptr) {
    // The count on a line of its own, under the sentence, never read as part of it.
    countdown->SetText(host::Localization::Shared().Translate("Video/Playing") + "\n" + std::to_string(second));
  }
}

void RewardedVideoOverlayView::OnClose() {
  if (service != nullptr) service->CloseEarly();
}

}  // namespace platform
