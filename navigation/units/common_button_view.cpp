/*
 * Connects a button's clicks and the navigator's step events to the view while it is enabled.
 * OnEnable and OnDisable add and remove both listeners, and OnTransition restores the idle look.
 */
#include "navigation/units/common_button_view.h"

#include <string_view>

#include "foundation/sound/id_sounds.h"
#include "foundation/sound/sound_managers.h"
#include "host/math/vec3.h"
#include "navigation/juliet.h"

namespace {
constexpr std::string_view kIdleState = "CommonIdle";
}  // namespace

void CommonButtonView::OnCreate() {
  if (myAnimtr == nullptr) myAnimtr = GetComponent<host::ClipAnimator>();
  // The child count must exceed the index, so an object without children leaves firstChild empty.
  if (firstChild == nullptr && Object().ChildCount() > UPPER_BUTTON_IMG_FIXO) {
    firstChild = &Object().Child(UPPER_BUTTON_IMG_FIXO);
  }
}

void CommonButtonView::OnEnable() {
  ListenToClicks(true);
  // The flag is never reset, so only the very first enabling goes without the transition listener.
  if (!firstSkipped) {
    firstSkipped = true;
    return;
  }
  Juliet::TransitionEvent().Add(Juliet::TransitionHandler::Bind<&CommonButtonView::OnTransition>(this));
  _listening = true;
}

void CommonButtonView::OnDisable() {
  ListenToClicks(false);
  // After the first enabling nothing was added to the event, so there is nothing to remove.
  if (!_listening) return;
  Juliet::TransitionEvent().Remove(Juliet::TransitionHandler::Bind<&CommonButtonView::OnTransition>(this));
  _listening = false;
}

void CommonButtonView::ListenToClicks(bool listen) {
  const auto handler = host::Delegate<void()>::Bind<&CommonButtonView::OnTap>(this);
  // Dropping the old listener first keeps a repeated call from adding the handler twice, which
  // would raise Tapped twice per click.
  if (host::UIButton* previous = _clickSource.Get()) previous->OnClick().Remove(handler);
  _clickSource = nullptr;
  if (!listen) return;
  host::UIButton* button = GetComponent<host::UIButton>();
  if (button == nullptr) return;
  button->OnClick().Add(handler);
  _clickSource = button;
}

void CommonButtonView::OnTransition(Transit transit) {
  if (transit.state != Transit::State::S5_InBetween) return;
  if (myAnimtr != nullptr && myAnimtr->HasState(kIdleState)) myAnimtr->Play(kIdleState);
  if (firstChild == nullptr) return;
  host::Transform& upper = firstChild->GetTransform();
  const host::Vec3 position = upper.LocalPosition();
  // Only the height returns to 0; a child at (3, -8, 1) ends at (3, 0, 1).
  upper.SetLocalPosition(host::Vec3(position.x, 0, position.z));
}

void CommonButtonView::PlayTapSound() {
  Morvane::Library::SoundSystem::Sounder::Fx().Play(IDSounds::UISounds::BUTTON_TAP);
}

void CommonButtonView::GoBack() { Juliet::GoBack(); }
