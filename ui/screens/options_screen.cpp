/*
 * Shows and hides a screen through a shared wave animation over its rows. Each transition wraps
 * the caller's completion with a step of its own: input on after the in-wave, scale to zero after
 * the out-wave. Without the row script or the shared animator the completion runs at once, so the
 * transition still finishes.
 */
#include "ui/screens/options_screen.h"

#include "foundation/sound/id_sounds.h"
#include "foundation/sound/sound_managers.h"

void OptionsScreenAnimScript::DoAnimIn_unit(OnCompleted onComplete) {
  GeneralWavedScreenAnim* wave = GeneralWavedScreenAnim::me();
  if (wave == nullptr) return onComplete();
  wave->DoAnimIn(std::move(onComplete), comps);
}

void OptionsScreenAnimScript::DoAnimOut_unit(OnCompleted onComplete) {
  GeneralWavedScreenAnim* wave = GeneralWavedScreenAnim::me();
  if (wave == nullptr) return onComplete();
  wave->DoAnimOut(std::move(onComplete), comps);
}

void OptionsScreenUnit::OnCreate() {
  CommonScreenUnit::OnCreate();
  optionsScreenAnimScript = GetComponent<OptionsScreenAnimScript>();
}

void OptionsScreenUnit::Show(const OnCompleted& onCompleted, Animode) {
  const host::LifeHandle life = Life();
  OnCompleted combined = [this, life, onCompleted] {
    // The caller is told even when the unit is gone; only the step on the unit itself needs the
    // life check that follows.
    onCompleted();
    if (life.Alive()) EnableBridges();
  };
  VisuLocalScale1();
  Morvane::Library::SoundSystem::Sounder::Fx().Play(IDSounds::UISounds::ENTER_OPTION_AND_SELECTION);
  if (optionsScreenAnimScript == nullptr) return combined();
  optionsScreenAnimScript->DoAnimIn_unit(std::move(combined));
}

void OptionsScreenUnit::Hide(const OnCompleted& onCompleted, Animode) {
  const host::LifeHandle life = Life();
  OnCompleted combined = [this, life, onCompleted] {
    onCompleted();
    if (life.Alive()) VisuLocalScale0();
  };
  // Input goes off before the wave starts, while the screen keeps its scale until the wave has
  // ended.
  DisableBridges();
  if (optionsScreenAnimScript == nullptr) return combined();
  optionsScreenAnimScript->DoAnimOut_unit(std::move(combined));
}
