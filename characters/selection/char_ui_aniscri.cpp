/*
 * Waves one character picture out on the first step of leaving home, and puts it back in its final
 * state once the next screen is shown, so home returns with it whole.
 */
#include "characters/selection/char_ui_aniscri.h"

#include <array>

#include "host/scene/scene_object.h"
#include "navigation/anim/general_waved_screen_anim.h"
#include "navigation/juliet.h"

namespace {

using StepListener = host::Delegate<void(Transit)>;

}  // namespace

void CharUIAniscri::OnCreate() {
  Juliet::TransitionEvent().Add(StepListener::Bind<&CharUIAniscri::OnTransUnit>(this));
}

void CharUIAniscri::OnDestroy() {
  Juliet::TransitionEvent().Remove(StepListener::Bind<&CharUIAniscri::OnTransUnit>(this));
}

void CharUIAniscri::OnTransUnit(Transit t) {
  if (!character || t.current != IDUI::M::S1Home || t.next == IDUI::M::S2GP) return;
  const std::array<host::Transform*, 1> picture{&character->GetTransform()};
  if (t.state == Transit::State::S1_CurrentWillBeHided) {
    GeneralWavedScreenAnim::me()->DoAnimOut_SingleRow(picture);
  } else if (t.state == Transit::State::S9_NextHasBeenShown) {
    // The next screen is up by now, so the picture is reset without an animation.
    GeneralWavedScreenAnim::SetFinalStateForAnim(picture);
  }
}
