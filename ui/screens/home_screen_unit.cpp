/*
 * Runs the home screen around one signal, the character's arrival at home. The first arrival sets
 * _arrivedOnce and fires HomeFirstEnter; an arrival with home in front asks for the buttons and
 * completes the show. Show and Hide store their completions and play state animations, finishing
 * directly when no animation plays.
 */
#include "ui/screens/home_screen_unit.h"

#include "core/keeper/keeper.h"
#include "registry/pg_sig.h"
#include "foundation/sound/id_sounds.h"
#include "foundation/sound/sound_managers.h"
#include "host/schedule/scheduler.h"
#include "navigation/juliet.h"

using Morvane::Library::SoundSystem::Sounder;

void HomeScreenUnit::OnCreate() {
  CommonScreenUnitAnimator::OnCreate();
  Juliet::SetInitialUnit(IDUI::M::S1Home, *this);
  Morvane::Library::Keeper::Keeper::Push<HomeScreenUnit>(this);
  Morvane::Library::Keeper::Keeper::PushAs<IHomeEnterTiming>(this);
  // Added ahead of OnCharEntered: on the first arrival _arrivedOnce has to be set before that
  // listener asks for the bridges, or EnableBridges ignores the request.
  pgSIG::Char().CharEnteredInHome.AddListener<&HomeScreenUnit::OnHomeVeryFirstEnter>(this);
  pgSIG::Char().CharEnteredInHome.AddListener<&HomeScreenUnit::OnCharEntered>(this);
}

void HomeScreenUnit::OnDestroy() {
  pgSIG::Char().CharEnteredInHome.RemoveListener<&HomeScreenUnit::OnCharEntered>(this);
  // After a first arrival OnHomeVeryFirstEnter has already removed itself; this covers a screen
  // destroyed before one came.
  pgSIG::Char().CharEnteredInHome.RemoveListener<&HomeScreenUnit::OnHomeVeryFirstEnter>(this);
  CommonScreenUnitAnimator::OnDestroy();
}

void HomeScreenUnit::SetInitialState() {
  VisuOn();
  VisuLocalScale1();
  CommonDisableBridges();
}

void HomeScreenUnit::OnStart() {
  host::Scheduler::Current().After(
      delayVeryFirstEntry,
      [this] {
        Sounder::Fx().Play(IDSounds::UISounds::VeryFirsHomeEnter);
        if (SetCameraForHome) SetCameraForHome();
      },
      this);
}

void HomeScreenUnit::EnableBridges() {
  // The navigator switches home on again when a popup over it closes, which may be
  // before the character's first arrival.
  if (_arrivedOnce) CommonEnableBridges();
}

void HomeScreenUnit::OnHomeVeryFirstEnter() {
  // Removed on its first run, so later arrivals do not fire HomeFirstEnter again.
  pgSIG::Char().CharEnteredInHome.RemoveListener<&HomeScreenUnit::OnHomeVeryFirstEnter>(this);
  _arrivedOnce = true;
  pgSIG::UI().HomeFirstEnter.Fire();
}

bool HomeScreenUnit::HomeIsInFront() {
  // While the navigator is busy, the unit it is moving to decides, not the one being left.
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
  host::Scheduler::Current().After(delay4SoundHome, [] { Sounder::Fx().Play(IDSounds::UISounds::ENTER_HOME); }, this);
  // Without its in-animation the show would wait on the character's arrival alone.
  if (!PlayStateIn()) OnCharEntered();
}

void HomeScreenUnit::Hide(const OnCompleted& onCompleted, Animode) {
  onHideCompleted = onCompleted;
  DisableBridges();
  if (!PlayStateOut()) OnUnitHided();
}
