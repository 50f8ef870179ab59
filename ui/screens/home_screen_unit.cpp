#include "ui/screens/home_screen_unit.h"

#include "core/keeper/keeper.h"
#include "core/registry/pg_sig.h"
#include "foundation/sound/id_sounds.h"
#include "foundation/sound/sound_managers.h"
#include "host/engine/engine.h"
#include "ui/navigation/juliet.h"

using Morvane::Library::SoundSystem::Sounder;

void HomeScreenUnit::OnCreate() {
  CommonScreenUnitAnimator::OnCreate();
  Juliet::SetInitialUnit(IDUI::M::S1Home, *this);
  Morvane::Library::Keeper::Keeper::Push<HomeScreenUnit>(this);
  pgSIG::Char().CharEnteredInHome.AddListener<&HomeScreenUnit::OnHomeVeryFirstEnter>(this);
  pgSIG::Char().CharEnteredInHome.AddListener<&HomeScreenUnit::OnCharEntered>(this);
}

void HomeScreenUnit::OnDestroy() {
  pgSIG::Char().CharEnteredInHome.RemoveListener<&HomeScreenUnit::OnCharEntered>(this);
  pgSIG::Char().CharEnteredInHome.RemoveListener<&HomeScreenUnit::OnHomeVeryFirstEnter>(this);
  CommonScreenUnitAnimator::OnDestroy();
}

void HomeScreenUnit::SetInitialState() {
  VisuOn();
  VisuLocalScale1();
}

void HomeScreenUnit::OnStart() { _firstEntryIn = delayVeryFirstEntry; }

void HomeScreenUnit::OnUpdate() {
  const float delta = host::Engine::Current().Time().DeltaTime();
  if (_firstEntryIn >= 0 && (_firstEntryIn -= delta) <= 0) {
    _firstEntryIn = -1;
    Sounder::Fx().Play(IDSounds::UISounds::VeryFirsHomeEnter);
    if (SetCameraForHome) SetCameraForHome();
  }
  if (_homeSoundIn >= 0 && (_homeSoundIn -= delta) <= 0) {
    _homeSoundIn = -1;
    Sounder::Fx().Play(IDSounds::UISounds::ENTER_HOME);
  }
}

void HomeScreenUnit::OnHomeVeryFirstEnter() {
  pgSIG::Char().CharEnteredInHome.RemoveListener<&HomeScreenUnit::OnHomeVeryFirstEnter>(this);
  pgSIG::UI().HomeFirstEnter.Fire();
}

bool HomeScreenUnit::HomeIsInFront() {
  if (Juliet::IsMainBusy()) return Juliet::RunningNextUnitID() == IDUI::M::S1Home;
  return Juliet::CurrentUnitID() == IDUI::M::S1Home;
}

void HomeScreenUnit::OnCharEntered() {
  if (!HomeIsInFront()) return;
  EnableBridges();
  OnUnitShowed();
}

void HomeScreenUnit::Show(const OnCompleted& onCompleted, Animode) {
  onShowCompleted = onCompleted;
  _homeSoundIn = delay4SoundHome;
  // Without its in-animation the show would wait on the character's arrival alone.
  if (!PlayStateIn()) OnCharEntered();
}

void HomeScreenUnit::Hide(const OnCompleted& onCompleted, Animode) {
  onHideCompleted = onCompleted;
  DisableBridges();
  if (!PlayStateOut()) OnUnitHided();
}
