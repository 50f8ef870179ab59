/*
 * Two button components that turn a tap into a request to SoganRequestsManager. Each binds its
 * Request to the tap event of the CommonButtonView on its object and unbinds the same method on
 * destruction. The leaderboard button puts a scheduled wait between tap and request, while the
 * achievements button calls straight through. Neither asks for a screen when the manager is not in
 * the scene.
 */
#include "services/sogan/sogan_button_views.h"

#include "host/engine/engine.h"
#include "host/ui/ui_button.h"
#include "services/sogan/sogan_requests_manager.h"
#include "navigation/units/button_tap_log.h"
#include "navigation/units/common_button_view.h"

namespace {

using Tap = host::Delegate<void()>;

}  // namespace

void LeaderBoardButtonView::OnCreate() {
  dButton = GetComponent<host::UIButton>();
  cbv = GetComponent<CommonButtonView>();
  if (cbv != nullptr) cbv->Tapped().Add(Tap::Bind<&LeaderBoardButtonView::Request>(this));
}

void LeaderBoardButtonView::OnDestroy() {
  // Stops a show that is still waiting, because its lambda uses this object.
  pending_.Kill();
  if (cbv != nullptr) cbv->Tapped().Remove(Tap::Bind<&LeaderBoardButtonView::Request>(this));
}

void LeaderBoardButtonView::Request() {
  if (dButton != nullptr) dButton->SetInteractable(false);
  if (cbv != nullptr) cbv->PlayTapSound();
  ButtonTapLog::Log("Lose::Inf:: Leaderboard");
  // The button becomes tappable again even when there was no manager to show anything.
  auto show = [this] {
    if (SoganRequestsManager::isInScene()) SoganRequestsManager::me()->ShowLeaderBoard();
    if (dButton != nullptr) dButton->SetInteractable(true);
  };
  host::Engine* engine = host::Engine::TryCurrent();
  host::Scheduler* scheduler = engine != nullptr ? host::Scheduler::TryOf(*engine) : nullptr;
  if (scheduler == nullptr) {
    show();
    return;
  }
  pending_ = scheduler->After(del4Request, show, this);
}

void AchievsButtonView::OnCreate() {
  cbv = GetComponent<CommonButtonView>();
  if (cbv != nullptr) cbv->Tapped().Add(Tap::Bind<&AchievsButtonView::Request>(this));
}

void AchievsButtonView::OnDestroy() {
  if (cbv != nullptr) cbv->Tapped().Remove(Tap::Bind<&AchievsButtonView::Request>(this));
}

void AchievsButtonView::Request() {
  if (SoganRequestsManager::isInScene()) SoganRequestsManager::me()->ShowAchievements();
}
