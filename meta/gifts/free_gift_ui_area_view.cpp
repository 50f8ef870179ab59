/*
 * Drives the gift screen's interface through one toggle signal that names an area and whether to
 * show it. Before opening, the buttons wait for the box's entering clip and then wave in. After
 * opening, one of three paths is taken: the double-coins row followed by the lower panel, the
 * notification permission popup followed by the panel, or the panel alone. Screen transitions put
 * everything back to its hidden state on the way in and on the way out.
 */
#include "meta/gifts/free_gift_ui_area_view.h"

#include <array>
#include <cmath>
#include <vector>

#include "characters/schedule/delayed_calls.h"
#include "core/keeper/keeper.h"
#include "registry/pg_sig.h"
#include "core/toggles/id_toggles.h"
#include "core/toggles/toggler.h"
#include "registry/types/notification_hub.h"
#include "foundation/random/random_util.h"
#include "foundation/sound/sound_managers.h"
#include "foundation/waller/waller.h"
#include "host/scene/scene_object.h"
#include "meta/gifts/free_gift_screen_unit.h"
#include "meta/video/rideo_provider.h"
#include "navigation/anim/general_waved_screen_anim.h"
#include "navigation/juliet.h"

using Morvane::Library::ToggleSystem::Toggler;
using Morvane::Library::ToggleSystem::ToggleState;

namespace {

constexpr int32_t kDoubleCoinsRow = static_cast<int32_t>(IdRILS::O9_WATCH_TOGET_DOUBLE_MONEY);
constexpr int32_t kPermissionSound = 240;

void Touch(ToggleState state) { Toggler::Toggle(IDToggles::T01_TOUCH, state); }

}  // namespace

void FreeGiftUIAreaView::OnCreate() {
  // References left unset fall back to the children by position, so the order of the first two
  // children matters.
  if (uiPreOpenGift == nullptr && Object().ChildCount() > 0) uiPreOpenGift = &Object().Child(0);
  if (uiPostOpenGift == nullptr && Object().ChildCount() > 1) uiPostOpenGift = &Object().Child(1);
  pgSIG::UI().ToggleFreeGiftUIArea.AddListener<&FreeGiftUIAreaView::OnToggle>(this);
  Juliet::TransitionEvent().Add(Juliet::TransitionHandler::Bind<&FreeGiftUIAreaView::OnTransition>(this));
}

void FreeGiftUIAreaView::OnStart() {
  // The panel may register later than this start; until it arrives, OverlayDelay uses its own
  // fallback values.
  Morvane::Library::Keeper::Keeper::GetAsync<FreeGiftScreenUIInfUnit>(
      [this](FreeGiftScreenUIInfUnit* overlay) { freeGiftScreenUIInfView = overlay; }, Life());
}

void FreeGiftUIAreaView::OnDestroy() {
  pgSIG::UI().ToggleFreeGiftUIArea.RemoveListener<&FreeGiftUIAreaView::OnToggle>(this);
  Juliet::TransitionEvent().Remove(Juliet::TransitionHandler::Bind<&FreeGiftUIAreaView::OnTransition>(this));
  // This handler is added only while a permission answer is awaited, so it needs its own flag to
  // be removed here.
  if (listeningForPermission) {
    Juliet::TransitionEvent().Remove(
        Juliet::TransitionHandler::Bind<&FreeGiftUIAreaView::OnPermissionTransition>(this));
  }
}

void FreeGiftUIAreaView::OnUpdate() {
  // Repeated each update because a wave animation still in progress could scale the buttons up
  // again after they were hidden.
  if (check4HideState) HoldButtonsAtZero();
}

void FreeGiftUIAreaView::HoldButtonsAtZero() {
  for (host::Transform* button : {PreOpenBackButton.Get(), PreOpenGetGiftButton.Get()}) {
    if (button == nullptr) continue;
    const host::Vec3 scale = button->LocalScale();
    // Writes the scale only when x or y is more than 0.001 away from zero, so buttons already
    // hidden are not touched again.
    if (std::abs(scale.x) > EPSILON || std::abs(scale.y) > EPSILON) button->SetLocalScale(host::Vec3::Zero());
  }
}

// Resets just before the gift screen is shown and again just before it is hidden, so no row, panel
// or button carries over between visits.
void FreeGiftUIAreaView::OnTransition(Transit transit) {
  const bool showing = transit.state == Transit::State::S8_NextWillBeShown && transit.next == IDUI::M::S8Gift;
  const bool hiding = transit.state == Transit::State::S1_CurrentWillBeHided && transit.current == IDUI::M::S8Gift;
  if (showing || hiding) SetInitialState();
}

void FreeGiftUIAreaView::SetInitialState() {
  HidePostOpen();
  if (InvisibleBigButton != nullptr) InvisibleBigButton->SetActive(false);
  std::array<host::Transform*, 2> buttons{PreOpenGetGiftButton.Get(), PreOpenBackButton.Get()};
  for (host::Transform* button : buttons) {
    if (button != nullptr) button->SetLocalScale(host::Vec3::Zero());
  }
  if (uiPostOpenGift != nullptr) uiPostOpenGift->SetActive(false);
}

// Any area other than PRE_OPEN_GIFT_UI is handled as the part after opening.
void FreeGiftUIAreaView::OnToggle(bool activate, FreeGiftUIArea area) {
  if (area == FreeGiftUIArea::PRE_OPEN_GIFT_UI) {
    activate ? ShowPreOpen() : HidePreOpen();
  } else {
    activate ? ShowPostOpen() : HidePostOpen();
  }
}

void FreeGiftUIAreaView::ShowPreOpen() {
  // Must be cleared before waiting: while it is set, OnBoxEntered returns early and OnUpdate pins
  // the buttons at zero.
  check4HideState = false;
  // The wall number, 264050, equals GachaGiftView::EnterWall, which the box starts with its
  // entering clip and ends when that clip is over. The two constants must stay equal.
  Morvane::Library::Waller::WaitForThinWall(EnterWall,
                                            host::Delegate<void()>::Bind<&FreeGiftUIAreaView::OnBoxEntered>(this));
}

void FreeGiftUIAreaView::OnBoxEntered() {
  // HidePreOpen may have run while the wall was still up; showing the buttons now would undo it.
  if (check4HideState) return;  // opened meanwhile
  if (InvisibleBigButton != nullptr) InvisibleBigButton->SetActive(true);
  std::vector<WaveAnimComp> present;
  for (const WaveAnimComp& comp : {WaveAnimComp(PreOpenGetGiftButton.Get(), 0), WaveAnimComp(PreOpenBackButton.Get(), 1)}) {
    if (comp.element != nullptr) present.push_back(comp);
  }
  GeneralWavedScreenAnim::me()->DoAnimIn(nullptr, present);
}

void FreeGiftUIAreaView::HidePreOpen() {
  if (InvisibleBigButton != nullptr) InvisibleBigButton->SetActive(false);
  // The flag covers the coming updates, and the direct call hides the buttons at once without
  // waiting for the next one.
  check4HideState = true;
  HoldButtonsAtZero();
}

void FreeGiftUIAreaView::HidePostOpen() {
  Toggler::Toggle(kDoubleCoinsRow, ToggleState::Off);
  Juliet::ExitIndieUnit(IDUI::M::S8cGiftInf);
  if (uiPostOpenGift != nullptr) uiPostOpenGift->SetActive(false);
}

// The fallbacks, 3.0 and 0.8 seconds, match the panel's default delays, so timing is the same
// before it is found unless those fields were changed.
float FreeGiftUIAreaView::OverlayDelay(bool withVideo) const {
  if (freeGiftScreenUIInfView == nullptr) return withVideo ? 3.0f : 0.8f;
  return withVideo ? freeGiftScreenUIInfView->dealy4ShowMe : freeGiftScreenUIInfView->dealy4ShowMeWhenNoVideo;
}

void FreeGiftUIAreaView::ShowPostOpen() {
  if (uiPostOpenGift != nullptr) uiPostOpenGift->SetActive(true);
  const float r = Morvane::Library::Random::RandomUtil::Random_01();
  // Without the hub no permission is ever asked for.
  const INotificationHub* hub = Morvane::Library::Keeper::Keeper::Get<INotificationHub>();
  const bool permissionDue = hub != nullptr && hub->ShouldIAskPermission();
  // A due permission request wins over the video offer. With chans4Double at 0.8, a draw of 0.75
  // offers double coins if a video is available and no permission is due, while 0.85 goes straight
  // to the last branch.
  if (r <= chans4Double && RideoProvider::Instance().IsVideoAvailable() && !permissionDue) {
    // By default the row and touch come on after 0.6 seconds and the panel after 3.0, which leaves
    // the offer alone on screen for about 2.4 seconds before the continue button slides in.
    DelayedCalls::After(del4EnteringDoubleCoinsRils, [] {
      Toggler::Toggle(kDoubleCoinsRow, ToggleState::On);
      Touch(ToggleState::On);
    }, this);
    DelayedCalls::After(OverlayDelay(true), [] { Juliet::EnterIndieUnit(IDUI::M::S8cGiftInf); }, this);
  } else if (permissionDue) {
    // The handler is added before the popup is scheduled, so its closing transition cannot be
    // missed. The lower panel is entered from there, not from this branch.
    listeningForPermission = true;
    Juliet::TransitionEvent().Add(Juliet::TransitionHandler::Bind<&FreeGiftUIAreaView::OnPermissionTransition>(this));
    Touch(ToggleState::On);
    DelayedCalls::After(hub->AskPermissionPopupDelay(), [] {
      // The back button stays off while the popup is up; OnPermissionTransition turns it on again.
      Toggler::Toggle(IDToggles::T99_ADNROID_BACK_BUTTON_GENERAL, ToggleState::Off);
      Morvane::Library::SoundSystem::Sounder::Fx().Play(kPermissionSound);
      Juliet::AddUnit(IDUI::Pop::AskForNotific);
    }, this);
  } else {
    DelayedCalls::After(OverlayDelay(false), [] {
      Juliet::EnterIndieUnit(IDUI::M::S8cGiftInf);
      Touch(ToggleState::On);
    }, this);
  }
}

// Reacts only once the move from the permission popup back to the gift screen has ended; other
// transitions pass by and the handler keeps listening.
void FreeGiftUIAreaView::OnPermissionTransition(Transit transit) {
  if (transit.state != Transit::State::S99_TransEnded || transit.current != IDUI::Pop::AskForNotific ||
      transit.next != IDUI::M::S8Gift) {
    return;
  }
  // One answer is enough: the handler takes itself off, and clearing the flag tells OnDestroy
  // there is nothing left to remove.
  listeningForPermission = false;
  Juliet::TransitionEvent().Remove(Juliet::TransitionHandler::Bind<&FreeGiftUIAreaView::OnPermissionTransition>(this));
  Toggler::Toggle(IDToggles::T99_ADNROID_BACK_BUTTON_GENERAL, ToggleState::On);
  // Uses the delay without video, and leaves touch alone because ShowPostOpen already turned it on
  // before the popup.
  DelayedCalls::After(OverlayDelay(false), [] { Juliet::EnterIndieUnit(IDUI::M::S8cGiftInf); }, this);
}
